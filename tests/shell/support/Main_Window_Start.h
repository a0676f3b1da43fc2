#pragma once
// The main window started offscreen on a temporary program folder, as the
// window tests of the shell use it.

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "shell/TFArbolyneFirmWare.h"
#include "shell/TFNew_Project.h"
#include "common/UComon.h"
#include "shell/ui/Window_Registry.h"
#include "support/Test_Support.h"

namespace testsupport {

// Starts the main window of `model` with `dir` as its program folder.
inline std::unique_ptr<TFArbolyneFirmWare> Start_Main_Window(const Temp_Dir& dir, int model) {
  Device_Model = model;
  Set_Program_Folder_For_Run(dir.path());
  auto w = std::make_unique<TFArbolyneFirmWare>();
  w->show();
  return w;
}

// Creates the other windows once, as the program does after its main window
// (they read the texts and codes that the main window loads).
inline void Create_Windows_After_Main() {
  Temp_Dir dir;
  auto w = Start_Main_Window(dir, 12);
  Create_Other_Windows();
}

// Runs the new-project dialog as a user typing `name` and pressing OK;
// a dialog left open by an error is then cancelled.
inline Modal_Runner New_Project_Typing(const std::string& name) {
  return [name](QDialog* d) {
    auto* n = qobject_cast<TFNew_Project*>(d);
    if (!n) return int(QDialog::Rejected);
    n->setResult(QDialog::Rejected);
    n->show();
    n->E_New_Proj->setText(QString::fromStdString(name));
    QTest::keyClick(n->E_New_Proj, Qt::Key_Return);
    if (!n->isHidden()) n->reject();
    return n->result();
  };
}

// Clicks `ok` of the shown dialog `d`; a dialog that stays open (a check
// failed) is cancelled. The dialog's result.
inline int Ok_Result(QDialog* d, QPushButton* ok) {
  ok->click();
  if (!d->isHidden()) d->reject();
  return d->result();
}

// `n` bytes of a bank file's text from `offset` as "0A 1B ..." (fewer at its end).
inline std::string Hex_At(const std::string& bytes, size_t offset, size_t n) {
  std::string out;
  char b[4];
  for (size_t i = 0; i < n && offset + i < bytes.size(); ++i) {
    std::snprintf(b, sizeof b, i ? " %02X" : "%02X", static_cast<unsigned char>(bytes[offset + i]));
    out += b;
  }
  return out;
}

// The little-endian 32-bit number at `offset` of a bank file's text.
inline uint32_t U32_At(const std::string& b, size_t offset) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[offset + static_cast<size_t>(i)]);
  return v;
}

}  // namespace testsupport
