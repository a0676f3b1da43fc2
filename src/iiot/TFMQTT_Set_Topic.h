#pragma once

#include <QDialog>
#include <string>

class QLabel;

class TFMQTT_Set_Topic : public QDialog {
  Q_OBJECT
 public:
  explicit TFMQTT_Set_Topic(QWidget* parent = nullptr);

  // Applies the window's texts from UI_Texts.
  void Set_Lang();

  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;

};

extern TFMQTT_Set_Topic* FMQTT_Set_Topic;
