#pragma once
// The OPC UA server variable editor (OPC_UA_Server.xml): the rule-editor
// window with the descriptor iiot::OPC_UA_Server_Def().

#include "rules/TFRule_Editor.h"

class TFOPC_UA_Server_Access : public TFRule_Editor {
  Q_OBJECT
 public:
  explicit TFOPC_UA_Server_Access(QWidget* parent = nullptr);
};

extern TFOPC_UA_Server_Access* FOPC_UA_Server_Access;
