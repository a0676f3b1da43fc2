#pragma once
// The BACnet broadcast distribution table editor (BACnet_BDT.xml): the
// rule-editor window with the descriptor fieldbus::BACnet_BDT_Def().

#include "rules/TFRule_Editor.h"

class TFBACnet_BDT : public TFRule_Editor {
  Q_OBJECT
 public:
  explicit TFBACnet_BDT(QWidget* parent = nullptr);
};

extern TFBACnet_BDT* FBACnet_BDT;
