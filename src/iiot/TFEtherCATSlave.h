#pragma once
// The EtherCAT process data editor (EtherCAT_Slave.xml): the rule-editor
// window with the descriptor iiot::EtherCAT_Slave_Def(), its Move Up / Move
// Down buttons and the Import IO Link button.

#include "rules/TFRule_Editor.h"

class TFEtherCATSlave : public TFRule_Editor {
  Q_OBJECT
 public:
  explicit TFEtherCATSlave(QWidget* parent = nullptr);
};

extern TFEtherCATSlave* FEtherCATSlave;
