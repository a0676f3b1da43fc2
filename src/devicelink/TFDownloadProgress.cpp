#include "devicelink/TFDownloadProgress.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <algorithm>
#include <cctype>
#include <QLabel>
#include <QString>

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
  std::string enc = transfer_encoding;
  std::transform(enc.begin(), enc.end(), enc.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (enc.find("chunked") != std::string::npos || content_length <= 0) return;
  const std::int64_t percent = 100 * work_count / content_length;
  ProgressBar1->setValue(static_cast<int>(std::clamp<std::int64_t>(percent, 0, 100)));
  QCoreApplication::processEvents();
}
