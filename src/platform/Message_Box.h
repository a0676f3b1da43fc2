#pragma once
// Message boxes on screen: makes every plat::Show_Message and Ask_Question
// open a QMessageBox (icon, caption, buttons) and wait for the user's answer.
// The program calls it once after creating its QApplication; without it the
// messages go to the error output (see platform/Messages.h).

namespace plat {

void Use_Message_Boxes();

}  // namespace plat
