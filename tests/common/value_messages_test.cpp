// The words every refusal of a project file's value is said in: the file,
// the entry, the value as the file holds it and, where a reader holds
// another (a missing attribute read as its declared value, a place the
// editor gives itself), both; an entry the file lacks with what the place
// says of it.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/UValue_Range.h"

namespace {

// The place shared by every message check below except the one for an entry the file lacks; with
// two parts, the message opens with the wording the lead below spells out.
const Value_Place At{"/p/IOLink_SetAccess.xml", "channel 4, parameter row 2"};
// Every expected message built on At begins with this sentence, so a change to At's path must be
// made here too.
const std::string Lead = "The project file \"/p/IOLink_SetAccess.xml\" holds a value that does not fit";

}  // namespace

// A blank-free stored text equal to the held value gives "ReadPos = 1408" alone; otherwise the
// file's text is quoted when it has blanks and the held value follows, as with " 1408 " read as
// 1408.
TEST(Value_Messages, The_Value_Refused_And_The_Files_Text) {
  struct Case {
    const char* what;
    // std::nullopt stands for an attribute the file lacks, which the message calls missing rather
    // than blank.
    std::optional<std::string> stored;
    const char* held;
    // Placement puts the words in placed after the lead and says "placed at" or "placed nowhere"
    // where Reader says "read as" or "read as blank".
    Held_By by;
    // The expected text includes the leading colon, so it is appended straight to Lead.
    std::string words;  // after "<lead>: channel 4, parameter row 2, "
  };
  // Goes between the lead and its colon, and only in Placement cases.
  const std::string placed = " where the editor places it";
  const Case cases[] = {
      {"the file holds the value", "1408", "1408", Held_By::Reader, ": channel 4, parameter row 2, ReadPos = 1408"},
      {"the file holds it with blanks around", " 1408 ", "1408", Held_By::Reader,
       ": channel 4, parameter row 2, ReadPos = \" 1408 \" in the file, read as 1408"},
      {"the file holds the value with blanks around", " 1408 ", " 1408 ", Held_By::Reader,
       ": channel 4, parameter row 2, ReadPos = \" 1408 \""},
      {"an item in other letters", " input register", "Input Register", Held_By::Reader,
       ": channel 4, parameter row 2, ReadPos = \" input register\" in the file, read as Input Register"},
      {"a place the file gives with a blank before it", " 5", "5", Held_By::Placement,
       placed + ": channel 4, parameter row 2, ReadPos = \" 5\" in the file, placed at 5"},
      {"a word no reader takes", "Zz9", "", Held_By::Reader,
       ": channel 4, parameter row 2, ReadPos = Zz9 in the file, read as blank"},
      {"a place the editor leaves blank", "3", "", Held_By::Placement,
       placed + ": channel 4, parameter row 2, ReadPos = 3 in the file, placed nowhere"},
      {"a place the file gives as the editor does", "1408", "1408", Held_By::Placement,
       placed + ": channel 4, parameter row 2, ReadPos = 1408"},
      {"a place the file gives otherwise", "0", "1408", Held_By::Placement,
       placed + ": channel 4, parameter row 2, ReadPos = 0 in the file, placed at 1408"},
      {"a place the file leaves blank", " ", "1408", Held_By::Placement,
       placed + ": channel 4, parameter row 2, ReadPos is blank in the file, placed at 1408"},
      {"a place the file lacks", std::nullopt, "1408", Held_By::Placement,
       placed + ": channel 4, parameter row 2, ReadPos is missing from the file, placed at 1408"},
      {"a missing attribute read as its declared value", std::nullopt, "0", Held_By::Reader,
       ": channel 4, parameter row 2, ReadPos is missing from the file, read as 0"},
      {"a text read as another", "0x10", "16", Held_By::Reader,
       ": channel 4, parameter row 2, ReadPos = 0x10 in the file, read as 16"},
      {"missing from the file, nothing read", std::nullopt, "", Held_By::Reader,
       ": channel 4, parameter row 2, ReadPos is missing from the file"},
      {"blank in the file and as read", " ", "", Held_By::Reader, ": channel 4, parameter row 2, ReadPos is blank"},
  };
  for (const Case& c : cases) {
    // Names the failing case, since all cases share one expectation line.
    SCOPED_TRACE(c.what);
    // The range is the same text in every case, so each expected message ends with the same
    // bracketed clause.
    EXPECT_EQ(Held_Value_Message(At, "ReadPos", c.stored, c.held, "0 to 1238", c.by),
              Lead + c.words + " (the field holds 0 to 1238).");
  }
}

// Among the values a message lists, each in quotes, with the value read
// where the reader holds another.
TEST(Value_Messages, A_Listed_Value_And_The_Files_Text) {
  // Unlike the refusal message, a listed value is quoted even without blanks, and so is the value
  // read.
  EXPECT_EQ(Held_Quoted_Value("Type", std::string("Coil Status"), "Coil Status"), "Type = \"Coil Status\"");
  EXPECT_EQ(Held_Quoted_Value("Type", std::string(" input register"), "Input Register"),
            "Type = \" input register\" in the file, read as \"Input Register\"");
  // A missing attribute with a held value still names what was read.
  EXPECT_EQ(Held_Quoted_Value("Bit", std::nullopt, "0"), "Bit is missing from the file, read as \"0\"");
  // With nothing held, only the missing entry is reported.
  EXPECT_EQ(Held_Quoted_Value("Bit", std::nullopt, ""), "Bit is missing from the file");
}

TEST(Value_Messages, What_The_Place_Says_Of_The_File) {
  // The third part replaces the "holds a value that does not fit" wording, so the lead reads what
  // the place says of the file.
  Value_Place lacked{"/p/IOLink_SetAccess.xml",
                     "channel 2, process-data-in item PDIn SubIndex 1 of its device \"dev.xml\"",
                     "lacks an entry its device gives, and the value the editor gives it does not fit"};
  const std::string expected =
      "The project file \"/p/IOLink_SetAccess.xml\" lacks an entry its device gives, and the value the editor gives "
      "it does not fit: channel 2, process-data-in item PDIn SubIndex 1 of its device \"dev.xml\", Position = 7 (the "
      "field holds byte 8 or a later one).";
  // The range arrives as finished text, as in the message checks above.
  EXPECT_EQ(Value_Holds_Message(lacked, "Position", "7", "byte 8 or a later one"), expected);
  // Here the range comes as numbers: 70000 against 0 and 65535 prints "0 to 65535".
  EXPECT_EQ(Value_Range_Message(At, "Position", 70000, 0, 65535),
            Lead + ": channel 4, parameter row 2, Position = 70000 (the field holds 0 to 65535).");
  // The lead alone stops after the entry's text, with no comma and no value.
  EXPECT_EQ(Value_Lead(At), Lead + ": channel 4, parameter row 2");
}
