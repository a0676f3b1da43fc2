/*
 * Builds the broadcast distribution table editor window on BACnet_BDT_Def() through the
 * rule-editor base.
 */
#include "fieldbus/TFBACnet_BDT.h"

#include "fieldbus/BACnet_Rules.h"

TFBACnet_BDT* FBACnet_BDT = nullptr;

TFBACnet_BDT::TFBACnet_BDT(QWidget* parent) : TFRule_Editor(fieldbus::BACnet_BDT_Def(), parent) { Build(); }
