#pragma once
// TLS certificate and key files of a project: a file the user picks is copied
// into the project's "Certificates" folder, and the field keeps only its bare
// file name.

#include <functional>
#include <string>

namespace pargen {

// Project_Path + "/Certificates".
std::string Certificates_Folder(const std::string& project_path);

enum class Cert_Outcome {
  No_Folder,    // no project, or the folder could not be made (message shown)
  Cancelled,    // the file dialog was cancelled
  Not_Found,    // the chosen file does not exist
  Declined,     // the user did not want to overwrite the copy in the folder
  Same_File,    // the chosen file is the copy in the folder: nothing copied
  Copied,       // copied into the folder
  Copy_Failed,  // the copy failed (message shown); the folder is unchanged
};

struct Cert_Result {
  Cert_Outcome outcome = Cert_Outcome::Cancelled;
  std::string name;  // the bare file name for the field (Same_File, Copied)
  bool Fills_Field() const { return outcome == Cert_Outcome::Same_File || outcome == Cert_Outcome::Copied; }
};

// Takes the file `chosen` (empty: the dialog was cancelled) into the
// project's Certificates folder. Asks before replacing a file of the same
// name ("This file is already present in Certificates folder. Do you want to
// overwrite?", Yes / No / Cancel; only Yes copies). The copy is written whole
// (temporary file, then rename), so a failure leaves the old file in place.
Cert_Result Take_Certificate(const std::string& project_path, const std::string& chosen);

// The whole button: makes the Certificates folder (also when the dialog is
// then cancelled), asks `dialog` for a file (it returns the chosen path or ""
// for cancel) and takes it.
Cert_Result Pick_Certificate(const std::string& project_path, const std::function<std::string()>& dialog);

}  // namespace pargen
