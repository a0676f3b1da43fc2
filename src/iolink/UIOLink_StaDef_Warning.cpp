/*
 * Warns at most once per run for each expected standard-definition path that an IODD lacks: a
 * mutex-guarded set holds each folder-plus-file path already shown, and a reset empties it.
 */
#include "iolink/UIOLink_StaDef_Warning.h"

#include <mutex>
#include <set>

#include "iolink/UIOLink_IODD_Decode.h"
#include "platform/Messages.h"
#include "common/ULanguage.h"

namespace {

std::mutex g_Warned_Mutex;
std::set<std::string>& Warned() {
  static std::set<std::string> files;  // full paths already named in this run
  return files;
}

}  // namespace

// Trailing separators are dropped from the shown folder, but a lone one stays: "defs//" shows as
// "defs".
std::string Missing_StandardDef_Text(const std::string& folder, const std::string& file, const std::string& reason) {
  std::string shown = folder;
  while (shown.size() > 1 && (shown.back() == '/' || shown.back() == '\\')) shown.pop_back();
  std::string text = Format_Text(1510, file, shown);
  if (!reason.empty()) text += "\nThe file \"" + folder + file + "\" cannot be read: " + reason + ".";
  return text;
}

bool Warn_Missing_StandardDef(const TIODD& iodd) {
  if (!iodd.StandardDef_Missing()) return false;
  const std::string file = iodd.StandardDef_File();
  {
    std::lock_guard<std::mutex> lock(g_Warned_Mutex);
    // A path already in the set fails the insert, so it gets no second warning; the lock ends
    // before the message shows.
    if (!Warned().insert(iodd.StandardDef_Path + file).second) return false;
  }
  plat::Show_Message(Missing_StandardDef_Text(iodd.StandardDef_Path, file, iodd.StandardDef_Error()),
                     plat::Msg_Kind::Warning);
  return true;
}

void Reset_StandardDef_Warnings() {
  std::lock_guard<std::mutex> lock(g_Warned_Mutex);
  Warned().clear();
}
