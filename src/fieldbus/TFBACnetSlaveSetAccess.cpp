/*
 * Builds the BACnet object editor window on the BACnet_Objects_Def() descriptor through the
 * rule-editor base.
 */
#include "fieldbus/TFBACnetSlaveSetAccess.h"

#include "fieldbus/BACnet_Rules.h"

TFBACnetSlaveSetAccess* FBACnetSlaveSetAccess = nullptr;

TFBACnetSlaveSetAccess::TFBACnetSlaveSetAccess(QWidget* parent)
    : TFRule_Editor(fieldbus::BACnet_Objects_Def(), parent) {
  Build();
}
