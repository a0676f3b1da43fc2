/*
 * Shows download progress in a small modal window. The constructor sets a bar that runs from 0 to
 * 100. HttpWork turns each transfer report into a percent through the firmware road's
 * Download_Percent and paints it at once.
 */
#include "devicelink/TFDownloadProgress.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <algorithm>
#include <cctype>
#include <QLabel>
#include <QString>

#include "devicelink/UFirmware_Road.h"
#include "platform/Window_Look.h"

TFDownloadProgress* FDownloadProgress = nullptr;

TFDownloadProgress::TFDownloadProgress(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FDownloadProgress"));
  setModal(true);
  plat::Apply_Window_Look(this, 300, 47);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setGeometry(8, 12, 284, 22);
  Set_Lang();
}

void TFDownloadProgress::Set_Lang() {
  setWindowTitle(QString::fromStdString("Download Progress"));
}

void TFDownloadProgress::HttpWork(const std::string& transfer_encoding, std::int64_t content_length,
                                  std::int64_t work_count) {
  const int percent = fwroad::Download_Percent(transfer_encoding, content_length, work_count);
  // A negative result from Download_Percent leaves the bar at its last value.
  if (percent < 0) return;
  ProgressBar1->setValue(percent);
  // Runs pending window events so the new value is painted before control goes back to the
  // transfer.
  QCoreApplication::processEvents();
}
