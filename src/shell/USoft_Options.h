#pragma once
// The plain rules of the options dialog: the language files it lists, their
// pages of six, the flag picture of a language and the enabling rule of the
// internet options.

#include <string>
#include <vector>

// Language slots on one page.
constexpr int Lang_Slots = 6;

// The language files in `folder`: regular files named "*.lng" that their
// owner may read and write (a file without the owner write bit counts as
// read-only and is left out), with their extension, sorted without regard to
// letter case. A missing folder gives an empty list.
std::vector<std::string> List_Language_Files(const std::string& folder);

// The languages the options dialog lists, as file names: the language files
// of `folder` (List_Language_Files) and "English.lng" whether that file
// exists or not, since English is built in (choosing it gives the built-in
// texts, with the overrides of English.lng when the file is there); sorted
// as List_Language_Files sorts.
std::vector<std::string> Language_Choices(const std::string& folder);

// The language of a file name: the name without its last four characters.
std::string Language_Of_File(const std::string& file_name);

// Number of pages for `files` language files: (files + 5) / 6.
int Lang_Page_Count(int files);

// One page of the list (page counted from 1).
struct Lang_Page {
  int page = 1;
  int pages = 0;
  bool prev_visible = false;   // hidden on page 1
  bool next_visible = false;   // hidden on the last page
  int first = 0;               // list index shown in slot 1
  int shown = 0;               // slots in use, 0..6
};
Lang_Page Make_Lang_Page(int files, int page);

// The page after paging: Next moves on when that page exists, Previous back
// when that is at least 1; otherwise the page stays.
int Next_Lang_Page(int files, int page, bool next);

// Flag picture of a language: folder/<name>.bmp, else folder/DefaultFlag.bmp,
// else "" (no picture).
std::string Language_Flag_File(const std::string& folder, const std::string& language);

// The enabling rule: the update option only while internet access is
// ticked; the check button only while the update option is enabled and
// ticked. Ticks themselves never change.
struct Option_Enabling {
  bool update_enabled = false;
  bool check_enabled = false;
};
Option_Enabling Options_Enabling(bool internet_ticked, bool update_ticked);

// The question before a language change (texts 316, 317, 318).
std::string Language_Question(const std::string& from, const std::string& to);
