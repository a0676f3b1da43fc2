#include "shell/UPLC_Download.h"

#include <unistd.h>

#include <filesystem>

#include "platform/Messages.h"
#include "common/ULanguage.h"
#include "shell/UMain_Exports.h"

namespace fs = std::filesystem;

namespace {
// An existing file can be replaced when it is no folder and its folder lets
// us create the new file and rename it over the old one.
bool Can_Replace(const std::string& file) {
  std::error_code ec;
  if (fs::is_directory(file, ec)) return false;
  const fs::path folder = fs::path(file).has_parent_path() ? fs::path(file).parent_path() : fs::path(".");
  return ::access(folder.c_str(), W_OK | X_OK) == 0;
}
}  // namespace

void Run_PLC_Download(const PLC_Download_View& view) {
  if (plat::Ask_Question(Txt(1506), plat::Msg_Buttons::Yes_No_Cancel) != plat::Msg_Answer::Yes) return;
  const std::string file = view.choose_file ? view.choose_file(PLC_Package_Name) : std::string();
  if (file.empty()) return;
  std::error_code ec;
  if (fs::exists(file, ec)) {
    if (plat::Ask_Question(Txt(1507), plat::Msg_Buttons::Yes_No_Cancel) != plat::Msg_Answer::Yes) return;
    // The old file stays until the new one is complete; it must be replaceable.
    if (!Can_Replace(file)) {
      plat::Show_Error(Txt(1508));
      return;
    }
  }

  plat::Http_Request request;
  request.url = PLC_Package_Url();
  request.connect_timeout_ms = PLC_Connect_Timeout_Ms;
  request.stall_timeout_ms = PLC_Stall_Timeout_Ms;
  request.tls_min = plat::Tls_Version::Tls_1_2;

  if (view.show_progress) view.show_progress();
  const plat::Http_Result result = plat::Http_Get_To_File(request, file, [&view](const plat::Http_Progress& p) {
    if (view.progress) view.progress(p);
    return true;
  });
  if (view.close_progress) view.close_progress();

  if (result.ok)
    plat::Show_Info(Txt(1509));
  else
    plat::Show_Error("Error! The PLC Software was not downloaded. " + result.error);
}
