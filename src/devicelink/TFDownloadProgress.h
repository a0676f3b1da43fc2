#pragma once

#include <QDialog>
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
};

extern TFDownloadProgress* FDownloadProgress;
