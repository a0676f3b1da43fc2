#pragma once
// Showing a window modally, the one way every subsystem's windows do it.
// Tests replace how windows are shown, so that nothing blocks: the runner
// receives the window and returns its result.

#include <functional>

class QDialog;
class QWidget;

namespace plat {

// Receives the window and returns its result (QDialog::Accepted or Rejected).
using Modal_Runner = std::function<int(QDialog*)>;

// Replaces the runner and returns the previous one; an empty runner restores
// QDialog::exec().
Modal_Runner Set_Modal_Runner(Modal_Runner runner);

// Shows `dialog` modally and returns its result; Rejected for no window.
int Show_Modal(QDialog* dialog);

// Each time `window` is shown (not when it comes back from being minimised),
// `target` takes the keyboard focus, as the window's own show handling ends:
// the keys go to the window's grid or list at once, and Enter never reaches
// the button that was pressed when the window was last closed. Call once,
// from the window's constructor; it lasts as long as the window.
void Focus_When_Shown(QWidget* window, QWidget* target);

}  // namespace plat
