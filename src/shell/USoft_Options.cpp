/*
 * Finds, sorts and pages the language files of the options dialog, picks a language's flag picture
 * and derives the enabling of the internet options. List_Language_Files filters and sorts the
 * folder's files, and Language_Choices adds English to them. Make_Lang_Page and Next_Lang_Page
 * turn the list length and a page number into what the six slots and the paging buttons show.
 */
#include "shell/USoft_Options.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "common/UConverters.h"
#include "common/ULanguage.h"

namespace fs = std::filesystem;

namespace {

// Sorted without regard to letter case; equal names by their bytes.
void Sort_Language_Names(std::vector<std::string>& names) {
  // Stable sort with a case-blind key and a byte tie-break: "Deutsch.lng" comes before
  // "deutsch.lng", since 'D' sorts before 'd'.
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string la = Upper_Case(a), lb = Upper_Case(b);
    return la != lb ? la < lb : a < b;
  });
}

}  // namespace

std::vector<std::string> List_Language_Files(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // An error opening or stepping through the folder ends the loop, so a missing folder yields an
  // empty list.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= 4 || name.compare(name.size() - 4, 4, ".lng") != 0) continue;
    struct stat st {};
    if (::stat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (!(st.st_mode & S_IWUSR) || !(st.st_mode & S_IRUSR)) continue;
    // Beyond its mode bits, the file must also open for reading now.
    if (!std::ifstream(it->path()).is_open()) continue;
    names.push_back(name);
  }
  Sort_Language_Names(names);
  return names;
}

std::vector<std::string> Language_Choices(const std::string& folder) {
  std::vector<std::string> names = List_Language_Files(folder);
  const std::string english = "English.lng";
  if (std::find(names.begin(), names.end(), english) == names.end()) {
    names.push_back(english);
    // Re-sorted so that English takes its place in the case-blind order.
    Sort_Language_Names(names);
  }
  return names;
}

std::string Language_Of_File(const std::string& file_name) {
  return file_name.size() >= 4 ? file_name.substr(0, file_name.size() - 4) : std::string();
}

int Lang_Page_Count(int files) { return files <= 0 ? 0 : (files + Lang_Slots - 1) / Lang_Slots; }

Lang_Page Make_Lang_Page(int files, int page) {
  Lang_Page p;
  p.page = page;
  p.pages = Lang_Page_Count(files);
  p.prev_visible = page != 1;
  p.next_visible = page < p.pages;
  // Example with 13 files on page 3: pages 3, first 12, shown 1, Previous shown, Next hidden. With
  // 0 files, page 1 has no slots and no buttons.
  p.first = (page - 1) * Lang_Slots;
  p.shown = std::clamp(files - p.first, 0, Lang_Slots);
  return p;
}

int Next_Lang_Page(int files, int page, bool next) {
  if (next) return Lang_Page_Count(files) >= page + 1 ? page + 1 : page;
  return page - 1 >= 1 ? page - 1 : page;
}

std::string Language_Flag_File(const std::string& folder, const std::string& language) {
  std::error_code ec;
  const std::string own = folder + "/" + language + ".bmp";
  if (fs::is_regular_file(own, ec)) return own;
  const std::string fallback = folder + "/DefaultFlag.bmp";
  if (fs::is_regular_file(fallback, ec)) return fallback;
  return {};
}

Option_Enabling Options_Enabling(bool internet_ticked, bool update_ticked) {
  Option_Enabling e;
  e.update_enabled = internet_ticked;
  e.check_enabled = e.update_enabled && update_ticked;
  return e;
}

std::string Language_Question(const std::string& from, const std::string& to) {
  return Txt(316) + from + Txt(317) + to + Txt(318);
}
