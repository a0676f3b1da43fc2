#pragma once
// The BACnet object editor (BACnet_Slave_SetAccess.xml): the rule-editor
// window with the descriptor fieldbus::BACnet_Objects_Def().

#include "rules/TFRule_Editor.h"

class TFBACnetSlaveSetAccess : public TFRule_Editor {
  Q_OBJECT
 public:
  explicit TFBACnetSlaveSetAccess(QWidget* parent = nullptr);
};

extern TFBACnetSlaveSetAccess* FBACnetSlaveSetAccess;
