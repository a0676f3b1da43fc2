#pragma once
// The SNMP object editor (SNMP_Trap.xml): the rule-editor window with the
// descriptor iiot::SNMP_Trap_Def().

#include "rules/TFRule_Editor.h"

class TFSNMP_Trap_Access : public TFRule_Editor {
  Q_OBJECT
 public:
  explicit TFSNMP_Trap_Access(QWidget* parent = nullptr);
};

extern TFSNMP_Trap_Access* FSNMP_Trap_Access;
