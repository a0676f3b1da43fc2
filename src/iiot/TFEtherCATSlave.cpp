/*
 * Builds the EtherCAT process data editor window from the descriptor iiot::EtherCAT_Slave_Def().
 */
#include "iiot/TFEtherCATSlave.h"

#include "iiot/EtherCAT_Rules.h"

TFEtherCATSlave* FEtherCATSlave = nullptr;

TFEtherCATSlave::TFEtherCATSlave(QWidget* parent) : TFRule_Editor(iiot::EtherCAT_Slave_Def(), parent) { Build(); }
