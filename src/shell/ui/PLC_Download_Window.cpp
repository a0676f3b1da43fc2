/*
 * Supplies the save dialog and the progress window to the PLC package download, then runs it.
 */
#include "shell/ui/PLC_Download_Window.h"

#include <QCoreApplication>
#include <QDir>
#include <QProgressBar>
#include <QStandardPaths>

#include "devicelink/TFDownloadProgress.h"
#include "shell/ui/Save_Dialogs.h"
#include "shell/UPLC_Download.h"

std::string User_Download_Folder() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
  // Without a platform download folder, the dialog starts in the home folder.
  if (folder.isEmpty()) folder = QDir::homePath();
  return folder.toStdString();
}

void Download_PLC_Software() {
  PLC_Download_View view;
  view.choose_file = [](const std::string& file_name) {
    Save_Dialog_Spec spec;
    spec.name = "SavePLC";
    spec.start_folder = User_Download_Folder();
    spec.file_name = file_name;
    return Choose_Save_File(spec);
  };
  view.show_progress = [] {
    // Each hook checks the progress window, which may not exist, and does nothing without it.
    if (!FDownloadProgress) return;
    FDownloadProgress->ProgressBar1->setValue(0);
    FDownloadProgress->setWindowModality(Qt::ApplicationModal);
    FDownloadProgress->show();
    // Lets the window paint before the transfer runs on this thread.
    QCoreApplication::processEvents();
  };
  view.progress = [](const plat::Http_Progress& p) {
    if (FDownloadProgress) FDownloadProgress->HttpWork(p.transfer_encoding, p.content_length, p.received);
  };
  view.close_progress = [] {
    if (FDownloadProgress) FDownloadProgress->hide();
  };
  Run_PLC_Download(view);
}
