/*
 * Load_Language fills all UI_Texts_Count entries with a single blank, so Txt(n) is " " for every
 * valid n; Builtin_Text gives the same blank, file loading reports false, and Format_Text_Args
 * returns text n without inserting its arguments.
 */
#include "shell/ULanguage.h"

#include "shell/UComon.h"

const std::string& Builtin_Text(int) {
  static const std::string blank = " ";
  return blank;
}
void Fill_Texts_Part1() { UI_Texts.assign(UI_Texts_Count, " "); }
void Fill_Texts_Part2() {}
void Fill_Texts_Part3() {}
void Load_Language() { Fill_Texts_Part1(); }
bool Load_Language_File(const std::string&, std::string*) { return false; }
void Apply_Language_Text(const std::string&) {}
std::string Decode_Text_File(const std::string& bytes) { return bytes; }
bool Format_Checked(const std::string&, const std::vector<Format_Arg>&, std::string&) { return false; }
std::string Format_Text_Args(int n, const std::vector<Format_Arg>&) { return Txt(n); }
