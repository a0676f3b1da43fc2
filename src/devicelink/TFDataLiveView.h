#pragma once

#include <QDialog>
#include <string>

class QLabel;

class TFDataLiveView : public QDialog {
  Q_OBJECT
 public:
  explicit TFDataLiveView(QWidget* parent = nullptr);

  // Applies the window's texts from UI_Texts.
  void Set_Lang();

  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;
  // Dotted IPv4 address of the gateway the view talks to.
  std::string IP_Address_Device;
};

extern TFDataLiveView* FDataLiveView;
