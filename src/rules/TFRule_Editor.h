#pragma once
// The one window of every rule editor: the title panel, one grid per table
// (on tabs when there are several), and the buttons OK, Cancel, Delete Row,
// Insert Row, Copy Row and Paste Row. What the window does is the frame's
// (rules::Rule_Editor) for the descriptor it is built with; an editor's own
// window class derives from it, names its descriptor and calls Build() in its
// constructor. (The frame class has no meta-object of its own, so the
// window's class name is the editor's from its first event on.)

#include <QDialog>
#include <string>
#include <vector>

#include "rules/Rule_Frame.h"

class QLabel;
class QPushButton;
class QShowEvent;
class QTabWidget;

namespace plat {
class TGrid;
}

class TFRule_Editor : public QDialog {
 public:
  TFRule_Editor(const rules::Editor_Def& def, QWidget* parent = nullptr);

  // Applies the window's texts from UI_Texts.
  void Set_Lang();

  const rules::Editor_Def& Def() const { return def_; }
  rules::Rule_Editor& Editor() { return editor_; }
  // The grid of table `table` (the first by default), and the active one.
  plat::TGrid* Grid(int table = 0) const { return grids_.at(static_cast<size_t>(table)); }
  int Active_Table() const;

  void Btn_OKClick();

  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;
  QTabWidget* PageControl1 = nullptr;  // only with several tables
  QPushButton* Btn_OK = nullptr;
  QPushButton* Btn_Cancel = nullptr;
  QPushButton* Btn_DelRow = nullptr;
  QPushButton* Btn_InsRow = nullptr;
  QPushButton* Btn_CopyRow = nullptr;
  QPushButton* Btn_PasteRow = nullptr;
  QPushButton* Btn_MoveUp = nullptr;    // with Editor_Def::move_buttons
  QPushButton* Btn_MoveDown = nullptr;
  std::vector<QPushButton*> Extra_Buttons;  // Editor_Def::extra_buttons, in order

 protected:
  // Lays out the window and applies its texts; once, from the constructor of
  // the editor's class.
  void Build();
  void showEvent(QShowEvent* event) override;

 private:
  const rules::Editor_Def& def_;
  std::vector<plat::TGrid*> grids_;
  rules::Rule_Editor editor_;
};
