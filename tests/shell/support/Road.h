#pragma once
// The modal windows of the main window answered as a user on the road from a
// new project to the bank files, and the small typing steps the road tests share.

#include <QDialog>
#include <QLineEdit>
#include <QtTest>
#include <functional>
#include <string>
#include <vector>

#include "devicelink/TFBoot.h"
#include "parameters/TFParGen.h"
#include "platform/Grid.h"
#include "shell/TFNew_Project.h"
#include "Main_Window_Start.h"

namespace testsupport {

// Every window the main window shows modally: the new project named "Line1",
// Set Communication filled by `on_settings` and confirmed with OK, the
// download window closed (the images stay written), any other window shown and
// handed to `on_editor`. `shown` lists their classes in order.
class Road {
 public:
  std::function<void(TFParGen*)> on_settings;
  std::function<int(QDialog*)> on_editor;
  std::vector<std::string> shown;

  Road() {
    previous_ = plat::Set_Modal_Runner([this](QDialog* d) -> int {
      shown.push_back(d->metaObject()->className());
      d->setResult(QDialog::Rejected);
      if (qobject_cast<TFNew_Project*>(d)) return New_Project_Typing("Line1")(d);
      if (auto* p = qobject_cast<TFParGen*>(d)) {
        p->show();
        if (on_settings) on_settings(p);
        return Ok_Result(p, p->Btn_OK);
      }
      if (qobject_cast<TFBoot*>(d)) return int(QDialog::Rejected);
      if (on_editor) {
        d->show();
        const int r = on_editor(d);
        if (!d->isHidden()) d->reject();
        return r;
      }
      return int(QDialog::Rejected);
    });
  }
  ~Road() { plat::Set_Modal_Runner(previous_); }
  Road(const Road&) = delete;
  Road& operator=(const Road&) = delete;

 private:
  plat::Modal_Runner previous_;
};

// Replaces the text of the line edit `w` by typing `text`; false when `w` is
// no line edit.
inline bool Type_Line_Edit(QWidget* w, const std::string& text) {
  auto* e = qobject_cast<QLineEdit*>(w);
  if (!e) return false;
  e->selectAll();
  QTest::keyClicks(e, QString::fromStdString(text));
  return true;
}

// Unticks the check box of data cell (col, row) as a click on it does; true
// when the grid then reads "N".
inline bool Untick_Cell(plat::TGrid* g, int col, int row) {
  g->model()->setData(g->Cell_Index(col, row), Qt::Unchecked, Qt::CheckStateRole);
  return g->Cells(col, row) == "N";
}

}  // namespace testsupport
