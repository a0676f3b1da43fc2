#pragma once
// The EtherCAT group editor (EtherCAT_Slave_Group.xml): the rule-editor
// window with the descriptor iiot::EtherCAT_Group_Def().

#include "rules/TFRule_Editor.h"

class TFEtherCATSlave_Group : public TFRule_Editor {
  Q_OBJECT
 public:
  explicit TFEtherCATSlave_Group(QWidget* parent = nullptr);
};

extern TFEtherCATSlave_Group* FEtherCATSlave_Group;
