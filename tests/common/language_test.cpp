/*
 * Tests the language-table code: the built-in texts, reading translation files into UI_Texts,
 * choosing which file to load, and checked printf-style formatting. Helper encoders turn one UTF-8
 * source into UTF-8 with a byte-order mark, UTF-16 in either byte order, or Windows-1252, so one
 * edge-case file is loaded in every encoding. Language_Test points the program folders at a
 * temporary directory and creates the language folder there. Language and UI_Texts are globals, so
 * tests set Language before each Load_Language call, and TearDown resets it to English.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/UComon.h"
#include "common/ULanguage.h"
#include "support/Test_Support.h"

namespace {

namespace fs = std::filesystem;

// --- Encoders for the language files written by the tests -----------------------

std::vector<uint32_t> Code_Points(const std::string& utf8) {
  std::vector<uint32_t> cps;
  for (size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    // The lead byte sets the sequence length: below 0x80 one byte, 110xxxxx two, 1110xxxx three,
    // anything else four; the input must be well-formed UTF-8.
    int len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
    uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    // Each continuation byte adds its low six bits: for the bytes C3 A9, (0x03 << 6) | 0x29 gives
    // 0xE9.
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    cps.push_back(cp);
    i += static_cast<size_t>(len);
  }
  return cps;
}

std::string Utf16(const std::string& utf8, bool little) {
  std::string out = little ? std::string("\xFF\xFE") : std::string("\xFE\xFF");
  auto put = [&](uint32_t u) {
    const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
    if (little) {
      out += lo;
      out += hi;
    } else {
      out += hi;
      out += lo;
    }
  };
  for (uint32_t cp : Code_Points(utf8)) {
    // A code point above 0xFFFF becomes a surrogate pair: for 0x1F600, the remainder 0xF600 splits
    // into 0xD83D and 0xDE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      put(0xD800 + (cp >> 10));
      put(0xDC00 + (cp & 0x3FF));
    } else {
      put(cp);
    }
  }
  return out;
}

std::string Cp1252(const std::string& utf8) {
  std::string out;
  for (uint32_t cp : Code_Points(utf8)) {
    // U+20AC is the only code point above 0xFF mapped to a byte (0x80); code points below 0x100
    // keep their value as one byte, and all others become '?'.
    if (cp == 0x20AC)
      out += '\x80';
    else if (cp < 0x100)
      out += static_cast<char>(cp);
    else
      out += '?';
  }
  return out;
}

enum class Enc { Utf8_Bom, Utf16le, Utf16be, Ansi };

std::string Encode(const std::string& utf8, Enc e) {
  switch (e) {
    case Enc::Utf8_Bom: return "\xEF\xBB\xBF" + utf8;
    case Enc::Utf16le: return Utf16(utf8, true);
    case Enc::Utf16be: return Utf16(utf8, false);
    case Enc::Ansi: return Cp1252(utf8);
  }
  return utf8;
}

const char* Enc_Name(Enc e) {
  switch (e) {
    case Enc::Utf8_Bom: return "UTF-8 with BOM";
    case Enc::Utf16le: return "UTF-16LE";
    case Enc::Utf16be: return "UTF-16BE";
    case Enc::Ansi: return "Windows-1252 without BOM";
  }
  return "";
}

// Keeps the program folders and the language of the test run.
class Language_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    Set_Program_Folders(dir_.path());
    fs::create_directories(Language_Folder);
    Language = "English";
  }
  void TearDown() override { Language = "English"; }
  void Write_Lng(const std::string& name, const std::string& bytes) {
    testsupport::Write_Text(Language_Folder + "/" + name, bytes);
  }
  testsupport::Temp_Dir dir_;
};

// --- The built-in table ---------------------------------------------------------

TEST(Builtin_Texts, Count_Blanks_And_Spot_Values) {
  // Each part appends to UI_Texts, growing it to 1500, then 3700, then 5700 entries, which must
  // equal UI_Texts_Count.
  Fill_Texts_Part1();
  EXPECT_EQ(UI_Texts.size(), 1500u);
  Fill_Texts_Part2();
  EXPECT_EQ(UI_Texts.size(), 3700u);
  Fill_Texts_Part3();
  ASSERT_EQ(UI_Texts.size(), 5700u);
  EXPECT_EQ(UI_Texts_Count, 5700);

  const struct {
    int n;
    const char* text;
  } spots[] = {
      {0, "Begin"},
      {9, "None Configuration Opened "},
      {10, "Use Step1 to open or create new configuration"},
      {18, "Error! Project not Valid"},
      {306, " / "},
      {858, "Error Ethernet!! IP Address 1 must be between 0 and 255"},
      {1505, "File already exists. Do you want to overwrite?"},
      {1668, "Error row "},
      {1281, "Error in Channel #%.2d!! Channel doesn't exist"},
      {5003, "  "},
      // Numbers no window applies hold a single blank.
      {69, " "},
      {99, " "},
      {1413, " "},
      {1503, " "},
      {5699, " "},
  };
  for (const auto& s : spots) {
    EXPECT_EQ(UI_Texts[static_cast<size_t>(s.n)], s.text) << "text " << s.n;
    EXPECT_EQ(Builtin_Text(s.n), s.text) << "text " << s.n;
  }
  // A number outside 0 to 5699, such as 5700 or -1, gives an empty text rather than failing.
  EXPECT_EQ(Txt(5700), "");
  EXPECT_EQ(Txt(-1), "");
  EXPECT_EQ(Builtin_Text(5700), "");
}

// --- Language-file lines ----------------------------------------------------------

// One file holding every edge case; each encoding must give the same texts.
const char* const Edge_File =
    "; translator's notes, ignored\r\n"
    "[Main window]\r\n"
    "STR0 = Inizio\r\n"
    "STR12 = Dodici\n"
    "STR13= Tredici\r"
    "STR5700 = fuori\n"
    "STR-1 = negativo\n"
    "str14 = minuscolo\n"
    "STR15 =    \n"
    "STR16 = Testo   /#/ nota del traduttore\n"
    "STR17 = /#/ solo una nota\n"
    "STR19 = \xC2\xB6  due spazi\xC2\xB6 resto ignorato\n"
    "STR20 = taglio\xC2\xB6qui\n"
    "STR21 = primo\n"
    "STR21 = secondo\n"
    "   STR22 =   rientrato   \t\n"
    "STR 23 = numero con spazio\n"
    "STR24 senza uguale\n"
    "STRabc = non un numero\n"
    "STR25 = a = b\n"
    "STR26 = Gr\xC3\xB6\xC3\x9F" "e 5 \xE2\x82\xAC\n"
    "\n"
    "STR5699 = ultimo";

struct Expect_Text {
  int n;
  std::string text;  // "" = the built-in text
};

// A lone \r, \n and \r\n all end a line. Numbers outside the table, negative numbers, lowercase
// "str", a missing '=' or a non-numeric number are ignored. A blank value, or one that is only a
// /#/ note, keeps the built-in text. Of two lines for one number, the last wins. A blank between
// STR and the number is allowed, only the first '=' splits the line, and the last line needs no
// newline.
const std::vector<Expect_Text> Edge_Expect = {
    {0, "Inizio"},
    {12, "Dodici"},
    {13, "Tredici"},  // the character before "=" is part of the number
    {1, ""},          // so text 1 is untouched
    {14, ""},
    {15, ""},
    {16, "Testo"},
    {17, ""},
    {19, "  due spazi"},
    {20, "taglio"},
    {21, "secondo"},
    {22, "rientrato"},
    {23, "numero con spazio"},
    {24, ""},
    {25, "a = b"},
    {26, "Gr\xC3\xB6\xC3\x9F" "e 5 \xE2\x82\xAC"},
    {5699, "ultimo"},
};

TEST_F(Language_Test, Edge_Cases_In_Every_Encoding) {
  for (Enc e : {Enc::Utf8_Bom, Enc::Utf16le, Enc::Utf16be, Enc::Ansi}) {
    SCOPED_TRACE(Enc_Name(e));
    // Each encoding rewrites the same file, and each load starts again from the built-in table, so
    // every encoding must produce every expected text on its own.
    Write_Lng("Italiano.lng", Encode(Edge_File, e));
    Language = "Italiano";
    Load_Language();
    EXPECT_EQ(Language, "Italiano");
    ASSERT_EQ(UI_Texts.size(), 5700u);
    for (const auto& x : Edge_Expect) {
      const std::string want = x.text.empty() ? Builtin_Text(x.n) : x.text;
      EXPECT_EQ(UI_Texts[static_cast<size_t>(x.n)], want) << "text " << x.n;
    }
  }
}

TEST_F(Language_Test, Ansi_High_Characters) {
  // 0x80 is the euro sign, 0x93/0x94 typographic quotes, 0xB6 the pilcrow.
  Write_Lng("Italiano.lng", std::string("STR30 = \x80 \x93x\x94 \xB6 cut"));
  // Written without a byte-order mark, the file is read as Windows-1252, and its texts are stored
  // as UTF-8.
  Language = "Italiano";
  Load_Language();
  // The text ends before the pilcrow; the blank before it stays.
  EXPECT_EQ(UI_Texts[30], "\xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D ");
}

TEST_F(Language_Test, Damaged_Files_Do_Not_Stop_Loading) {
  // Each damaged file must still leave the table at 5700 entries, with text 0 at its built-in
  // value.
  const std::vector<std::string> damaged = {
      std::string("\xFF\xFE" "S\0T\0R\0" "3\0", 9) + "\x00",    // odd length UTF-16LE
      std::string("\xFE\xFF\xD8\x00\x00S", 6),                   // lone surrogate
      std::string("\xEF\xBB\xBF" "STR31 = ok\xFF\xFE\n", 15),     // invalid UTF-8 after a BOM
      std::string(4096, '\0'),                                   // binary zeros
      std::string("STR32 = ") + std::string(100000, 'x'),        // one very long line
      "",
  };
  for (size_t i = 0; i < damaged.size(); ++i) {
    SCOPED_TRACE("damaged file " + std::to_string(i));
    Write_Lng("Italiano.lng", damaged[i]);
    Language = "Italiano";
    Load_Language();
    ASSERT_EQ(UI_Texts.size(), 5700u);
    EXPECT_EQ(UI_Texts[0], "Begin");
    // The 100000-character value is kept whole; EXPECT_TRUE on the comparison keeps a failure from
    // printing both long strings.
    if (i == 4) {
      EXPECT_TRUE(UI_Texts[32] == std::string(100000, 'x'));
    }
  }
  Write_Lng("Italiano.lng", damaged[2]);
  Load_Language();
  // After the byte-order mark, the two invalid bytes do not end the text: each becomes the same
  // three-byte sequence after "ok".
  EXPECT_EQ(UI_Texts[31], "ok\xEF\xBF\xBD\xEF\xBF\xBD");
}

// --- Choosing the file ------------------------------------------------------------

TEST_F(Language_Test, Missing_File_Falls_Back_To_English) {
  Language = "Klingon";
  Load_Language();
  EXPECT_EQ(Language, "English");
  EXPECT_EQ(UI_Texts[0], "Begin");

  Write_Lng("English.lng", "STR0 = Start here\n");
  Language = "Klingon";
  Load_Language();
  EXPECT_EQ(Language, "English");
  EXPECT_EQ(UI_Texts[0], "Start here");
}

TEST_F(Language_Test, Unreadable_File_Keeps_Builtin_And_English_File) {
  // A folder with the language file's name cannot be read as a file.
  fs::create_directories(Language_Folder + "/Italiano.lng");
  Write_Lng("English.lng", "STR9 = Nothing open \n");
  Language = "Italiano";
  Load_Language();
  EXPECT_EQ(Language, "English");
  EXPECT_EQ(UI_Texts.size(), 5700u);
  EXPECT_EQ(UI_Texts[9], "Nothing open");
  EXPECT_EQ(UI_Texts[0], "Begin");

  std::string error;
  // Load_Language_File returns false when the path is a folder or missing, and when given an error
  // string it names the file in it.
  EXPECT_FALSE(Load_Language_File(Language_Folder + "/Italiano.lng", &error));
  EXPECT_NE(error.find("Italiano.lng"), std::string::npos);
  EXPECT_FALSE(Load_Language_File(Language_Folder + "/none.lng", &error));
}

TEST_F(Language_Test, Language_Must_Be_A_Plain_File_Name) {
  // A file outside the language folder is never read.
  testsupport::Write_Text(dir_.file("evil.lng"), "STR0 = Evil\n");
  // Empty names, dot names, parent references and either path separator are all refused, and
  // loading falls back to English.
  for (const char* name : {"../evil", "", ".", "..", "sub/evil", "sub\\evil"}) {
    SCOPED_TRACE(name);
    Language = name;
    Load_Language();
    EXPECT_EQ(Language, "English");
    EXPECT_EQ(UI_Texts[0], "Begin");
  }
}

TEST_F(Language_Test, Switching_Restores_English_Texts) {
  Write_Lng("Italiano.lng", "\xEF\xBB\xBFSTR0 = Inizio\nSTR18 = Progetto non valido\n");
  Write_Lng("Deutsch.lng", "\xEF\xBB\xBFSTR0 = Anfang\n");
  Language = "Italiano";
  Load_Language();
  EXPECT_EQ(UI_Texts[18], "Progetto non valido");
  Language = "Deutsch";
  Load_Language();
  EXPECT_EQ(Language, "Deutsch");
  EXPECT_EQ(UI_Texts[0], "Anfang");
  // Deutsch.lng does not define text 18, so it is back at its built-in English value.
  EXPECT_EQ(UI_Texts[18], "Error! Project not Valid");
}

TEST_F(Language_Test, Load_Language_File_Overrides_Without_Refill) {
  // Load_Language_File only overrides the numbers its file defines: b.lng replaces text 0, and
  // text 1 keeps "A1" from a.lng.
  Load_Language();
  Write_Lng("a.lng", "STR0 = A\nSTR1 = A1\n");
  Write_Lng("b.lng", "STR0 = B\n");
  ASSERT_TRUE(Load_Language_File(Language_Folder + "/a.lng"));
  ASSERT_TRUE(Load_Language_File(Language_Folder + "/b.lng"));
  EXPECT_EQ(UI_Texts[0], "B");
  EXPECT_EQ(UI_Texts[1], "A1");
}

// --- Checked formatting -----------------------------------------------------------

TEST(Format_Checked, Placeholders_Against_Arguments) {
  const struct {
    const char* format;
    std::vector<Format_Arg> args;
    bool ok;
    const char* result;
  } rows[] = {
      {"Error row %d", {5}, true, "Error row 5"},
      {"#%.2d", {3}, true, "#03"},
      {"[0..%4d]", {7}, true, "[0..   7]"},
      {"%s and %s", {"a", std::string("b")}, true, "a and b"},
      {"100%% %s", {"done"}, true, "100% done"},
      {"%-4s|", {"ab"}, true, "ab  |"},
      {"%.1f", {2.25}, true, "2.2"},
      {"%x %X", {255, 255}, true, "ff FF"},
      {"%D %S", {1, "x"}, true, "1 x"},
      {"no placeholder", {}, true, "no placeholder"},
      {"%s", {5}, false, ""},
      {"%d", {"five"}, false, ""},
      {"%d", {1.5}, false, ""},
      {"%d %d", {1}, false, ""},
      {"%d", {1, 2}, false, ""},
      {"no placeholder", {1}, false, ""},
      {"%n", {1}, false, ""},
      {"%*d", {1, 2}, false, ""},
      {"%ld", {1}, false, ""},
      {"%p", {1}, false, ""},
      {"100%", {}, false, ""},
      {"%99999d", {1}, false, ""},
      {"%1$s", {"x"}, false, ""},
  };
  // A format is accepted only when every placeholder's type matches its argument and the counts
  // agree; %n, * widths, length modifiers, %p, a lone trailing %, huge widths and positional
  // arguments are refused, and on refusal out stays unchanged. 2.25 is exact in binary, so %.1f
  // rounds it to the even digit, 2.2.
  for (const auto& r : rows) {
    std::string out = "unchanged";
    EXPECT_EQ(Format_Checked(r.format, r.args, out), r.ok) << r.format;
    EXPECT_EQ(out, r.ok ? r.result : "unchanged") << r.format;
  }
}

TEST_F(Language_Test, Format_Text_Falls_Back_To_English) {
  Load_Language();
  EXPECT_EQ(Format_Text(1281, 3), "Error in Channel #03!! Channel doesn't exist");

  // A translation whose placeholders match is used.
  UI_Texts[1281] = "Errore nel canale #%.2d";
  EXPECT_EQ(Format_Text(1281, 3), "Errore nel canale #03");

  // A translation with a wrong or extra placeholder falls back to English.
  for (const char* bad : {"Errore nel canale %s", "Errore %d %s %n", "Errore %d %d", "Errore"}) {
    UI_Texts[1281] = bad;
    EXPECT_EQ(Format_Text(1281, 3), "Error in Channel #03!! Channel doesn't exist") << bad;
  }

  // %s does not accept the integers 1 and 1437, so the English text formats all four arguments
  // instead.
  UI_Texts[1286] = "%s%s%s%s";
  EXPECT_EQ(Format_Text(1286, 1, "0x10", "2", 1437),
            "Error in Channel #01!! ProcessData In Index 0x10 and SubIndex 2 Position must be a valid value [0..1437]");

  // Neither text matches: the text is returned as it stands.
  UI_Texts[1668] = "Riga %s";
  // "Riga %s" rejects the double, and the English "Error row " has no placeholder for it, so
  // neither text can be formatted.
  EXPECT_EQ(Format_Text(1668, 1.5), "Riga %s");
}

}  // namespace
