#include "shell/TFNew_Project.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "platform/Messages.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"
#include "shell/UProject.h"

TFNew_Project* FNew_Project = nullptr;

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

TFNew_Project::TFNew_Project(QWidget* parent) : QDialog(parent) {
  setObjectName("FNew_Project");
  setFixedSize(331, 162);
  L_SW_Code = new QLabel(this);
  L_SW_Code->setObjectName("L_SW_Code");
  L_SW_Code->setGeometry(8, 4, 315, 28);
  QFont f = L_SW_Code->font();
  f.setPixelSize(22);
  f.setBold(true);
  L_SW_Code->setFont(f);
  L_SW_Code->setStyleSheet("color: gray;");
  L_SW_Code->setText(Q(SW_Code));
  L_SW_Desc = new QLabel(this);
  L_SW_Desc->setObjectName("L_SW_Desc");
  L_SW_Desc->setGeometry(8, 34, 315, 18);

  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setGeometry(16, 64, 300, 18);
  E_New_Proj = new QLineEdit(this);
  E_New_Proj->setObjectName("E_New_Proj");
  E_New_Proj->setGeometry(16, 84, 299, 22);
  Btn_OK = new QPushButton(this);
  Btn_OK->setObjectName("Btn_OK");
  Btn_OK->setGeometry(64, 120, 96, 30);
  Btn_Cancel = new QPushButton(this);
  Btn_Cancel->setObjectName("Btn_Cancel");
  Btn_Cancel->setGeometry(172, 120, 96, 30);

  // Enter in the name field acts like OK; neither button is a default button
  // so that Enter never closes the dialog past the checks.
  Btn_OK->setAutoDefault(false);
  Btn_Cancel->setAutoDefault(false);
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
  if (!e->spontaneous()) {
    E_New_Proj->clear();
    E_New_Proj->setFocus();
  }
}

void TFNew_Project::Btn_OKClick() {
  const int err = Create_Project_Folder(E_New_Proj->text().toStdString());
  if (err != 0) {
    plat::Show_Error(Txt(err));
    return;
  }
  accept();
}
