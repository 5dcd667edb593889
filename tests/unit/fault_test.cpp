// Real faults under an edit or a playback: a file size limit, a full disk, a
// file cut or replaced from outside, a directory that became read-only, a
// torn journal. Nothing may be lost, and the user must be told.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "console/keys.h"
#include "journal/journal.h"
#include "support/journal_session.h"

namespace {

// Writes reaching past limit bytes fail with EFBIG while this lives.
class FileSizeLimit {
   public:
    // SIGXFSZ would by default kill the process, so it is ignored before the limit drops. The
    // limit holds for the whole process and so covers the journal and the edited file alike; it
    // counts file offsets, not bytes written. A write that starts below it and crosses it comes
    // out short, and the next one fails with EFBIG.
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &saved);
        old_handler = signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved;
        // Lowering just the soft limit leaves the hard one alone, so the destructor can raise it
        // again without privileges.
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        // The limit goes back up before the handler returns, so that no write in between can raise
        // a signal that kills the test.
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, old_handler);
    }

   private:
    rlimit saved{};
    sighandler_t old_handler;
};

// A mount over a directory of the test, taken away again afterwards.
class Mount {
   public:
    bool tmpfs(const std::string& where, const char* size) {
        mkdir(where.c_str(), 0700);
        // Mounting needs privileges; on false the tests skip themselves. The path is stored after
        // success, so release() does not unmount something that was never mounted.
        if (mount("tmpfs", where.c_str(), "tmpfs", 0, size) != 0) return false;
        point = where;
        return true;
    }
    // The directory stays where it is, but nothing in it can be changed.
    bool read_only(const std::string& where) {
        // It takes two calls because a plain bind mount does not apply the read-only flag; the
        // remount does. The path is stored between them, so a failed remount still gets its bind
        // mount removed.
        if (mount(where.c_str(), where.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
        point = where;
        return mount(nullptr, where.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }
    // Nothing can be made or removed in the directory: for root, whom its
    // permissions do not stop, by a read-only mount over it.
    bool freeze(const std::string& where) {
        // Mode 0500 still lets the directory be entered and listed, but refuses new and removed
        // names. Root ignores these bits and needs the mount instead.
        if (geteuid() == 0) return read_only(where);
        frozen = where;
        return chmod(where.c_str(), 0500) == 0;
    }
    void release() {
        // MNT_DETACH takes the mount out of the tree even while a descriptor or the working
        // directory still uses it. Clearing both paths makes a second call do nothing, so a test
        // may release early and leave the destructor to run again.
        if (!point.empty()) umount2(point.c_str(), MNT_DETACH);
        point.clear();
        if (!frozen.empty()) chmod(frozen.c_str(), 0700);
        frozen.clear();
    }
    ~Mount() { release(); }

   private:
    std::string point;
    std::string frozen;
};

// Overwrites in place without truncating, and grows the file when the bytes reach past its end.
// The ASSERT macros return from this helper alone, so the calling test goes on after a failure.
void write_at(const std::string& path, off_t at, const std::vector<uint8_t>& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(pwrite(fd, bytes.data(), bytes.size(), at), static_cast<ssize_t>(bytes.size()));
    close(fd);
}

class Faults : public JournalTest {
   protected:
    // An edit in the hexadecimal pane; enter_after closes an Error window.
    void edit_hex(int32_t offset, uint8_t value, bool enter_after = false) {
        // Each call runs its own script to the end, so the edit is complete, or its window has
        // been answered, before the test looks at the file or changes the fault.
        cursor_to(offset);
        keys.press(key::enter);
        type_hex(keys, value);
        keys.press(key::enter);
        if (enter_after) keys.press(key::enter);
        ASSERT_TRUE(run());
    }
    using Lines = std::vector<std::string>;
};

TEST_F(Faults, JournalAppendThatFailsLeavesWholeRecordsAndAnUnchangedByte) {
    std::vector<uint8_t> original = counting_bytes(64);
    start(original);
    edit_hex(0, 0xA0);
    edit_hex(1, 0xA1);
    std::vector<uint8_t> two_records = journal_bytes();
    {
        // Room for two more bytes of the journal: the third record is torn.
        FileSizeLimit limit(12);
        edit_hex(2, 0xA2, true);
    }
    EXPECT_EQ(errors(), Lines{"The old value could not be recorded in pemrod.dat.\n(File too large)\n"
                              "The byte was not changed."});
    // The two stray bytes must be cut off again: left in place, they would shift the start of each
    // later record.
    EXPECT_EQ(journal_bytes(), two_records);
    // The records kept in memory are those on disk: the next edit finds the
    // journal intact.
    EXPECT_EQ(copy_as_journal(session.document.journal), two_records);
    EXPECT_EQ(file_bytes()[2], 2);
    EXPECT_EQ(session.view.cursor_offset, 2);
    EXPECT_EQ(screen_text(18, 5, 2), "02");
    EXPECT_EQ(attr_at(18, 5), colour::cursor);
    // Escape leads to two questions: n to the first discards the changes by playing the journal
    // back, n to the second stays in the program, so run() gives true.
    keys.press({key::escape, key_for_char('n'), key_for_char('n')});
    EXPECT_TRUE(run());
    EXPECT_EQ(file_bytes(), original);
}

TEST_F(Faults, TargetWriteThatFailsDropsItsRecordAndShowsTheOldByte) {
    start(counting_bytes(300));
    {
        FileSizeLimit limit(100);  // the journal may grow; the byte at 200 cannot be written
        edit_hex(200, 0xEE, true);
    }
    EXPECT_EQ(errors(), Lines{"The byte could not be written to the file.\n(File too large)\n"
                              "The file holds its old value."});
    EXPECT_EQ(file_bytes(), counting_bytes(300));
    // The record goes to the journal before the byte goes to the file, so this failure finds a
    // record for a change that never happened. It has to be taken out again, and no_changes must
    // return to 1.
    EXPECT_TRUE(journal_bytes().empty());
    EXPECT_EQ(session.view.no_changes, 1);
    // Offset 200 is 12 * 16 + 8: row 5 + 12 = 17 and column 12 + 3 * 8 = 36. Its old value 200 is
    // shown as c8.
    EXPECT_EQ(screen_text(36, 17, 2), "c8");
}

TEST_F(Faults, FullDiskRefusesTheEditAndChangesNothing) {
    Mount disk;
    std::string small = temp.file("small");
    if (!disk.tmpfs(small, "size=16k")) GTEST_SKIP() << "mounting a tmpfs is not permitted here";
    std::vector<uint8_t> filler(64 * 1024, 0);
    int fd = ::open((small + "/filler").c_str(), O_WRONLY | O_CREAT, 0600);
    // The first write stops short when the 16 KiB are used up; the next returns -1 and ends the
    // loop with no space left.
    while (write(fd, filler.data(), filler.size()) > 0) {
    }
    close(fd);
    // The edited file lies outside the full disk. The journal is created in the working directory,
    // hence the chdir before create_journal; an empty file still fits, but its first record does
    // not.
    open(counting_bytes(32));
    ASSERT_EQ(chdir(small.c_str()), 0);
    ASSERT_EQ(create_journal(session.document), JournalResult::ok);
    edit_hex(5, 0x55, true);
    EXPECT_EQ(errors(),
              Lines{"The old value could not be recorded in pemrod.dat.\n(No space left on device)\n"
                    "The byte was not changed."});
    EXPECT_EQ(file_bytes(), counting_bytes(32));
    EXPECT_EQ(read_file(small + "/pemrod.dat").size(), 0u);
    EXPECT_EQ(session.view.no_changes, 1);
    // The journal's descriptor is closed and the working directory moved out before the Mount
    // object goes out of scope. Setting -1 keeps a closed number, which the system may hand out
    // again, from being taken for the journal.
    close(session.document.journal.stream);
    session.document.journal.stream = -1;
    ASSERT_EQ(chdir(temp.path().c_str()), 0);
}

// A fill, and a copy, that the disk cannot hold are refused before any
// record is written, saying what they need.
TEST_F(Faults, FillAndCopyTheDiskCannotHoldAreRefusedUpFront) {
    Mount disk;
    std::string small = temp.file("small");
    if (!disk.tmpfs(small, "size=256k")) GTEST_SKIP() << "mounting a tmpfs is not permitted here";
    std::vector<uint8_t> original = counting_bytes(100 * 1024);
    open(original);
    ASSERT_EQ(chdir(small.c_str()), 0);
    ASSERT_EQ(create_journal(session.document), JournalResult::ok);
    cursor_to(0);
    // Selects from offset 0 to the last byte and fills the selection with 0xAB. The 102,400 bytes
    // need five bytes of journal apiece, 512,000, and 102,400 more for the copy: 614,400 against
    // the 262,144 of the 256 KiB disk.
    keys.press({key::ctrl_space, key::end, key::ctrl_f});
    keys.type("ab\r");
    keys.press(key::enter);
    ASSERT_TRUE(run());
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0],
              "The disk has no room for this change's old values.\n"
              "It needs 614,400 bytes for pemrod.dat and a copy;\n262,144 are free. Nothing was written.");
    EXPECT_EQ(file_bytes(), original);
    EXPECT_EQ(read_file(small + "/pemrod.dat").size(), 0u);
    EXPECT_TRUE(session.view.selection.active) << "the selection stays for another try";

    // 240 KiB of filler leave at most 16 KiB free, too little for a copy of the 100 KiB still
    // selected from the refused fill.
    std::vector<uint8_t> filler(240 * 1024, 0);
    write_file(small + "/filler", filler);
    keys.press({key::ctrl_k, key::enter});
    ASSERT_TRUE(run());
    ASSERT_EQ(errors().size(), 2u);
    EXPECT_NE(errors()[1].find("The disk has no room for a copy of the selected bytes."), std::string::npos)
        << errors()[1];
    // The copy is refused as a whole; no partial copy may be left to paste.
    EXPECT_EQ(session.copied.size(), 0);
    close(session.document.journal.stream);
    session.document.journal.stream = -1;
    ASSERT_EQ(chdir(temp.path().c_str()), 0);
}

TEST_F(Faults, PlaybackWriteThatFailsKeepsTheJournalEvenOnQuitting) {
    std::vector<uint8_t> original = counting_bytes(400);
    start(original);
    edit_hex(10, 0x01);
    edit_hex(300, 0x02);
    // Set after both edits have gone through, the limit blocks the write at 300 but not the one at
    // 10. It stays on to the end of the test, so the second playback fails as well.
    FileSizeLimit limit(200);
    keys.press({key::escape, key_for_char('n'), key::enter, key_for_char('n')});
    EXPECT_TRUE(run());
    EXPECT_EQ(errors(), Lines{"1 byte could not be put back; the lowest is at offset 300.\n(File too large)\n"
                              "pemrod.dat is kept, also on quitting: see pemrod --undo."});
    // Both records stay, including the one for offset 10 that was played back; applying it again
    // just writes the same old value.
    EXPECT_EQ(journal_bytes().size(), 10u);
    EXPECT_EQ(file_bytes()[10], 10) << "the other record was still played back";
    EXPECT_EQ(file_bytes()[300], 0x02);
    EXPECT_EQ(session.view.no_changes, 0) << "the journal still holds the changes";
    EXPECT_EQ(screen_text(42, 5, 2), "0a");

    // This time y answers the question about quitting, so run() gives false, and the journal must
    // outlive the program because byte 300 is still changed.
    keys.press({key::escape, key_for_char('n'), key::enter, key_for_char('y')});
    EXPECT_FALSE(run());
    EXPECT_EQ(errors().size(), 2u);
    ASSERT_TRUE(journal_exists());
    std::vector<uint8_t> recovered = file_bytes();
    // Applies the kept journal to a copy of the file's bytes in memory, proving that what is left
    // on disk is enough to get the original back.
    play_back(recovered, journal_bytes());
    EXPECT_EQ(recovered, original);
}

TEST_F(Faults, PlaybackThatFailedOnceSucceedsOnceTheFaultIsGone) {
    std::vector<uint8_t> original = counting_bytes(400);
    start(original);
    edit_hex(300, 0x02);
    {
        FileSizeLimit limit(200);
        keys.press({key::escape, key_for_char('n'), key::enter, key_for_char('n')});
        EXPECT_TRUE(run());
    }
    // The limit is gone, so the same records play back without an error window. No Enter is needed
    // between the answers, and the journal is removed on quitting.
    keys.press({key::escape, key_for_char('n'), key_for_char('y')});
    EXPECT_FALSE(run());
    EXPECT_EQ(errors().size(), 1u);
    EXPECT_EQ(file_bytes(), original);
    EXPECT_FALSE(journal_exists());
}

TEST_F(Faults, TornJournalIsPutBackWholeBeforeADiscard) {
    std::vector<uint8_t> original = counting_bytes(40);
    start(original);
    edit_hex(3, 0x33);
    edit_hex(7, 0x77);
    std::vector<uint8_t> two_records = journal_bytes();
    // A record naming a byte far past the end, then a piece of one.
    write_at(journal_path(), 10, {0x00, 0x10, 0x00, 0x00, 0xAA, 0x05, 0x00});
    // The seven added bytes are a record for offset 0x1000, far outside the 40-byte file, and two
    // bytes of another. The discard must work from the two records in memory; the Enter closes the
    // window that says so.
    keys.press({key::escape, key_for_char('n'), key::enter});
    EXPECT_TRUE(run());
    EXPECT_EQ(errors(), Lines{"pemrod.dat has been cut short or changed from outside.\n"
                              "It has been put back whole from memory: 2 changes."});
    EXPECT_EQ(file_bytes(), original);
    EXPECT_TRUE(journal_bytes().empty());
    EXPECT_EQ(session.view.no_changes, 1);
}

TEST_F(Faults, PieceOfARecordFromOutsideIsCutOffBeforeTheFieldOpens) {
    std::vector<uint8_t> original = counting_bytes(40);
    start(original);
    // No edit has been made yet, so memory holds 0 records and putting the journal back whole
    // means emptying it.
    write_at(journal_path(), 0, {0x09, 0x00});
    cursor_to(3);
    // Enter closes the window, and the field it was pressed for opens.
    keys.press({key::enter, key::enter});
    type_hex(keys, 0x33);
    keys.press(key::enter);
    EXPECT_TRUE(run());
    EXPECT_EQ(errors(), Lines{"pemrod.dat has been cut short or changed from outside.\n"
                              "It has been put back whole from memory: 0 changes."});
    // The new record starts at byte 0. Behind the stray 09 00 it would be read as offset
    // 0x00030009 with the old value 0.
    EXPECT_EQ(journal_bytes(), (std::vector<uint8_t>{3, 0, 0, 0, 3}));
    keys.press({key::escape, key_for_char('n'), key_for_char('n')});
    EXPECT_TRUE(run());
    EXPECT_EQ(errors().size(), 1u);
    EXPECT_EQ(file_bytes(), original);
}

// The journal deleted, then its directory frozen: it cannot be put back.
TEST_F(Faults, JournalThatCannotBePutBackIsPlayedFromMemory) {
    // The journal gets a directory of its own, so that freezing it leaves the edited file
    // writable.
    std::string journal_directory = temp.file("journal");
    ASSERT_EQ(mkdir(journal_directory.c_str(), 0700), 0);
    std::vector<uint8_t> original = counting_bytes(40);
    open(original);
    ASSERT_EQ(chdir(journal_directory.c_str()), 0);
    ASSERT_EQ(create_journal(session.document), JournalResult::ok);
    edit_hex(4, 0x44);
    // Offset 4 is changed twice, giving the old values 4 and then 0x44. The playback has to end on
    // the 4, the older record; writing the records in the order they were made would leave 0x44.
    edit_hex(4, 0x45);
    edit_hex(9, 0x99);
    ASSERT_EQ(unlink("pemrod.dat"), 0);
    Mount lock;
    if (!lock.freeze(journal_directory)) GTEST_SKIP() << "the directory cannot be made read-only here";
    // The working directory still refers to the directory underneath a mount laid over it;
    // entering it by path again reaches the read-only one.
    ASSERT_EQ(chdir(journal_directory.c_str()), 0);
    // An edit waits for the journal; a discard does not need it.
    cursor_to(20);
    // The first Enter asks for an edit and meets the first window, the second closes it. Escape
    // and n discard from memory and raise the second, the last Enter closes that, and the script
    // runs out at the third, when a new journal cannot be created.
    keys.press({key::enter, key::enter, key::escape, key_for_char('n'), key::enter});
    EXPECT_TRUE(run());
    const std::string gone =
        "pemrod.dat has been deleted from outside.\n"
        "It could not be put back (Read-only file system).\n";
    EXPECT_EQ(errors().size(), 3u);
    EXPECT_EQ(errors()[0], gone + "Edits wait until it is back.");
    EXPECT_EQ(errors()[1], gone + "The file was put back from memory all the same.");
    // The first line is 48 characters long with its line break; the rest of the message is not
    // checked here.
    EXPECT_EQ(errors()[2].substr(0, 48), "pemrod.dat cannot be created in this directory.\n");
    EXPECT_EQ(file_bytes(), original);
    EXPECT_EQ(session.view.no_changes, 1);

    ASSERT_EQ(chdir(temp.path().c_str()), 0);
    lock.release();
}

// Once ours was deleted, another Pemrod started here made its own journal:
// that one is never moved or written, and a discard still comes out whole.
TEST_F(Faults, LiveJournalOfAnotherPemrodIsNeverTaken) {
    std::vector<uint8_t> original = counting_bytes(40);
    start(original);
    edit_hex(4, 0x44);
    // Removing the name leaves the session's descriptor on the old, nameless file. The file
    // written next is a different one under the same name, with a record of its own.
    ASSERT_EQ(unlink(journal_path().c_str()), 0);
    write_file(journal_path(), {1, 0, 0, 0, 9});
    int other = ::open(journal_path().c_str(), O_RDWR);
    ASSERT_GE(other, 0);
    // A flock belongs to the open file description, not to the process, so this descriptor shuts
    // out the session's own attempts just as another program would. It has to stay open until the
    // checks are done.
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    cursor_to(8);
    keys.press({key::enter, key::enter, key::escape, key_for_char('n'), key::enter});
    EXPECT_TRUE(run());
    const std::string taken =
        "pemrod.dat has been replaced from outside.\n"
        "It cannot be put back: another Pemrod now has that name.\n";
    EXPECT_EQ(errors(), (Lines{taken + "Edits wait until it is back.",
                               taken + "The file was put back from memory all the same.",
                               "pemrod.dat is in use by another program.\n"
                               "Without it no change could be undone, so editing is off.\n"
                               "Edits are taken again once pemrod.dat can be created here."}));
    EXPECT_EQ(journal_bytes(), (std::vector<uint8_t>{1, 0, 0, 0, 9}));
    struct stat moved;
    // The stat must fail: a file with the suffix .1 would mean that the other journal had been
    // renamed to make room.
    EXPECT_NE(stat((journal_path() + ".1").c_str(), &moved), 0) << "it was moved aside";
    EXPECT_EQ(file_bytes(), original);
    close(other);
}

TEST_F(Faults, ShortenedFileIsNeverWrittenPastItsEndNorGrown) {
    start(counting_bytes(40));
    edit_hex(30, 0x99);
    // The file now ends before both offsets: the edit at 20 is refused, and the record for 30
    // cannot be applied on discarding. A pwrite at either would succeed and grow the file, filling
    // the gap with zeros, so the length must be checked first.
    ASSERT_EQ(truncate(target_path.c_str(), 10), 0);
    edit_hex(20, 0x55, true);
    keys.press({key::escape, key_for_char('n'), key::enter});
    EXPECT_TRUE(run());
    EXPECT_EQ(errors(), (Lines{"The file has been shortened since it was opened; this byte is gone.\n"
                               "Nothing was written: Pemrod never changes the file's length.",
                               "1 record names a byte past the end of the file: not applied.\n"
                               "pemrod.dat is kept, also on quitting: see pemrod --undo."}));
    EXPECT_EQ(file_bytes(), counting_bytes(10));
}

TEST_F(Faults, ReplacedFileIsNotEditedBehindTheUsersBack) {
    start(counting_bytes(40));
    std::string other = temp.file("OTHER.BIN");
    write_file(other, std::vector<uint8_t>(40, 0xEE));
    // The rename puts another file of the same length under the name, so the size gives nothing
    // away. The session's descriptor still points at the old file, where a write would succeed and
    // be lost.
    ASSERT_EQ(rename(other.c_str(), target_path.c_str()), 0);
    // Without the closing Enter the script runs out with the window open, so its text, colours and
    // cursor can be checked on the screen.
    edit_hex(5, 0x55);
    EXPECT_EQ(error_text(),
              "The file has been replaced or deleted since it was opened.\nThe byte was not changed.");
    EXPECT_EQ(attr_at(5, 9), colour::alert);
    EXPECT_EQ(screen_text(61, 16, 14), "ENTER continue");
    EXPECT_EQ(attr_at(61, 16), colour::alert);
    EXPECT_EQ(attr_at(12, 11), colour::alert_text);
    EXPECT_EQ(console_screen().cursor_col, 79);
    EXPECT_EQ(console_screen().cursor_row, 25);
    EXPECT_EQ(file_bytes(), std::vector<uint8_t>(40, 0xEE));
    EXPECT_TRUE(journal_bytes().empty());
}

TEST_F(Faults, JournalThatCannotBeMadeAgainTurnsEditingOff) {
    std::string journal_directory = temp.file("journal");
    ASSERT_EQ(mkdir(journal_directory.c_str(), 0700), 0);
    open(counting_bytes(40));
    ASSERT_EQ(chdir(journal_directory.c_str()), 0);
    ASSERT_EQ(create_journal(session.document), JournalResult::ok);
    edit_hex(4, 0x44);
    Mount lock;
    if (!lock.freeze(journal_directory)) GTEST_SKIP() << "the directory cannot be made read-only here";
    // The working directory must be looked up again to be the read-only one.
    ASSERT_EQ(chdir(journal_directory.c_str()), 0);
    // Here y keeps the change, which empties the journal and needs a new one: the first window.
    // Enter closes it and n stays in the program. The next Enter asks to edit and raises the
    // second window; after it, with no changes left to ask about, a single y quits.
    keys.press({key::escape, key_for_char('y'), key::enter, key_for_char('n')});
    keys.press({key::enter, key::enter, key::escape, key_for_char('y')});
    EXPECT_FALSE(run());
    // Once when the keep answer empties the journal, once when Enter asks to edit.
    const std::string no_journal =
        "pemrod.dat cannot be created in this directory.\n"
        "Without it no change could be undone, so editing is off.\n"
        "Edits are taken again once pemrod.dat can be created here.";
    EXPECT_EQ(errors(), (Lines{no_journal, no_journal}));
    std::vector<uint8_t> expected = counting_bytes(40);
    // The kept edit survives even though editing was turned off afterwards.
    expected[4] = 0x44;
    EXPECT_EQ(file_bytes(), expected);

    ASSERT_EQ(chdir(temp.path().c_str()), 0);
    lock.release();
}

}  // namespace

// A step undo writes the old byte back before it cuts the record: when the
// byte cannot go back, the record and the step both stay.
TEST_F(Faults, UndoThatCannotPutTheOldByteBackKeepsTheStep) {
    std::vector<uint8_t> original = counting_bytes(300);
    start(original);
    edit_hex(200, 0xEE);
    std::vector<uint8_t> one_record = journal_bytes();
    {
        // The limit lies between the five bytes of the journal and offset 200, so the undo fails
        // at the file and not at the journal.
        FileSizeLimit limit(100);
        keys.press({key::ctrl_u, key::enter});
        ASSERT_TRUE(run());
    }
    EXPECT_EQ(errors(), Lines{"The old bytes could not be put back into the file.\n(File too large)\n"
                              "The change stays undoable: its old bytes are kept in pemrod.dat."});
    EXPECT_EQ(file_bytes()[200], 0xEE);
    EXPECT_EQ(journal_bytes(), one_record);
    EXPECT_EQ(session.view.no_changes, 0);
    EXPECT_EQ(screen_text(36, 17, 2), "ee");
    // With the limit lifted, the same key undoes the same step: the record is cut and the cursor
    // returns to the byte put back.
    keys.press(key::ctrl_u);
    ASSERT_TRUE(run());
    EXPECT_EQ(file_bytes(), original);
    EXPECT_TRUE(journal_bytes().empty());
    EXPECT_EQ(session.view.cursor_offset, 200);
}

// Changed from outside, the journal is put back whole from memory before
// an undo takes its old bytes from it.
TEST_F(Faults, UndoMendsAJournalChangedFromOutsideFirst) {
    std::vector<uint8_t> original = counting_bytes(40);
    start(original);
    edit_hex(3, 0x33);
    edit_hex(7, 0x77);
    std::vector<uint8_t> two_records = journal_bytes();
    // Overwrites the second record with offset 0 and the value 0xAA. The length stays at 10 bytes,
    // so just comparing contents can reveal it; an undo that used this record would write 0xAA
    // over byte 0 and leave byte 7 changed.
    write_at(journal_path(), 5, {0x00, 0x00, 0x00, 0x00, 0xAA});
    keys.press({key::ctrl_u, key::enter});
    EXPECT_TRUE(run());
    EXPECT_EQ(errors(), Lines{"pemrod.dat has been cut short or changed from outside.\n"
                              "It has been put back whole from memory: 2 changes.\nNothing was undone."});
    EXPECT_EQ(journal_bytes(), two_records);
    // The first Ctrl-U did no more than mend the journal, so two more are needed, one for each
    // step.
    keys.press({key::ctrl_u, key::ctrl_u});
    EXPECT_TRUE(run());
    EXPECT_EQ(file_bytes(), original);
    EXPECT_TRUE(journal_bytes().empty());
}
