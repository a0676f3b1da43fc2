#pragma once
// The NMEA 0183 sentence editor (NMEA_0183_Set_Access.xml): the rule-editor
// window with the descriptor iiot::NMEA_0183_Def(); its table is `ASG`.

#include "rules/TFRule_Editor.h"

class TFNMEA_0183_Set_Access2 : public TFRule_Editor {
  Q_OBJECT
 public:
  explicit TFNMEA_0183_Set_Access2(QWidget* parent = nullptr);
};

extern TFNMEA_0183_Set_Access2* FNMEA_0183_Set_Access2;
