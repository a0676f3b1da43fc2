#pragma once
// The older NMEA 0183 sentence editor over the same file (sentence, index,
// channel and description only): the rule-editor window with the descriptor
// iiot::NMEA_0183_Old_Def(). Created at start and kept in the language
// change; no command of the main window opens it.

#include "rules/TFRule_Editor.h"

class TFNMEA_0183_Set_Access : public TFRule_Editor {
  Q_OBJECT
 public:
  explicit TFNMEA_0183_Set_Access(QWidget* parent = nullptr);
};

extern TFNMEA_0183_Set_Access* FNMEA_0183_Set_Access;
