// hex_paste_bytes: reads the bytes of a paste in the forms hexadecimal is
// copied in: a dump's lines, bare pairs, C source.
#include "viewer/paste_forms.h"

#include <string_view>

#include "screen/hex_digit.h"

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool is_hex(char c) {
    return is_hex_digit(static_cast<uint8_t>(c));
}

int value_of(char c) {
    return hex_digit_value(lower_hex_digit(static_cast<uint8_t>(c)));
}

bool separator(uint8_t c) {
    return is_blank(static_cast<char>(c)) || c == ':';
}

// The bytes that pairs of hexadecimal digits name, as a dump shows them:
// "de ad", "DEAD", "0xde 0xad", "de:ad". A pair is never split by a
// separator, so a digit left over is never joined to another.
bool pair_bytes(const std::string& text, std::vector<uint8_t>& bytes) {
    int high = -1;
    for (size_t i = 0; i < text.size(); ++i) {
        uint8_t c = static_cast<uint8_t>(text[i]);
        if (high < 0 && separator(c)) continue;
        if (high < 0 && c == '0' && i + 2 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
            is_hex(text[i + 2])) {
            ++i;
            continue;
        }
        if (!is_hex(static_cast<char>(c))) return false;
        if (high < 0) {
            high = value_of(static_cast<char>(c));
        } else {
            bytes.push_back(static_cast<uint8_t>(16 * high + value_of(static_cast<char>(c))));
            high = -1;
        }
    }
    return high < 0;
}

// A reader of the text a character at a time, for the C forms.
struct Reader {
    std::string_view text;
    size_t at = 0;
    bool done() const { return at >= text.size(); }
    char peek(size_t ahead = 0) const { return at + ahead < text.size() ? text[at + ahead] : '\0'; }
    bool take(char c) {
        if (peek() != c || done()) return false;
        ++at;
        return true;
    }
    void skip_blanks() {
        while (!done() && is_blank(peek())) ++at;
    }
};

// 0x and one or two digits; a third digit would make a value past a byte.
bool c_byte(Reader& reader, std::vector<uint8_t>& bytes) {
    if (!reader.take('0') || !(reader.take('x') || reader.take('X')) || !is_hex(reader.peek())) return false;
    int value = value_of(reader.text[reader.at++]);
    if (is_hex(reader.peek())) value = 16 * value + value_of(reader.text[reader.at++]);
    if (is_hex(reader.peek())) return false;
    bytes.push_back(static_cast<uint8_t>(value));
    return true;
}

// {0x12, 0x34}, with or without the braces, a comma after the last, a
// semicolon after the brace, and line ends anywhere between.
bool c_array_bytes(const std::string& text, std::vector<uint8_t>& bytes) {
    Reader reader{text};
    reader.skip_blanks();
    bool braced = reader.take('{');
    for (;;) {
        reader.skip_blanks();
        if (!c_byte(reader, bytes)) return false;
        reader.skip_blanks();
        if (!reader.take(',')) break;
        reader.skip_blanks();
        if (reader.done() || reader.peek() == '}') break;
    }
    if (braced) {
        if (!reader.take('}')) return false;
        reader.skip_blanks();
        reader.take(';');
    }
    reader.skip_blanks();
    return reader.done();
}

// The escapes of a C string literal. \x takes one or two digits; a third
// right after it would be part of the escape in C, so it is refused.
bool c_escape(Reader& reader, std::vector<uint8_t>& bytes) {
    static const char simple[] = "n\nt\tr\ra\ab\bf\fv\v\\\\''\"\"??";
    char c = reader.peek();
    if (reader.take('x')) {
        if (!is_hex(reader.peek())) return false;
        int value = value_of(reader.text[reader.at++]);
        if (is_hex(reader.peek())) value = 16 * value + value_of(reader.text[reader.at++]);
        if (is_hex(reader.peek())) return false;
        bytes.push_back(static_cast<uint8_t>(value));
        return true;
    }
    if (c >= '0' && c <= '7') {
        int value = 0;
        for (int digits = 0; digits < 3 && reader.peek() >= '0' && reader.peek() <= '7'; ++digits)
            value = 8 * value + (reader.text[reader.at++] - '0');
        if (value > 0xFF) return false;
        bytes.push_back(static_cast<uint8_t>(value));
        return true;
    }
    for (int i = 0; simple[i]; i += 2)
        if (reader.take(simple[i])) {
            bytes.push_back(static_cast<uint8_t>(simple[i + 1]));
            return true;
        }
    return false;
}

// "\x12\x34", or "\x7f" "ELF": one or more literals, characters from blank
// to 7E and escapes, perhaps with a semicolon after the last.
bool c_string_bytes(const std::string& text, std::vector<uint8_t>& bytes) {
    Reader reader{text};
    reader.skip_blanks();
    if (reader.peek() != '"') return false;
    while (reader.take('"')) {
        while (!reader.take('"')) {
            if (reader.done()) return false;
            char c = reader.text[reader.at++];
            if (c == '\\') {
                if (!c_escape(reader, bytes)) return false;
            } else if (c >= 0x20 && c <= 0x7E) {
                bytes.push_back(static_cast<uint8_t>(c));
            } else {
                return false;
            }
        }
        reader.skip_blanks();
    }
    reader.take(';');
    reader.skip_blanks();
    return reader.done();
}

std::string_view without_trailing_blanks(std::string_view text) {
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

// What xxd's text column shows for bytes.
std::string shown_as_text(const uint8_t* bytes, size_t count) {
    std::string shown;
    for (size_t i = 0; i < count; ++i) shown += bytes[i] >= 0x20 && bytes[i] <= 0x7E ? char(bytes[i]) : '.';
    return shown;
}

// One line of an xxd dump: an offset of 8 to 16 digits and ": ", groups of
// pairs of digits one blank apart, then, unless the copy left it out, two
// blanks or more and the text column, which must show the bytes (a
// terminal's copy may have cut its trailing blanks).
bool xxd_line(std::string_view line, int64_t& offset, std::vector<uint8_t>& bytes) {
    size_t at = 0;
    offset = 0;
    while (at < line.size() && is_hex(line[at])) offset = 16 * offset + value_of(line[at++]);
    if (at < 8 || at > 16 || line.substr(at, 2) != ": ") return false;
    at += 2;
    size_t first = bytes.size();
    while (at + 1 < line.size() && is_hex(line[at]) && is_hex(line[at + 1])) {
        bytes.push_back(static_cast<uint8_t>(16 * value_of(line[at]) + value_of(line[at + 1])));
        at += 2;
        if (at + 1 < line.size() && line[at] == ' ' && is_hex(line[at + 1])) ++at;
    }
    size_t count = bytes.size() - first;
    if (count == 0 || (at < line.size() && is_hex(line[at]))) return false;
    std::string shown = shown_as_text(bytes.data() + first, count);
    std::string_view text = without_trailing_blanks(line.substr(at));
    std::string_view wanted = without_trailing_blanks(shown);
    // A copy of the hexadecimal alone has no text column to check.
    if (text.empty()) return true;
    if (wanted.empty()) return false;
    if (text.size() < wanted.size() + 2 || text.substr(text.size() - wanted.size()) != wanted) return false;
    for (size_t i = 0; i < text.size() - wanted.size(); ++i)
        if (text[i] != ' ') return false;
    return true;
}

// Whether the first line that holds anything begins as a dump's line does:
// such a text is a dump or nothing, never pairs that take its offsets and
// its text column for bytes.
bool looks_like_dump(const std::string& text) {
    size_t at = text.find_first_not_of(" \t\r\n");
    if (at == std::string::npos) return false;
    size_t digits = 0;
    while (at + digits < text.size() && is_hex(text[at + digits])) ++digits;
    return digits >= 8 && digits <= 16 && text.compare(at + digits, 2, ": ") == 0;
}

// Lines of a dump, each going on from the offset where the one before
// ended, so that no line left out of the copy goes unnoticed.
bool xxd_bytes(const std::string& text, std::vector<uint8_t>& bytes) {
    std::string_view rest = text;
    int64_t next_offset = -1;
    while (!rest.empty()) {
        size_t end = rest.find_first_of("\r\n");
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (without_trailing_blanks(line).empty()) continue;
        int64_t offset;
        size_t before = bytes.size();
        if (!xxd_line(line, offset, bytes)) return false;
        if (next_offset >= 0 && offset != next_offset) return false;
        next_offset = offset + static_cast<int64_t>(bytes.size() - before);
    }
    return next_offset >= 0;
}

}  // namespace

bool hex_paste_bytes(const std::string& text, std::vector<uint8_t>& bytes) {
    // A dump's offsets and its text column may be digits that bare pairs
    // would take for bytes.
    bytes.clear();
    if (looks_like_dump(text)) {
        if (xxd_bytes(text, bytes)) return true;
        bytes.clear();
        return false;
    }
    bool (*const forms[])(const std::string&, std::vector<uint8_t>&) = {pair_bytes, c_array_bytes,
                                                                        c_string_bytes};
    for (auto form : forms) {
        bytes.clear();
        if (form(text, bytes)) return true;
    }
    bytes.clear();
    return false;
}
