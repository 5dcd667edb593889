// The values window's reading of a typed value: each line's range, signs,
// 0x, floats and characters, and the bytes in both orders.
#include "tools/typed_value.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The three values are the kind, the width in bytes and whether the highest byte comes first.
constexpr ValueLine s8{ValueKind::signed_number, 1, false};
constexpr ValueLine u8{ValueKind::unsigned_number, 1, false};
constexpr ValueLine s16{ValueKind::signed_number, 2, false};
// Byte order shows only in values wider than one byte: 258 is 0x0102 and reads 01 02 here, where a
// little-endian line would give 02 01.
constexpr ValueLine u16be{ValueKind::unsigned_number, 2, true};
constexpr ValueLine s32{ValueKind::signed_number, 4, false};
constexpr ValueLine u32{ValueKind::unsigned_number, 4, false};
constexpr ValueLine u32be{ValueKind::unsigned_number, 4, true};
// The eight-byte lines test the ends of the 64-bit ranges, where a number can be too large for the
// integer type that reads it and must still be refused, not wrapped.
constexpr ValueLine s64be{ValueKind::signed_number, 8, true};
constexpr ValueLine u64{ValueKind::unsigned_number, 8, false};
// The two float widths are needed because the same text can fit one and not the other: 1e39 is
// past the largest float but is an ordinary double.
constexpr ValueLine f32{ValueKind::floating, 4, false};
constexpr ValueLine f32be{ValueKind::floating, 4, true};
constexpr ValueLine f64{ValueKind::floating, 8, false};
// The width is 0 because the character itself decides the length, from one byte for "A" to four
// for U+1F600.
constexpr ValueLine utf8{ValueKind::character, 0, false};

struct ValueCase {
    // The name becomes part of the gtest test name, so it must be unique and hold only letters and
    // digits.
    const char* name;
    // Text as it was typed, in CP437 where it is not plain ASCII: "\x82" is an e with an acute
    // accent, which becomes C3 A9 in UTF-8.
    const char* typed;
    ValueLine line;
    ValueRead result;
    // A refused case leaves this empty, and the test does not look at it.
    std::vector<uint8_t> bytes;  // when read
};

// A failure report then shows the case's name instead of a dump of the struct.
void PrintTo(const ValueCase& c, std::ostream* out) {
    *out << c.name;
}

class TypedValueTest : public ::testing::TestWithParam<ValueCase> {};

// Short names keep the table readable; the underscore in nan_ keeps it apart from the C library
// function nan.
constexpr ValueRead ok = ValueRead::read, nan_ = ValueRead::not_a_number, range = ValueRead::out_of_range,
                    no_char = ValueRead::not_a_character;

}  // namespace

TEST_P(TypedValueTest, ReadsTheBytesOrRefuses) {
    const ValueCase& c = GetParam();
    TypedValue value = read_typed_value(c.typed, c.line);
    EXPECT_EQ(value.result, c.result);
    // After a refusal only the reason is compared, since the bytes and the length have no meaning
    // then.
    if (c.result == ValueRead::read) {
        // The vector is built from value.length bytes, so a wrong length fails as well as a wrong
        // byte.
        EXPECT_EQ(std::vector<uint8_t>(value.bytes, value.bytes + value.length), c.bytes);
    }
}

// A number after 0x gives the bits themselves, so 0xFFFF fits the signed 16-bit line although
// 65535 is past its highest value, and 0x3F800000 on a float line is 1.0. With a minus on a signed
// line it is a magnitude: -0x80 is -128 and fits one byte, -0x81 does not. A float too small to
// hold is refused like one too large, so 1e-50 is out of range while the subnormal 4.6006e-41 is
// read. Surrogates such as U+D800 are out of range although they lie below U+10FFFF. Blanks around
// a number are dropped, but a lone blank on the character line is itself the character.
INSTANTIATE_TEST_SUITE_P(
    Lines, TypedValueTest,
    ::testing::Values(
        // Ranges, at their ends and one past.
        ValueCase{"Signed8Lowest", "-128", s8, ok, {0x80}},
        ValueCase{"Signed8Highest", "127", s8, ok, {0x7F}},
        ValueCase{"Signed8PastHighest", "128", s8, range, {}},
        ValueCase{"Signed8PastLowest", "-129", s8, range, {}},
        ValueCase{"Unsigned8Highest", "255", u8, ok, {0xFF}},
        ValueCase{"Unsigned8Past", "256", u8, range, {}},
        ValueCase{"Signed16LittleEndian", "-2", s16, ok, {0xFE, 0xFF}},
        ValueCase{"Unsigned16BigEndian", "258", u16be, ok, {0x01, 0x02}},
        ValueCase{"Unsigned32LittleEndian", "123456", u32, ok, {0x40, 0xE2, 0x01, 0x00}},
        ValueCase{"Unsigned32BigEndian", "123456", u32be, ok, {0x00, 0x01, 0xE2, 0x40}},
        ValueCase{"Unsigned32Past", "4294967296", u32, range, {}},
        ValueCase{"Signed32Lowest", "-2147483648", s32, ok, {0x00, 0x00, 0x00, 0x80}},
        ValueCase{"Signed64LowestBigEndian", "-9223372036854775808", s64be, ok, {0x80, 0, 0, 0, 0, 0, 0, 0}},
        ValueCase{"Signed64PastHighest", "9223372036854775808", s64be, range, {}},
        ValueCase{"Unsigned64Highest",
                  "18446744073709551615",
                  u64,
                  ok,
                  {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        ValueCase{"Unsigned64PastAll", "18446744073709551616", u64, range, {}},
        ValueCase{"FarPast64Bits", "99999999999999999999999", u64, range, {}},
        // Signs.
        ValueCase{"PlusSign", "+5", s8, ok, {0x05}}, ValueCase{"UnsignedNegative", "-1", u32, range, {}},
        ValueCase{"UnsignedMinusZero", "-0", u8, ok, {0x00}}, ValueCase{"TwoSigns", "--1", s8, nan_, {}},
        ValueCase{"BlanksAround", "  42 ", u8, ok, {42}}, ValueCase{"BlankInside", "4 2", u8, nan_, {}},
        ValueCase{"Empty", "", u8, nan_, {}}, ValueCase{"SignAlone", "-", s8, nan_, {}},
        ValueCase{"Letters", "12a", u16be, nan_, {}},
        // 0x: the bits, either case; a minus on a signed line is a magnitude.
        ValueCase{"HexBits", "0x1234", u16be, ok, {0x12, 0x34}},
        ValueCase{"HexUpperCase", "0XaBcD", u16be, ok, {0xAB, 0xCD}},
        ValueCase{"HexOnSignedIsBits", "0xFFFF", s16, ok, {0xFF, 0xFF}},
        ValueCase{"HexPastWidth", "0x100", u8, range, {}},
        ValueCase{"HexNegativeMagnitude", "-0x80", s8, ok, {0x80}},
        ValueCase{"HexNegativePast", "-0x81", s8, range, {}}, ValueCase{"HexNoDigits", "0x", u8, nan_, {}},
        ValueCase{"HexBadDigit", "0x1g", u8, nan_, {}},
        ValueCase{"HexPast64Bits", "0x10000000000000000", u64, range, {}},
        // Floats.
        ValueCase{"FloatOne", "1", f32, ok, {0x00, 0x00, 0x80, 0x3F}},
        ValueCase{"FloatOneBigEndian", "1.0", f32be, ok, {0x3F, 0x80, 0x00, 0x00}},
        ValueCase{"FloatNegativeExponent", "-2.5e-1", f32, ok, {0x00, 0x00, 0x80, 0xBE}},
        ValueCase{"FloatPlus", "+0.5", f32, ok, {0x00, 0x00, 0x00, 0x3F}},
        ValueCase{"FloatSubnormal", "4.6006e-41", f32, ok, {0x3F, 0x80, 0x00, 0x00}},
        ValueCase{"FloatTooLarge", "1e39", f32, range, {}},
        ValueCase{"FloatTooSmall", "1e-50", f32, range, {}},
        ValueCase{"FloatInfinity", "inf", f32, ok, {0x00, 0x00, 0x80, 0x7F}},
        ValueCase{"FloatHexIsBits", "0x3F800000", f32, ok, {0x00, 0x00, 0x80, 0x3F}},
        ValueCase{"FloatHexPastWidth", "0x100000000", f32, range, {}},
        ValueCase{"FloatJunk", "1.5x", f32, nan_, {}}, ValueCase{"FloatPlusMinus", "+-1", f32, nan_, {}},
        ValueCase{"DoubleOne", "1", f64, ok, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        ValueCase{
            "DoubleTakesWhatFloatCannot", "1e39", f64, ok, {0x1D, 0x4A, 0x9C, 0xF4, 0x87, 0x82, 0x07, 0x48}},
        ValueCase{"DoubleTooLarge", "1e309", f64, range, {}},
        // Characters: one as typed (CP437), a blank too, or U+ and a code.
        ValueCase{"Ascii", "A", utf8, ok, {0x41}}, ValueCase{"Blank", " ", utf8, ok, {0x20}},
        ValueCase{"Cp437Accent", "\x82", utf8, ok, {0xC3, 0xA9}},
        ValueCase{"CodeThreeBytes", "U+20AC", utf8, ok, {0xE2, 0x82, 0xAC}},
        ValueCase{"CodeFourBytes", "u+1F600", utf8, ok, {0xF0, 0x9F, 0x98, 0x80}},
        ValueCase{"CodeHighest", "U+10FFFF", utf8, ok, {0xF4, 0x8F, 0xBF, 0xBF}},
        ValueCase{"CodePast", "U+110000", utf8, range, {}}, ValueCase{"Surrogate", "U+D800", utf8, range, {}},
        ValueCase{"TwoCharacters", "AB", utf8, no_char, {}},
        ValueCase{"CodeNoDigits", "U+", utf8, no_char, {}}, ValueCase{"NoCharacter", "", utf8, no_char, {}}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });
