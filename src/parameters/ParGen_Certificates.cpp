/*
 * Copies a certificate or key file that the user picks into the project's Certificates folder and
 * reports the result as a Cert_Result whose name is the bare file name. Pick_Certificate first
 * checks the project path and makes the folder, then calls the dialog callback and passes its path
 * to Take_Certificate. Take_Certificate rejects an empty or non-regular path and treats a target
 * that is the very same file as already done. It asks before replacing a different file of that
 * name, then reads and writes the content, showing an error box if either step fails.
 */
#include "parameters/ParGen_Certificates.h"

#include <filesystem>
#include <system_error>

#include "platform/Messages.h"
#include "platform/Xml_File.h"
#include "common/ULanguage.h"

namespace fs = std::filesystem;

namespace pargen {

namespace {
const char Overwrite_Question[] = "This file is already present in Certificates folder. Do you want to overwrite?";
}

std::string Certificates_Folder(const std::string& project_path) { return project_path + "/Certificates"; }

Cert_Result Take_Certificate(const std::string& project_path, const std::string& chosen) {
  Cert_Result r;
  if (chosen.empty()) {
    r.outcome = Cert_Outcome::Cancelled;
    return r;
  }
  std::error_code ec;
  // A directory or a missing path both give Not_Found; `ec` stops filesystem errors from throwing.
  if (!fs::is_regular_file(fs::path(chosen), ec)) {
    r.outcome = Cert_Outcome::Not_Found;
    return r;
  }
  const std::string name = fs::path(chosen).filename().string();
  const std::string target = Certificates_Folder(project_path) + "/" + name;

  if (fs::exists(fs::path(target), ec)) {
    // If equivalent cannot compare the two paths it sets `ec`, and the target is then treated as a
    // different file, so the user is asked.
    if (fs::equivalent(fs::path(chosen), fs::path(target), ec) && !ec) {
      r.outcome = Cert_Outcome::Same_File;
      r.name = name;
      return r;
    }
    // Only Yes goes on; No, Cancel or any other answer keeps the existing file.
    if (plat::Ask_Question(Overwrite_Question, plat::Msg_Buttons::Yes_No_Cancel) != plat::Msg_Answer::Yes) {
      r.outcome = Cert_Outcome::Declined;
      return r;
    }
  }

  std::string content, error;
  if (!plat::Read_File(chosen, content)) {
    plat::Show_Error("Error! Cannot read the file \"" + chosen + "\"");
    r.outcome = Cert_Outcome::Copy_Failed;
    return r;
  }
  if (!plat::Write_File_Atomic(target, content, &error, 0600)) {
    plat::Show_Error("Error! Cannot copy the file \"" + name + "\" into the Certificates folder \"" +
                     Certificates_Folder(project_path) + "\"" + (error.empty() ? "" : ": " + error));
    r.outcome = Cert_Outcome::Copy_Failed;
    return r;
  }
  r.outcome = Cert_Outcome::Copied;
  r.name = name;
  return r;
}

Cert_Result Pick_Certificate(const std::string& project_path, const std::function<std::string()>& dialog) {
  Cert_Result r;
  if (project_path.empty()) {
    const std::string& t = Txt(18);
    plat::Show_Error(t.find_first_not_of(' ') == std::string::npos ? "Error! Project not Valid" : t);
    r.outcome = Cert_Outcome::No_Folder;
    return r;
  }
  const std::string folder = Certificates_Folder(project_path);
  std::error_code ec;
  // An existing folder is not an error here: success is judged by is_directory below, not by `ec`.
  fs::create_directories(fs::path(folder), ec);
  if (!fs::is_directory(fs::path(folder), ec)) {
    plat::Show_Error("Error! Cannot create the folder \"" + folder + "\"");
    r.outcome = Cert_Outcome::No_Folder;
    return r;
  }
  // A null dialog counts as a cancel: Take_Certificate gets an empty path and returns Cancelled,
  // after the folder has already been made.
  return Take_Certificate(project_path, dialog ? dialog() : std::string());
}

}  // namespace pargen
