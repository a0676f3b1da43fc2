/*
 * Asks for a new project name. The constructor lays out the title, name field and buttons;
 * showEvent clears the field on each show made by the program; Btn_OKClick passes the typed name
 * to Create_Project_Folder and accepts only when it returns 0, otherwise it shows the text whose
 * index was returned and stays open.
 */
#include "shell/TFNew_Project.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "platform/Messages.h"
#include "platform/Window_Look.h"
#include "common/UComon.h"
#include "common/ULanguage.h"
#include "common/UProject.h"

TFNew_Project* FNew_Project = nullptr;

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

TFNew_Project::TFNew_Project(QWidget* parent) : QDialog(parent) {
  setObjectName("FNew_Project");
  setModal(true);
  plat::Apply_Window_Look(this, 331, 162);
  const plat::Title_Panel title = plat::Add_Title_Panel(this, SW_Code, "");
  L_SW_Code = title.L_SW_Code;
  L_SW_Desc = title.L_SW_Desc;

  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setGeometry(16, 78, 300, 18);
  E_New_Proj = new QLineEdit(this);
  E_New_Proj->setObjectName("E_New_Proj");
  E_New_Proj->setGeometry(16, 96, 299, 22);
  Btn_OK = new QPushButton(this);
  Btn_OK->setObjectName("Btn_OK");
  Btn_OK->setGeometry(64, 126, 96, 28);
  Btn_Cancel = new QPushButton(this);
  Btn_Cancel->setObjectName("Btn_Cancel");
  Btn_Cancel->setGeometry(172, 126, 96, 28);

  // Enter in the name field acts like OK; neither button is a default button
  // so that Enter never closes the dialog past the checks.
  Btn_OK->setAutoDefault(false);
  Btn_Cancel->setAutoDefault(false);
  // Return in the field runs the same checks as the OK button.
  connect(E_New_Proj, &QLineEdit::returnPressed, this, &TFNew_Project::Btn_OKClick);
  connect(Btn_OK, &QPushButton::clicked, this, &TFNew_Project::Btn_OKClick);
  connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

  Set_Lang();
}

void TFNew_Project::Set_Lang() {
  setWindowTitle(Q(Txt(100)));
  L_SW_Code->setText(Q(SW_Code));
  L_SW_Desc->setText(Q(Txt(101)));
  Label1->setText(Q(Txt(102)));
  Btn_OK->setText(Q(Txt(103)));
  Btn_Cancel->setText(Q(Txt(104)));
  E_New_Proj->setToolTip(Q(Txt(108)));
  Btn_OK->setToolTip(Q(Txt(109)));
  Btn_Cancel->setToolTip(Q(Txt(110)));
}

void TFNew_Project::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Spontaneous shows come from the window system, e.g. restoring a minimized dialog, so they keep
  // what was typed; only shows made by the program reset the field.
  if (!e->spontaneous()) {
    E_New_Proj->clear();
    E_New_Proj->setFocus();
  }
}

void TFNew_Project::Btn_OKClick() {
  // A non-zero result is itself a text index, so the error box shows Txt(err) and the user can
  // correct the name and try again.
  const int err = Create_Project_Folder(E_New_Proj->text().toStdString());
  if (err != 0) {
    plat::Show_Error(Txt(err));
    return;
  }
  accept();
}
