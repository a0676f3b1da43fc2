/*
 * Builds the EtherCAT group editor window from the descriptor iiot::EtherCAT_Group_Def(), with its
 * global pointer starting null.
 */
#include "iiot/TFEtherCATSlave_Group.h"

#include "iiot/EtherCAT_Rules.h"

TFEtherCATSlave_Group* FEtherCATSlave_Group = nullptr;

TFEtherCATSlave_Group::TFEtherCATSlave_Group(QWidget* parent)
    : TFRule_Editor(iiot::EtherCAT_Group_Def(), parent) {
  Build();
}
