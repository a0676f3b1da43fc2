// The one reader of a stored value against its declared domain: the typed
// value, the declared value for a blank, or a refusal; and the words of the
// build's message.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/UValue_Domain.h"
#include "common/UValue_Range.h"

namespace {

// One row of the table: a domain, the stored text, and the status, number and text the read must
// give.
struct Case {
  const char* what;
  Value_Domain domain;
  std::optional<std::string> text;  // nullopt: the attribute is missing
  Domain_Read::Status status;
  std::optional<int64_t> number;  // the number read (nullopt: none)
  std::string taken = {};         // the text taken (items, texts, forms)
};

constexpr auto Value = Domain_Read::Status::Value;
constexpr auto Blank = Domain_Read::Status::Blank;
constexpr auto Refused = Domain_Read::Status::Refused;
constexpr auto Chars = Text_Measure::One_Byte_Per_Character;

}  // namespace

TEST(Value_Domain, Reads_A_Text_As_Its_Declaration_Says) {
  // Its range comes from the type: 0 to 4294967295.
  const Value_Domain u32 = Whole_Field<uint32_t>();
  // Decimal refuses the 0x and $ forms, and Required refuses a blank or missing value.
  const Value_Domain position = Whole(0, 1439).Decimal().Required();
  // The 2^63 and 20-digit rows overflow 64 bits and must be refused. The uint64 maximum is held in
  // a signed 64-bit number, so its expected number is -1, the same bits. The address packs as
  // 192<<24 | 0<<16 | 2<<8 | 1 = 0xC0000201. Items match in any letter case and give back the
  // declared spelling. Whole(1, 10).Default(0) refuses a blank because the default lies outside
  // the range.
  const std::vector<Case> cases = {
      // Whole numbers in 64 bits, in the program's forms, blanks around them taken.
      {"largest", u32, "4294967295", Value, 4294967295},
      {"one past", u32, "4294967296", Refused, std::nullopt},
      {"2^63", u32, "9223372036854775808", Refused, std::nullopt},
      {"20 digits", u32, "12345678901234567890", Refused, std::nullopt},
      {"below", u32, "-1", Refused, std::nullopt},
      {"hexadecimal", u32, "$FFFFFFFF", Value, 4294967295},
      {"0x form", u32, " 0x10 ", Value, 16},
      {"not a number", u32, "abc", Refused, std::nullopt},
      {"a fraction", u32, "1.5", Refused, std::nullopt},
      {"decimal only", position, "0x10", Refused, std::nullopt},
      {"decimal with blanks", position, " +7 ", Value, 7},
      {"signed", Whole_Field<int16_t>(), "-32768", Value, -32768},
      {"signed past", Whole_Field<int16_t>(), "-32769", Refused, std::nullopt},
      {"full 64 bits", Whole_Field<uint64_t>(), "18446744073709551615", Value, -1},
      {"full 64 bits past", Whole_Field<uint64_t>(), "18446744073709551616", Refused, std::nullopt},
      {"full 64 bits below", Whole_Field<uint64_t>(), "-1", Refused, std::nullopt},
      // One of a set, kept forms.
      {"one of", Whole_One_Of({1, 2, 4, 8}), "4", Value, 4},
      {"none of", Whole_One_Of({1, 2, 4, 8}), "3", Refused, std::nullopt},
      {"kept none", Whole(0, 65535).Keep({-1}), "-1", Value, -1},
      // Blank and missing: the declared value, none, or refused.
      {"blank default", Whole(0, 65535).Default(4), "  ", Blank, 4},
      {"missing default", Whole(0, 65535).Default(4), std::nullopt, Blank, 4},
      {"blank none", Whole(0, 65535), "", Blank, std::nullopt},
      {"blank required", position, "", Refused, std::nullopt},
      {"missing required", position, std::nullopt, Refused, std::nullopt},
      {"a default outside", Whole(1, 10).Default(0), "", Refused, std::nullopt},
      // Items, texts, forms.
      {"item", Items({"Int", "Float"}), " Float ", Value, std::nullopt, "Float"},
      {"item in other letters", Items({"Int", "Float"}), " fLOAT ", Value, std::nullopt, "Float"},
      {"flag in other letters", Items({"Y", "N"}), " n ", Value, std::nullopt, "N"},
      {"no item", Items({"Int", "Float"}), "Floats", Refused, std::nullopt},
      {"a box value as a number", Items({"0", "1"}), "01", Refused, std::nullopt},
      {"a box value as a word", Items({"0", "1"}), "true", Refused, std::nullopt},
      {"text", Text_Up_To(15), std::string(15, 'x'), Value, std::nullopt, std::string(15, 'x')},
      {"text too long", Text_Up_To(15), std::string(16, 'x'), Refused, std::nullopt},
      {"text as typed", Text_Up_To(15), " a b ", Value, std::nullopt, " a b "},
      // Measured as stored: "Temp°abcdefghij" is 16 UTF-8 bytes and 15
      // characters; a character above U+00FF is one character, one above
      // U+FFFF two (its UTF-16 units); a stray byte one.
      {"UTF-8 bytes", Text_Up_To(15), "Temp\xC2\xB0" "abcdefghij", Refused, std::nullopt},
      {"UTF-8 bytes that fit", Text_Up_To(16), "Temp\xC2\xB0" "abcdefghij", Value, std::nullopt,
       "Temp\xC2\xB0" "abcdefghij"},
      {"characters", Text_Up_To(15, Chars), "Temp\xC2\xB0" "abcdefghij", Value, std::nullopt,
       "Temp\xC2\xB0" "abcdefghij"},
      {"characters too many", Text_Up_To(15, Chars), "Temp\xC2\xB0" "abcdefghijk", Refused, std::nullopt},
      {"a character above one byte", Text_Up_To(2, Chars), "\xE2\x82\xAC" "a", Value, std::nullopt,
       "\xE2\x82\xAC" "a"},
      {"a character of two units", Text_Up_To(2, Chars), "\xF0\x9F\x98\x80" "a", Refused, std::nullopt},
      {"two units fit", Text_Up_To(2, Chars), "\xF0\x9F\x98\x80", Value, std::nullopt, "\xF0\x9F\x98\x80"},
      {"stray bytes", Text_Up_To(2, Chars), "\xB0\xB0" "a", Refused, std::nullopt},
      {"address", IP_Address_Form(), " 192.0.2.1", Value, 0xC0000201, "192.0.2.1"},
      {"address part past", IP_Address_Form(), "192.0.2.256", Refused, std::nullopt},
      {"address of three parts", IP_Address_Form(), "192.0.2", Refused, std::nullopt},
      {"GUID", Guid_Form(), "12345678-9abc-DEF0-1234-56789ABCDEF0", Value, std::nullopt,
       "12345678-9abc-DEF0-1234-56789ABCDEF0"},
      {"GUID group too long", Guid_Form(), "12345678-12345-1234-1234-123456789ABC", Refused, std::nullopt},
      {"decimal", Decimal_Number().Required(), " 1.5 ", Value, std::nullopt},
      {"decimal not a number", Decimal_Number().Required(), "1.5x", Refused, std::nullopt},
      {"decimal past a float", Decimal_Number().Required(), "3.5E38", Refused, std::nullopt},
      {"decimal blank", Decimal_Number().Default("1"), "", Blank, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Domain_Read r = Read_Domain(c.domain, c.text);
    EXPECT_EQ(r.status, c.status);
    // ok() must be true for Value and Blank and false only for Refused.
    EXPECT_EQ(r.ok(), c.status != Refused);
    // has_number tells whether a number was produced; for items, texts, GUIDs and decimals it must
    // be false.
    EXPECT_EQ(r.has_number, c.number.has_value());
    if (c.number) EXPECT_EQ(r.number, *c.number);
    // text is compared only for accepted reads. taken defaults to empty, so a numeric read must
    // leave text empty unless the row says otherwise, as the address row does.
    if (c.status != Refused) EXPECT_EQ(r.text, c.taken);
  }
}

// A decimal number, "." or "," as its separator.
TEST(Value_Domain, A_Decimal_Number) {
  // With Default("1") an empty text reads as 1.0; 3.4E38 still fits, while 3.5E38 in the table
  // above is refused.
  const Value_Domain d = Decimal_Number().Default("1");
  for (const auto& [text, value] : std::vector<std::pair<std::string, float>>{
           {"1.5", 1.5f}, {"1,5", 1.5f}, {"-2", -2.0f}, {"", 1.0f}, {"3.4E38", 3.4e38f}}) {
    const Domain_Read r = Read_Domain(d, text);
    ASSERT_TRUE(r.ok()) << text;
    // has_decimal marks the float result, apart from has_number.
    EXPECT_TRUE(r.has_decimal) << text;
    EXPECT_FLOAT_EQ(r.decimal, value) << text;
  }
  EXPECT_EQ(Domain_Description(d), "a number from -3.4E38 to 3.4E38");
}

// Bytes written as whole numbers separated by ",", each kept as its low 8 bits.
TEST(Value_Domain, A_Byte_List) {
  // Default("") makes an empty text an accepted empty list.
  const Value_Domain d = Byte_List().Default("");
  // Each item keeps its low 8 bits: 300 is 0x12C, giving 0x2C, and -1 gives 0xFF. An empty item, a
  // trailing comma, another separator, a fraction or a number past 64 bits refuses the whole list,
  // and a refused read must leave bytes empty.
  const struct {
    const char* text;
    bool ok;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"1,2,3,4", true, {1, 2, 3, 4}}, {" 0x10 , $FF ", true, {0x10, 0xFF}}, {"300,-1", true, {0x2C, 0xFF}},
      {"", true, {}},                  {"1,,2", false, {}},                  {"1,", false, {}},
      {"1;2", false, {}},              {"x", false, {}},                     {"1.5", false, {}},
      {"9223372036854775808", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Domain_Read r = Read_Domain(d, std::string(c.text));
    EXPECT_EQ(r.ok(), c.ok);
    EXPECT_EQ(r.bytes, c.bytes);
  }
  // With Required instead of a default, a blank list is refused.
  EXPECT_FALSE(Read_Domain(Byte_List().Required(), std::string(" ")).ok());
  EXPECT_EQ(Domain_Description(d), "whole numbers separated by \",\"");
}

// A bound read from the editor's limits takes the place of the declared one.
TEST(Value_Domain, A_Bound_From_A_Limit) {
  // The third argument replaces the declared upper bound 0: against 1439, 1439 passes and 1440
  // fails, and against 0 even 1 fails.
  const Value_Domain position = Whole(0, 0).Required();
  EXPECT_TRUE(Read_Domain(position, "1439", 1439).ok());
  EXPECT_FALSE(Read_Domain(position, "1440", 1439).ok());
  EXPECT_FALSE(Read_Domain(position, "1", 0).ok());
}

TEST(Value_Domain, Says_What_It_Holds) {
  // Whole_Field ranges come from the limits of the type.
  EXPECT_EQ(Domain_Description(Whole_Field<uint16_t>()), "0 to 65535");
  EXPECT_EQ(Domain_Description(Whole_Field<uint64_t>()), "0 to 18446744073709551615");
  // Lists are joined by commas with "or" before the last, and Items adds "one of" in front.
  EXPECT_EQ(Domain_Description(Whole_One_Of({1, 2, 4, 8})), "1, 2, 4 or 8");
  EXPECT_EQ(Domain_Description(Items({"Int", "SInt", "Float"})), "one of Int, SInt or Float");
  EXPECT_EQ(Domain_Description(Text_Up_To(15)), "a text of at most 15 bytes");
  EXPECT_EQ(Domain_Description(Text_Up_To(15, Chars)), "a text of at most 15 characters");
  EXPECT_EQ(Domain_Description(IP_Address_Form()), "an IPv4 address");
  // The message names the file, then the place, then the field and value, then the domain
  // description in parentheses.
  EXPECT_EQ(Value_Domain_Message({"/p/MQTT_Set_Topic.xml", "row 3 of MQTT_Publish"}, "Dimension", "70000",
                                 Whole(1, 65535)),
            "The project file \"/p/MQTT_Set_Topic.xml\" holds a value that does not fit: row 3 of MQTT_Publish, "
            "Dimension = 70000 (the field holds 1 to 65535).");
  // A blank value is said to be blank instead of being shown after "=".
  EXPECT_EQ(Value_Domain_Message({"f.xml", "row 1"}, "Time", " ", Whole(1, 999999999)),
            "The project file \"f.xml\" holds a value that does not fit: row 1, Time is blank (the field holds 1 to "
            "999999999).");
}

// The warning of a window that shows values otherwise: each file named
// once, each reason once with the entries that share it (with what names
// them to a user), in the order they came; a value given without its parts
// is a line of its own. Each value keeps its own message, the build's words.
TEST(Value_Domain, A_Warning_Names_The_File_Once_And_Each_Reason_Once) {
  // Both IO-Link entries with this reason must be grouped under it.
  const std::string beyond = "nothing: the device variant has 4 IO-Link channels";
  // Shown_Value takes the place, field, value, domain description, what the window shows and, for
  // some entries, a name for the user; the braced entry has only a message and what is shown.
  const std::vector<Shown_Instead> values = {
      Shown_Value({"/p/IOLink_SetAccess.xml", "channel 5"}, "FileName", "a.xml", beyond, "nothing", "device A (CCM)"),
      Shown_Value({"/p/IOLink_SetAccess.xml", "channel 1"}, "Pin4Inv", "yes", "one of Y or N", "\"N\""),
      {"The hub file names digital input 10.", "nothing"},
      Shown_Value({"/p/IOLink_SetAccess.xml", "channel 6"}, "FileName", "b.xml", beyond, "nothing"),
      Shown_Value({"/p/other.xml", "row 2"}, "Time", " ", "1 to 9", "\"1\""),
  };
  // Each value's own message follows the Value_Domain_Message wording, with the description after
  // "the field holds".
  EXPECT_EQ(values[0].message,
            "The project file \"/p/IOLink_SetAccess.xml\" holds a value that does not fit: channel 5, FileName = a.xml "
            "(the field holds nothing: the device variant has 4 IO-Link channels).");
  // The first file has three values. Channels 5 and 6 share a reason under a plural header, and
  // channel 1 stands under a singular one. The entry without parts gets a line of its own, the
  // single value of the other file keeps its full message with what is shown appended, and one
  // closing sentence ends the warning.
  EXPECT_EQ(Shown_Instead_Warning(values),
            "The project file \"/p/IOLink_SetAccess.xml\" holds 3 values the window shows otherwise:\n"
            "The field holds nothing: the device variant has 4 IO-Link channels. The window shows nothing in their "
            "place:\n"
            "channel 5, FileName = a.xml, device A (CCM)\n"
            "channel 6, FileName = b.xml\n"
            "The field holds one of Y or N. The window shows \"N\" in its place:\n"
            "channel 1, Pin4Inv = yes\n"
            "The hub file names digital input 10. The window shows nothing in its place.\n"
            "The project file \"/p/other.xml\" holds a value that does not fit: row 2, Time is blank (the field "
            "holds 1 to 9). The window shows \"1\" in its place.\n"
            "OK saves what the window shows; until then no configuration image is built from this file.");
}
