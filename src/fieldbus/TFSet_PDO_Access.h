#pragma once
// The CANopen PDO editor (PDO_CANopen.xml): the rule-editor window
// with the descriptor fieldbus::PDO_Def().

#include "rules/TFRule_Editor.h"

class TFSet_PDO_Access : public TFRule_Editor {
  Q_OBJECT
 public:
  explicit TFSet_PDO_Access(QWidget* parent = nullptr);
};

extern TFSet_PDO_Access* FSet_PDO_Access;
