/*
 * Asks for a save file name through the installed chooser, if there is one, or else through a Qt
 * save dialog over the registered parent window. Choose_Export_File fills in each export dialog's
 * filter and suffix by its name and starts in the project folder.
 */
#include "shell/ui/Save_Dialogs.h"

#include <QFileDialog>
#include <QString>

#include "common/UComon.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Function-local statics: the parent and the chooser persist across calls until they are replaced.
QWidget*& Parent() {
  static QWidget* p = nullptr;
  return p;
}

Save_File_Chooser& Chooser() {
  static Save_File_Chooser c;
  return c;
}

std::string Default_Save_File(const Save_Dialog_Spec& spec) {
  // A proposed name, when given, is joined to the start folder so the dialog preselects it.
  const QString start = spec.file_name.empty() ? Q(spec.start_folder) : Q(spec.start_folder + "/" + spec.file_name);
  QFileDialog d(Parent(), QString(), start, Q(spec.filter));
  d.setObjectName(Q(spec.name));
  d.setAcceptMode(QFileDialog::AcceptSave);
  d.setFileMode(QFileDialog::AnyFile);
  // The program asks before replacing a file where it has to.
  d.setOption(QFileDialog::DontConfirmOverwrite, true);
  if (!spec.default_suffix.empty()) d.setDefaultSuffix(Q(spec.default_suffix));
  // Cancel, or an accept with no selection, gives the empty name that callers treat as cancelled.
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
  return d.selectedFiles().front().toStdString();
}

}  // namespace

void Set_Save_Dialog_Parent(QWidget* parent) { Parent() = parent; }

QWidget* Save_Dialog_Parent() { return Parent(); }

Save_File_Chooser Set_Save_File_Chooser(Save_File_Chooser chooser) {
  Save_File_Chooser prev = std::move(Chooser());
  Chooser() = std::move(chooser);
  return prev;
}

std::string Choose_Save_File(const Save_Dialog_Spec& spec) {
  return Chooser() ? Chooser()(spec) : Default_Save_File(spec);
}

std::string Choose_Export_File(const std::string& dialog_name) {
  Save_Dialog_Spec spec;
  spec.name = dialog_name;
  spec.start_folder = Project_Path;
  // Any other name gets no filter or suffix, and SD1 gets no default suffix.
  if (dialog_name == "SD1") {
    spec.filter = "CSV (MS-DOS) (*.csv)";
  } else if (dialog_name == "SaveEDS") {
    spec.filter = "Electronic Data Sheet (*.eds)";
    spec.default_suffix = "eds";
  } else if (dialog_name == "SaveMIB") {
    spec.filter = "Management Information Base (*.mib)";
    spec.default_suffix = "mib";
  } else if (dialog_name == "SaveESI") {
    spec.filter = "EtherCAT ESI File (*.xml)";
    spec.default_suffix = "xml";
  }
  return ::Choose_Save_File(spec);
}
