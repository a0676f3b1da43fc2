/*
 * Asks how many variables a scan should find at least and at most. Ask shows the dialog modally.
 * OK runs CheckNumVars, which passes both texts to Check_Scan_Limits: 0 accepts the entries, and
 * any other value is a text id shown as an error while the dialog stays open. After acceptance,
 * Scan_Limit_Value converts each text with 3 and 6 as fallbacks. Nothing resets the edits, so each
 * showing starts from the previous entries.
 */
#include "iiot/TFOPC_UA_Scan_Server_Min_Max_Vars.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include "iiot/OPC_UA_Scan.h"
#include "platform/Messages.h"
#include "platform/Modal_Window.h"
#include "platform/Window_Look.h"
#include "common/UComon.h"
#include "common/ULanguage.h"

// The program-wide instance pointer, null until an instance is assigned to it.
TFOPC_UA_Scan_Server_Min_Max_Vars* FOPC_UA_Scan_Server_Min_Max_Vars = nullptr;

namespace {

constexpr int Width = 465;
constexpr int Height = 216;

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TFOPC_UA_Scan_Server_Min_Max_Vars::TFOPC_UA_Scan_Server_Min_Max_Vars(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FOPC_UA_Scan_Server_Min_Max_Vars"));
  setModal(true);
  plat::Apply_Window_Look(this, Width, Height);
  const plat::Title_Panel title = plat::Add_Title_Panel(this, SW_Code, SW_Desc);
  L_SW_Code = title.L_SW_Code;
  L_SW_Desc = title.L_SW_Desc;
  // Each row places a label at x 16 and its edit at x 330. The label is lowered 3 px to line up
  // with the text in the edit.
  auto row = [this](const char* label_name, const char* edit_name, int top, QLabel*& label, QLineEdit*& edit) {
    label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(label_name));
    label->setGeometry(16, top + 3, 300, 16);
    edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(edit_name));
    edit->setGeometry(330, top, 110, 22);
  };
  row("LMinVars", "EMinVars", 90, LMinVars, EMinVars);
  row("LMaxVars", "EMaxVars", 122, LMaxVars, EMaxVars);
  // The first entries match the fallbacks Ask uses.
  EMinVars->setText(QStringLiteral("3"));
  EMaxVars->setText(QStringLiteral("6"));
  Btn_OK = new QPushButton(this);
  Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
  Btn_OK->setGeometry(Width / 2 - 100, Height - 38, 90, 28);
  // As the default button, OK is pressed by Enter and so passes through the check.
  Btn_OK->setDefault(true);
  Btn_Cancel = new QPushButton(this);
  Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
  Btn_Cancel->setGeometry(Width / 2 + 10, Height - 38, 90, 28);
  connect(Btn_OK, &QPushButton::clicked, this, &TFOPC_UA_Scan_Server_Min_Max_Vars::Btn_OKClick);
  connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
  Set_Lang();
}

void TFOPC_UA_Scan_Server_Min_Max_Vars::Set_Lang() {
  plat::Set_Window_Texts(this, L_SW_Desc, Txt(4600), Txt(4601));
  Btn_OK->setText(Q(Txt(4602)));
  Btn_Cancel->setText(Q(Txt(4603)));
  Btn_OK->setToolTip(Q(Txt(4604)));
  Btn_Cancel->setToolTip(Q(Txt(4605)));
  LMinVars->setText(Q(Txt(4606)));
  EMinVars->setToolTip(Q(Txt(4607)));
  LMaxVars->setText(Q(Txt(4608)));
  EMaxVars->setToolTip(Q(Txt(4609)));
}

// Returns true when Check_Scan_Limits gives 0; otherwise it shows that message and returns false.
bool TFOPC_UA_Scan_Server_Min_Max_Vars::CheckNumVars() {
  const int msg = iiot::Check_Scan_Limits(EMinVars->text().toStdString(), EMaxVars->text().toStdString());
  if (msg == 0) return true;
  plat::Show_Error(Txt(msg));
  return false;
}

void TFOPC_UA_Scan_Server_Min_Max_Vars::Btn_OKClick() {
  if (CheckNumVars()) accept();
}

// Cancel leaves min and max untouched.
bool TFOPC_UA_Scan_Server_Min_Max_Vars::Ask(int& min, int& max) {
  if (plat::Show_Modal(this) != QDialog::Accepted) return false;
  min = iiot::Scan_Limit_Value(EMinVars->text().toStdString(), 3);
  max = iiot::Scan_Limit_Value(EMaxVars->text().toStdString(), 6);
  return true;
}
