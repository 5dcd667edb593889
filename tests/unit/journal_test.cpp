// The journal's creation and deletion: only ever our own plain file, locked
// against a second program in the same directory.
#include "journal/journal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <vector>

#include "document/document.h"
#include "support/current_dir.h"
#include "support/fixture.h"
#include "support/journal_session.h"

namespace {

// lstat looks at the name itself, so a dangling symbolic link counts as present. Every failure of
// the call reads as absent.
bool exists(const char* name) {
    struct stat status;
    return lstat(name, &status) == 0;
}

// Each test works in a temporary directory of its own, since the journal's names are relative to
// the current one. A Document here holds up to two descriptors, and -1 marks one that is not open.
class Journal : public ::testing::Test {
   protected:
    // A fatal failure here keeps the test body from running, which would otherwise create, rename
    // and delete journals in whatever directory the program was started from.
    void SetUp() override { ASSERT_TRUE(in_temp.entered); }
    void TearDown() override {
        // Closes only what is not negative. A test that closes one of these descriptors itself has
        // to set it to -1, or the same number would be closed a second time.
        for (Document* open : {&files, &other})
            for (int* fd : {&open->journal.stream, &open->descriptor})
                if (*fd >= 0) close(*fd);
    }

    // The order of these two matters: in_temp is built from temp's path, and as members are
    // destroyed in reverse, it is gone before temp is.
    TempDir temp;
    InDirectory in_temp{temp.path()};
    Document files;
    Document other;
};

TEST_F(Journal, MovesAnOldJournalAsideOnePastTheHighestNumberAndStartsAnEmptyOne) {
    // A gap left by a journal put back is not filled: the numbers keep the
    // order the journals were left in, and they go back highest first.
    const struct {
        // Names already in the directory. Only a suffix made wholly of digits counts, so 4x and
        // bak leave the numbering at 1, while 1 and 9 lead to 10.
        std::vector<const char*> kept;
        const char* expected;
    } cases[] = {
        {{}, "pemrod.dat.1"},
        {{"pemrod.dat.1"}, "pemrod.dat.2"},
        {{"pemrod.dat.2"}, "pemrod.dat.3"},
        {{"pemrod.dat.1", "pemrod.dat.9"}, "pemrod.dat.10"},
        {{"pemrod.dat.bak", "pemrod.dat.4x", "pemrod.dat."}, "pemrod.dat.1"},
        // Past what an int holds, and with leading zeros, a number still counts.
        {{"pemrod.dat.3", "pemrod.dat.2147483647"}, "pemrod.dat.2147483648"},
        {{"pemrod.dat.99999999999999999999"}, "pemrod.dat.100000000000000000000"},
        {{"pemrod.dat.0099", "pemrod.dat.12"}, "pemrod.dat.100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // A fresh directory for each case, so that the numbers left by one do not raise the next.
        TempDir dir;
        InDirectory in_dir{dir.path()};
        ASSERT_TRUE(in_dir.entered);
        // The kept files hold 5 bytes and the journal 52, so a file overwritten or mixed up with
        // another shows in its contents.
        for (const char* name : c.kept) write_file(name, counting_bytes(5));
        write_file(journal_name, counting_bytes(52));
        Document opened;
        MovedJournal moved;
        ASSERT_EQ(create_journal(opened, moved), JournalResult::ok);
        EXPECT_TRUE(read_file(journal_name).empty());
        EXPECT_EQ(moved.name, c.expected);
        // 52 bytes hold ten whole records of 5 bytes. The 2 bytes left over are not counted, yet
        // they are still moved along with the rest.
        EXPECT_EQ(moved.records, 10);
        EXPECT_EQ(read_file(c.expected), counting_bytes(52));
        for (const char* name : c.kept) EXPECT_EQ(read_file(name), counting_bytes(5)) << name;
        // This Document is local to the loop, so TearDown does not know its descriptor.
        close(opened.journal.stream);
    }
}

// The file a journal was made for goes with it when it is moved aside,
// and says nothing of its records.
TEST_F(Journal, NamesItsFileAndKeepsTheNameWhenMovedAside) {
    write_file("GAME.SAV", counting_bytes(600));
    // The descriptor and the path are set before create_journal, which is given nothing but the
    // Document to learn the file's identity from.
    files.descriptor = open("GAME.SAV", O_RDWR | O_CLOEXEC);
    files.accepted_path = "GAME.SAV";
    ASSERT_EQ(create_journal(files), JournalResult::ok);
    JournalIdentity kept = kept_identity(files.journal.stream);
    struct stat game;
    ASSERT_EQ(stat("GAME.SAV", &game), 0);
    ASSERT_TRUE(kept.known);
    EXPECT_EQ(kept.device, game.st_dev);
    EXPECT_EQ(kept.inode, game.st_ino);
    EXPECT_EQ(kept.size, 600);
    // The path is kept in full although a relative one was given, so it still names the file when
    // read from another directory.
    EXPECT_EQ(kept.path, temp.path() + "/GAME.SAV");
    off_t at;
    ASSERT_TRUE(append_record(files.journal, {7, 0x41}, at));
    // The lock has to go before the second create_journal, which would otherwise answer in_use
    // instead of moving the journal aside.
    close_journal(files.journal);
    // The identity takes no room among the records: the file is exactly one record, offset 7 in
    // four bytes with the lowest first, then the old value 0x41.
    EXPECT_EQ(read_file(journal_name), (std::vector<uint8_t>{7, 0, 0, 0, 0x41}));

    MovedJournal moved;
    ASSERT_EQ(create_journal(other, moved), JournalResult::ok);
    EXPECT_EQ(moved.name, "pemrod.dat.1");
    EXPECT_TRUE(moved.file.known);
    EXPECT_EQ(moved.file.path, kept.path);
    // The other Document has no file open, so its new journal names none. The identity went with
    // the old journal and did not stay with the name.
    EXPECT_FALSE(kept_identity(other.journal.stream).known);
}

TEST(JournalIdentity, BelongsByDeviceAndInodeOrByPathAndSize) {
    // In order: known, device, inode, size and path. Each case below changes some of them, and
    // either pair, device with inode or path with size, is enough for a match.
    const JournalIdentity made{true, 5, 100, 600, "/saves/GAME.SAV"};
    struct Case {
        const char* what;
        JournalIdentity file;
        bool same;
    } cases[] = {
        {"the same file", {true, 5, 100, 600, "/saves/GAME.SAV"}, true},
        {"moved, or grown from outside", {true, 5, 100, 700, "/old/GAME.SAV"}, true},
        {"copied back under its name", {true, 5, 222, 600, "/saves/GAME.SAV"}, true},
        {"on a device renumbered", {true, 9, 100, 600, "/saves/GAME.SAV"}, true},
        {"another file under its name", {true, 5, 222, 601, "/saves/GAME.SAV"}, false},
        {"another file", {true, 5, 222, 600, "/saves/SVC2"}, false},
        {"the inode on another device", {true, 9, 100, 600, "/x/GAME.SAV"}, false},
    };
    // Half a pair is not enough. Inode 222 with size 601 fails although the path agrees, and inode
    // 100 on device 9 fails because the path differs too.
    for (const Case& c : cases) EXPECT_EQ(same_target(made, c.file), c.same) << c.what;
    EXPECT_FALSE(same_target({true, 5, 100, 600, ""}, {true, 5, 222, 600, ""}));
}

TEST_F(Journal, TakesAnEmptyOldJournalAsItIs) {
    write_file(journal_name, {});
    struct stat before, after;
    ASSERT_EQ(stat(journal_name, &before), 0);
    MovedJournal moved;
    ASSERT_EQ(create_journal(files, moved), JournalResult::ok);
    ASSERT_EQ(fstat(files.journal.stream, &after), 0);
    // The same inode before and after shows that the file was neither renamed nor replaced by a
    // new one.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_TRUE(moved.name.empty());
    EXPECT_FALSE(exists("pemrod.dat.1"));
}

TEST_F(Journal, CreatesANewOneForTheUserAlone) {
    ASSERT_EQ(create_journal(files), JournalResult::ok);
    EXPECT_TRUE(read_file(journal_name).empty());
    EXPECT_EQ(lseek(files.journal.stream, 0, SEEK_CUR), 0);
    // The mask keeps the access mode and O_NONBLOCK, so equality with O_RDWR also demands that
    // non-blocking mode is off.
    EXPECT_EQ(fcntl(files.journal.stream, F_GETFL) & (O_ACCMODE | O_NONBLOCK), O_RDWR);
    // A descriptor inherited across exec would share the open file description, and the lock would
    // then outlive this program's own close.
    EXPECT_NE(fcntl(files.journal.stream, F_GETFD) & FD_CLOEXEC, 0);

    // The permission bits are given only when a file is created, so the first journal has to go
    // before the mode can be tested.
    delete_journal(files.journal);
    // With nothing masked out, 0600 can only come from the journal code. A strict umask would hide
    // a request for wider permissions.
    umask(0);
    ASSERT_EQ(create_journal(files), JournalResult::ok);
    struct stat status;
    ASSERT_EQ(stat(journal_name, &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // The mask belongs to the whole process, so files made by later tests would otherwise be
    // created with nothing masked.
    umask(022);
}

TEST_F(Journal, RefusesAnythingButThePlainFileItMayEmpty) {
    const std::vector<uint8_t> precious = counting_bytes(20);
    struct Case {
        const char* what;
        // Puts an obstacle under the journal's name. It gets the Document because the last case
        // must also open that file as the target.
        std::function<void(Document&)> make;
    } cases[] = {
        {"symbolic link",
         [&](Document&) {
             write_file("PRECIOUS", precious);
             ASSERT_EQ(symlink("PRECIOUS", journal_name), 0);
         }},
        {"dangling symbolic link", [](Document&) { ASSERT_EQ(symlink("NOWHERE", journal_name), 0); }},
        {"hard link",
         [&](Document&) {
             write_file("PRECIOUS", precious);
             ASSERT_EQ(link("PRECIOUS", journal_name), 0);
         }},
        {"directory", [](Document&) { ASSERT_EQ(mkdir(journal_name, 0700), 0); }},
        {"fifo", [](Document&) { ASSERT_EQ(mkfifo(journal_name, 0600), 0); }},
        {"the target itself",
         [&](Document& opened) {
             write_file(journal_name, precious);
             // The open descriptor is what ties the name to the target, and it also marks this
             // case for the content check below.
             opened.descriptor = open(journal_name, O_RDWR);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Document opened;
        c.make(opened);
        EXPECT_EQ(create_journal(opened), JournalResult::cannot_create);
        EXPECT_EQ(opened.journal.stream, -1);
        // A refused file is not moved aside either; it stays under its own name.
        EXPECT_FALSE(exists("pemrod.dat.1"));
        if (exists("PRECIOUS")) {
            EXPECT_EQ(read_file("PRECIOUS"), precious);
        }
        if (opened.descriptor >= 0) {
            EXPECT_EQ(read_file(journal_name), precious);
            close(opened.descriptor);
        }
        // Calls that do not fit the case simply fail, and their results are ignored: unlink takes
        // files, links and the fifo, rmdir the directory.
        unlink("PRECIOUS");
        unlink(journal_name);
        rmdir(journal_name);
        // Opening through the dangling link with O_CREAT would have created its target. Removing
        // the link does not remove that file, so the check still holds after the cleanup.
        EXPECT_FALSE(exists("NOWHERE"));
    }
}

TEST_F(Journal, RefusesAnotherUsersFile) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a file away";
    write_file(journal_name, counting_bytes(20));
    // Root can open the file whatever its permissions, so the refusal must come from looking at
    // the owner.
    ASSERT_EQ(chown(journal_name, 65534, 65534), 0);
    EXPECT_EQ(create_journal(files), JournalResult::cannot_create);
    EXPECT_EQ(read_file(journal_name), counting_bytes(20));
}

TEST_F(Journal, OneHeldByAnotherProgramIsInUseAndUntouched) {
    ASSERT_EQ(create_journal(files), JournalResult::ok);
    const uint8_t record[journal_record_size] = {7, 0, 0, 0, 0x41};
    // The journal must not be empty here, because an empty one is never moved aside and the checks
    // below would show less.
    ASSERT_EQ(write(files.journal.stream, record, sizeof record), journal_record_size);

    // flock belongs to the open file description, so a second open stands
    // for a second program.
    EXPECT_EQ(create_journal(other), JournalResult::in_use);
    EXPECT_EQ(other.journal.stream, -1);
    EXPECT_FALSE(exists("pemrod.dat.1"));
    EXPECT_EQ(read_file(journal_name), std::vector<uint8_t>(record, record + sizeof record));

    delete_journal(files.journal);
    EXPECT_FALSE(exists(journal_name));
    EXPECT_EQ(files.journal.stream, -1);
    EXPECT_EQ(create_journal(other), JournalResult::ok);
}

TEST_F(Journal, DeleteLeavesAFileThatTookTheNameAlone) {
    ASSERT_EQ(create_journal(files), JournalResult::ok);
    // The open stream follows the renamed file, so the journal's name now leads to a different
    // file that deletion must not remove.
    ASSERT_EQ(rename(journal_name, "MOVED"), 0);
    write_file(journal_name, counting_bytes(5));
    delete_journal(files.journal);
    EXPECT_EQ(read_file(journal_name), counting_bytes(5));
    EXPECT_EQ(files.journal.stream, -1);
}

// Bytes far apart in a 16 MiB file and in a 1 TiB one, each changed many
// times, over more records than one read of the playback takes in: played
// back newest first, every byte ends as it was before its first change.
// The 1 TiB file's journal is pemrod64.dat, of 9-byte records.
TEST_F(Journal, DiscardPlaysManyRecordsBackNewestFirst) {
    constexpr int64_t tebibyte = int64_t{1} << 40;
    struct Case {
        int64_t size;
        // The offsets include both ends of the file, and in the large one both sides of 2^31 and
        // 2^32, where a narrower integer would go wrong.
        std::vector<int64_t> offsets;
    } cases[] = {
        {16777216, {0, 1, 255, 256, 0x7FFFFF, 0xFFFFFE, 0xFFFFFF}},
        {tebibyte, {0, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0x100000000, tebibyte - 2, tebibyte - 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // Hides the fixture's member of the same name, so the loop has to close both descriptors
        // itself.
        Document files;
        write_file("BIG.BIN", {});
        // Extending an empty file leaves a hole that reads as zeros, so even 1 TiB needs almost no
        // disk space where the file system supports sparse files.
        ASSERT_EQ(truncate("BIG.BIN", c.size), 0);
        files.descriptor = open("BIG.BIN", O_RDWR | O_CLOEXEC);
        ASSERT_GE(files.descriptor, 0);
        files.size = c.size;
        // The kind has to be set before the journal is created, as it decides the file's name and
        // the length of its records.
        files.journal.kind = journal_kind_for(c.size);
        ASSERT_EQ(create_journal(files), JournalResult::ok);
        const char* name = files.journal.kind == JournalKind::wide ? "pemrod64.dat" : "pemrod.dat";
        struct stat named;
        ASSERT_EQ(stat(name, &named), 0);

        // The current value of each byte touched. A missing key yields 0, which is what the
        // untouched file holds.
        std::map<int64_t, uint8_t> now;
        std::vector<uint8_t> journal;
        // A fixed seed repeats the same edits on every run.
        std::mt19937 random(14);
        constexpr int edits = 3 * 1024 + 77;
        JournalRecord record;
        for (int i = 0; i < edits; ++i) {
            int64_t offset = c.offsets[random() % c.offsets.size()];
            uint8_t value = static_cast<uint8_t>(random());
            record = {static_cast<uint64_t>(offset), now[offset]};
            off_t at;
            // The old value goes into the journal before the byte is changed, so at no point is
            // there a change without its record.
            ASSERT_TRUE(append_record(files.journal, record, at));
            ASSERT_EQ(pwrite(files.descriptor, &value, 1, offset), 1);
            now[offset] = value;
        }
        // The last record, byte for byte: the offset least significant
        // byte first, in 4 or 8 bytes, then the old value.
        std::vector<uint8_t> on_disk = read_file(name);
        int record_size = files.journal.kind == JournalKind::wide ? 9 : 5;
        // 3149 edits make 15745 bytes in the narrow form and 28341 in the wide one.
        ASSERT_EQ(on_disk.size(), size_t{edits} * record_size);
        uint64_t offset = 0;
        for (int i = 0; i < record_size - 1; ++i)
            offset |= uint64_t{on_disk[on_disk.size() - record_size + i]} << (8 * i);
        EXPECT_EQ(offset, record.offset);
        EXPECT_EQ(on_disk.back(), record.previous_value);

        DiscardResult result = discard_changes(files);
        EXPECT_TRUE(result.clean());
        // Counts records, not distinct bytes: 3149, although only seven offsets are touched.
        EXPECT_EQ(result.restored, edits);
        for (int64_t at : c.offsets) {
            // Starts as something other than the expected 0, so the value checked can only come
            // from the file.
            uint8_t value = 0xAA;
            ASSERT_EQ(pread(files.descriptor, &value, 1, at), 1);
            EXPECT_EQ(value, 0) << at;
        }
        struct stat status;
        ASSERT_EQ(fstat(files.descriptor, &status), 0);
        EXPECT_EQ(status.st_size, c.size);
        delete_journal(files.journal);
        close(files.descriptor);
    }
}

// A playback writes a run of neighbouring records at once; every byte must
// still end as playing the records back one at a time leaves it, the
// oldest value of an offset recorded twice last, and a record past the end
// written nowhere. Walks of the offsets cover runs either way, turns,
// repeats, records past the end and runs across the blocks read.
TEST_F(Journal, PlaysRunsBackAsOneRecordAtATimeWould) {
    constexpr int64_t size = 5000;
    struct Case {
        const char* name;
        // The i-th record's offset, from the one before it.
        std::function<int64_t(int, int64_t, std::mt19937&)> offset;
        int records;
    } cases[] = {
        {"a fill, upward", [](int i, int64_t, std::mt19937&) { return int64_t{i}; }, 4000},
        {"downward", [](int i, int64_t, std::mt19937&) { return int64_t{3999 - i}; }, 4000},
        {"the same run twice", [](int i, int64_t, std::mt19937&) { return int64_t{i % 1500}; }, 3000},
        {"a walk of single steps",
         [](int, int64_t before, std::mt19937& random) {
             // Clamping keeps the walk within 0 to 4999. A step against either end repeats the
             // same offset, which adds records that share one.
             return std::clamp<int64_t>(before + (random() % 2 ? 1 : -1), 0, size - 1);
         },
         6000},
        {"jumps and short runs",
         [](int i, int64_t, std::mt19937& random) {
             // Groups of three records start 7 bytes apart, wrapping at 5000. Offsets within a
             // group may repeat or run backwards, and the group at 7 * 714 = 4998 can reach 5000,
             // one past the last byte.
             return int64_t{i / 3 * 7 % size} + int64_t(random() % 3);
         },
         5000},
        {"past the end between",
         [](int i, int64_t, std::mt19937&) { return i % 5 == 4 ? size + i : int64_t{i}; }, 3000},
    };
    for (const Case& c : cases) {
        // Seeded anew for each case, so adding or reordering cases does not change the data of the
        // others.
        std::mt19937 random(33);
        std::vector<uint8_t> original(size), journal;
        for (uint8_t& byte : original) byte = static_cast<uint8_t>(random());
        int64_t offset = size / 2;
        for (int i = 0; i < c.records; ++i) {
            uint8_t record[5];
            offset = c.offset(i, offset, random);
            // The false selects the 5-byte form. The recorded values are random and unrelated to
            // the file, so a record applied in the wrong order shows.
            encode_record({static_cast<uint64_t>(offset), static_cast<uint8_t>(random())}, record, false);
            journal.insert(journal.end(), record, record + 5);
        }
        std::vector<uint8_t> expected = original;
        // The reference result, worked out in memory from the same bytes that discard_changes will
        // read from disk.
        play_back(expected, journal);
        write_file("T.BIN", original);
        write_file("J.DAT", journal);
        files.descriptor = open("T.BIN", O_RDWR | O_CLOEXEC);
        // Opened directly, without create_journal, which would move a filled journal aside.
        // Reading is all that the playback needs from it.
        files.journal.stream = open("J.DAT", O_RDONLY | O_CLOEXEC);
        DiscardResult result = discard_changes(files);
        close(files.journal.stream);
        close(files.descriptor);
        // Both are closed already, and they belong to the fixture, so TearDown must not close them
        // again.
        files.journal.stream = files.descriptor = -1;
        EXPECT_EQ(result.failed, 0) << c.name;
        // Every record is counted once, either as written back or as lying past the end.
        EXPECT_EQ(result.restored + result.outside, c.records) << c.name;
        EXPECT_EQ(read_file("T.BIN"), expected) << c.name;
    }
}

}  // namespace
