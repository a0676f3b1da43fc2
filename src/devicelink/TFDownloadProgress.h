#pragma once

#include <QDialog>
#include <cstdint>
#include <string>

class QLabel;
class QProgressBar;

class TFDownloadProgress : public QDialog {
  Q_OBJECT
 public:
  explicit TFDownloadProgress(QWidget* parent = nullptr);

  // Applies the window's texts from UI_Texts.
  void Set_Lang();

  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;
  // Progress of the download, 0 to 100.
  QProgressBar* ProgressBar1 = nullptr;

  // Work handler of the download's HTTP transfer: with a known content length
  // (greater than 0) and a transfer encoding that is not chunked, sets the bar
  // to 100 * work_count / content_length and lets pending window messages
  // run; otherwise does nothing.
  void HttpWork(const std::string& transfer_encoding, std::int64_t content_length, std::int64_t work_count);
};

extern TFDownloadProgress* FDownloadProgress;
