/*
 * Builds the rule-editor window from the SNMP trap descriptor at construction.
 */
#include "iiot/TFSNMP_Trap_Access.h"

#include "iiot/SNMP_Rules.h"

TFSNMP_Trap_Access* FSNMP_Trap_Access = nullptr;

TFSNMP_Trap_Access::TFSNMP_Trap_Access(QWidget* parent) : TFRule_Editor(iiot::SNMP_Trap_Def(), parent) { Build(); }
