/*
 * Builds the rule-editor window from the OPC UA server descriptor.
 */
#include "iiot/TFOPC_UA_Server_Access.h"

#include "iiot/OPC_UA_Server_Rules.h"

TFOPC_UA_Server_Access* FOPC_UA_Server_Access = nullptr;

TFOPC_UA_Server_Access::TFOPC_UA_Server_Access(QWidget* parent)
    : TFRule_Editor(iiot::OPC_UA_Server_Def(), parent) {
  Build();
}
