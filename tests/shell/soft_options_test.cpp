// The plain rules of the options dialog: which language files are listed,
// their pages of six, flag pictures and the enabling rule.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/ULanguage.h"
#include "shell/USoft_Options.h"
#include "support/Test_Support.h"

namespace fs = std::filesystem;
using testsupport::Temp_Dir;
using testsupport::Write_Text;

// The expected list shows each rule: names must end in a lowercase ".lng" (Ab.LNG, notes.txt and
// X.lng.bak are left out), and the file must be readable and writable.
TEST(Soft_Options, Lists_Writable_Lng_Files_Sorted_Without_Case) {
  Temp_Dir dir;
  for (const char* name : {"italiano.lng", "English.lng", "Deutsch.lng", "Zulu.lng", "notes.txt", "X.lng.bak", "Ab.LNG"})
    Write_Text(dir.file(name), "STR0 = x\n");
  // A folder with a .lng name is not a file and is not listed.
  fs::create_directory(dir.file("X.lng"));
  ::chmod(dir.file("Deutsch.lng").c_str(), 0444);      // read-only: not listed
  Write_Text(dir.file("Secret.lng"), "STR0 = x\n");
  ::chmod(dir.file("Secret.lng").c_str(), 0200);       // not readable: not listed
  fs::create_symlink(dir.file("English.lng"), dir.file("Link.lng"));  // a link to a file counts as the file
  // Sorting ignores case, which is why italiano comes between English and Link.
  EXPECT_EQ(List_Language_Files(dir.path()),
            (std::vector<std::string>{"English.lng", "italiano.lng", "Link.lng", "Zulu.lng"}));
  // A missing folder gives an empty list, not an error.
  EXPECT_TRUE(List_Language_Files(dir.file("missing")).empty());
  // The language name is the file name without its extension, with its case kept.
  EXPECT_EQ(Language_Of_File("Italiano.lng"), "Italiano");
}

// English is built in: it is a choice with or without English.lng, once.
TEST(Soft_Options, English_Is_Always_A_Choice) {
  struct Case {
    std::vector<const char*> files;  // written into the folder (a name ending in "!" read-only)
    std::vector<std::string> choices;
  };
  const Case cases[] = {
      {{}, {"English.lng"}},
      {{"Deutsch.lng", "Zulu.lng"}, {"Deutsch.lng", "English.lng", "Zulu.lng"}},
      {{"Italiano.lng", "English.lng"}, {"English.lng", "Italiano.lng"}},
      {{"English.lng!", "abc.lng"}, {"abc.lng", "English.lng"}},  // a read-only English.lng: the built-in choice
      {{"english.lng"}, {"English.lng", "english.lng"}},          // another file's language
  };
  // Each case gets a fresh folder so that files from earlier cases do not leak in.
  for (const Case& c : cases) {
    Temp_Dir dir;
    // The name is copied so that pop_back can drop the trailing "!" marker.
    for (std::string name : c.files) {
      const bool read_only = name.back() == '!';
      if (read_only) name.pop_back();
      Write_Text(dir.file(name), "STR0 = x\n");
      if (read_only) ::chmod(dir.file(name).c_str(), 0444);
    }
    EXPECT_EQ(Language_Choices(dir.path()), c.choices) << c.files.size();
  }
  // With no folder at all, the built-in English is still the one choice.
  EXPECT_EQ(Language_Choices("/nonexistent/LANGUAGE"), (std::vector<std::string>{"English.lng"}));
}

TEST(Soft_Options, Pages_Of_Six) {
  struct Case {
    int files, page;
    int pages, first, shown;
    bool prev, next;
  } cases[] = {
      {13, 1, 3, 0, 6, false, true}, {13, 2, 3, 6, 6, true, true}, {13, 3, 3, 12, 1, true, false},
      {0, 1, 0, 0, 0, false, false}, {6, 1, 1, 0, 6, false, false}, {7, 2, 2, 6, 1, true, false},
  };
  // Example: 13 files on page 3 give pages = ceil(13/6) = 3, first = (3-1)*6 = 12 and shown =
  // 13-12 = 1, with next hidden; 0 files give 0 pages.
  for (const Case& c : cases) {
    const Lang_Page p = Make_Lang_Page(c.files, c.page);
    EXPECT_EQ(p.pages, c.pages) << c.files << "/" << c.page;
    EXPECT_EQ(p.first, c.first) << c.files << "/" << c.page;
    EXPECT_EQ(p.shown, c.shown) << c.files << "/" << c.page;
    EXPECT_EQ(p.prev_visible, c.prev) << c.files << "/" << c.page;
    EXPECT_EQ(p.next_visible, c.next) << c.files << "/" << c.page;
  }
  // Moving a page stays in range: forward from the last page stays there, back from page 1 stays
  // on 1, and with 0 files the page stays 1.
  EXPECT_EQ(Next_Lang_Page(13, 1, true), 2);
  EXPECT_EQ(Next_Lang_Page(13, 3, true), 3);
  EXPECT_EQ(Next_Lang_Page(13, 1, false), 1);
  EXPECT_EQ(Next_Lang_Page(13, 3, false), 2);
  EXPECT_EQ(Next_Lang_Page(0, 1, true), 1);
}

// Lookup order: the language's own bmp, then DefaultFlag.bmp, then an empty string.
TEST(Soft_Options, Flag_Falls_Back_To_Default_Then_None) {
  Temp_Dir dir;
  EXPECT_EQ(Language_Flag_File(dir.path(), "Deutsch"), "");
  Write_Text(dir.file("DefaultFlag.bmp"), "BM");
  EXPECT_EQ(Language_Flag_File(dir.path(), "Deutsch"), dir.file("DefaultFlag.bmp"));
  Write_Text(dir.file("Deutsch.bmp"), "BM");
  EXPECT_EQ(Language_Flag_File(dir.path(), "Deutsch"), dir.file("Deutsch.bmp"));
}

TEST(Soft_Options, Enabling_Rule) {
  struct Case {
    bool internet, update, update_enabled, check_enabled;
  } cases[] = {
      {true, true, true, true}, {true, false, true, false}, {false, true, false, false}, {false, false, false, false}};
  for (const Case& c : cases) {
    // Update is enabled only with internet, and check only with both internet and update.
    const Option_Enabling e = Options_Enabling(c.internet, c.update);
    EXPECT_EQ(e.update_enabled, c.update_enabled);
    EXPECT_EQ(e.check_enabled, c.check_enabled);
  }
}

TEST(Soft_Options, Language_Question_Reads_As_One_Sentence) {
  // The question is built from the filled texts, so they must be loaded first.
  Fill_Texts_Part1();
  Fill_Texts_Part2();
  Fill_Texts_Part3();
  EXPECT_EQ(Language_Question("English", "Italiano"), "Do you want to change the Language from English to Italiano?");
}
