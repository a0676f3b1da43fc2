/*
 * Builds and runs the modal window for one OPC UA server's connection entries. The constructor
 * creates the controls, lays them out and applies the texts. Edit sets FormType, fills the
 * controls when modifying, shows the window, and on OK copies Entry() into the server. Each
 * showing runs FormShow, which fills in a blank entry unless the window is modifying. The
 * authorization list drives the row layout through Change_Fields, and the security type decides
 * whether the policy list is enabled through Check_Authorization.
 */
#include "iiot/TFOPC_UA_Add_Server.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>

#include "platform/Messages.h"
#include "platform/Modal_Window.h"
#include "platform/Window_Look.h"
#include "common/UComon.h"
#include "common/ULanguage.h"

TFOPC_UA_Add_Server* FOPC_UA_Add_Server = nullptr;

namespace {

// Pixel sizes: the window's width, the labels' left edge, and the left edge and width of every
// control in a row.
constexpr int Width = 407;
constexpr int Label_Left = 16;
constexpr int Control_Left = 150;
constexpr int Control_Width = 240;

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TFOPC_UA_Add_Server::TFOPC_UA_Add_Server(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FOPC_UA_Add_Server"));
  setModal(true);
  // The first size uses the layout of authorization item 0, before any control exists;
  // Change_Fields resizes the window at the end of the constructor.
  const iiot::Server_Window_Layout first = iiot::Server_Layout(0);
  plat::Apply_Window_Look(this, Width, first.client_height);
  // The title panel's labels are kept so that Set_Lang can write the window's description into
  // L_SW_Desc.
  const plat::Title_Panel title = plat::Add_Title_Panel(this, SW_Code, SW_Desc);
  L_SW_Code = title.L_SW_Code;
  L_SW_Desc = title.L_SW_Desc;
  auto label = [this](const char* name) {
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    return l;
  };
  auto edit = [this](const char* name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    return e;
  };
  auto list = [this](const char* name, const std::vector<std::string>& items) {
    auto* c = new QComboBox(this);
    c->setObjectName(QString::fromLatin1(name));
    for (const std::string& i : items) c->addItem(Q(i));
    return c;
  };
  CB_OPC_UA_Server_Enable = new QCheckBox(this);
  CB_OPC_UA_Server_Enable->setObjectName(QStringLiteral("CB_OPC_UA_Server_Enable"));
  CB_OPC_UA_Server_Enable->setGeometry(Label_Left, iiot::Server_Window_Layout::Enable_Top, 300, 20);
  L_Server_Add = label("L_Server_Add");
  E_Server_Add = edit("E_Server_Add");
  L_Auth = label("L_Auth");
  CB_Auth = list("CB_Auth", iiot::Authorization_Items());
  L_User = label("L_User");
  E_User = edit("E_User");
  L_Pass = label("L_Pass");
  E_Pass = edit("E_Pass");
  E_Pass->setEchoMode(QLineEdit::Password);
  L_Certificate = label("L_Certificate");
  RE_Certificate = new QPlainTextEdit(this);
  RE_Certificate->setObjectName(QStringLiteral("RE_Certificate"));
  L_Priv_Key = label("L_Priv_Key");
  RE_Priv_Key = new QPlainTextEdit(this);
  RE_Priv_Key->setObjectName(QStringLiteral("RE_Priv_Key"));
  // The certificate and key ride through the window unchanged, never shown.
  for (QWidget* w : {static_cast<QWidget*>(L_Certificate), static_cast<QWidget*>(RE_Certificate),
                     static_cast<QWidget*>(L_Priv_Key), static_cast<QWidget*>(RE_Priv_Key)})
    w->hide();
  L_Sec_Type = label("L_Sec_Type");
  CB_Sec_Type = list("CB_Sec_Type", iiot::Security_Type_Items());
  L_Sec_Policy = label("L_Sec_Policy");
  CB_Sec_Policy = list("CB_Sec_Policy", iiot::Security_Policy_Items());
  L_Mnemonic = label("L_Mnemonic");
  E_Mnemonic = edit("E_Mnemonic");
  P_Button = new QWidget(this);
  P_Button->setObjectName(QStringLiteral("P_Button"));
  Btn_OK = new QPushButton(P_Button);
  Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
  // With Width 407, integer halving gives 203, so OK spans x 113 to 193 and Cancel spans 213 to
  // 293, leaving a 20-pixel gap around the middle.
  Btn_OK->setGeometry(Width / 2 - 90, 8, 80, 26);
  Btn_OK->setDefault(true);
  Btn_Cancel = new QPushButton(P_Button);
  Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
  Btn_Cancel->setGeometry(Width / 2 + 10, 8, 80, 26);
  connect(Btn_OK, &QPushButton::clicked, this, &TFOPC_UA_Add_Server::Btn_OKClick);
  connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Any change of the authorization item moves and shows or hides rows; any change of the security
  // type may reset and lock the policy.
  connect(CB_Auth, &QComboBox::currentIndexChanged, this, [this] { Change_Fields(); });
  connect(CB_Sec_Type, &QComboBox::currentIndexChanged, this, [this] { Check_Authorization(); });
  // The address row sits at a fixed top and stays visible; the remaining rows move with the
  // authorization item.
  Place_Row(L_Server_Add, E_Server_Add, iiot::Server_Window_Layout::Address_Top, true);
  // Texts come first, then the layout for the current items, then the policy's enabled state.
  Set_Lang();
  Change_Fields();
  Check_Authorization();
}

void TFOPC_UA_Add_Server::Set_Lang() {
  if (FormType == 2)
    plat::Set_Window_Texts(this, L_SW_Desc, Txt(4402), Txt(4403));
  else
    plat::Set_Window_Texts(this, L_SW_Desc, Txt(4400), Txt(4401));
  CB_OPC_UA_Server_Enable->setText(Q(Txt(4404)));
  CB_OPC_UA_Server_Enable->setToolTip(Q(Txt(4405)));
  // Labels and controls are paired by position, so the two arrays must stay in the same order with
  // nine entries each.
  QLabel* labels[] = {L_Server_Add, L_Auth, L_User, L_Pass, L_Certificate, L_Priv_Key, L_Sec_Type, L_Sec_Policy,
                      L_Mnemonic};
  QWidget* controls[] = {E_Server_Add,   CB_Auth,     E_User,        E_Pass,    RE_Certificate,
                         RE_Priv_Key, CB_Sec_Type, CB_Sec_Policy, E_Mnemonic};
  // Each row takes two consecutive text numbers: for i 0 the label is 4406 and the tooltip 4407,
  // and for i 8 they are 4422 and 4423. The buttons continue at 4424.
  for (int i = 0; i < 9; ++i) {
    labels[i]->setText(Q(Txt(4406 + 2 * i)));
    controls[i]->setToolTip(Q(Txt(4407 + 2 * i)));
  }
  Btn_OK->setText(Q(Txt(4424)));
  Btn_OK->setToolTip(Q(Txt(4425)));
  Btn_Cancel->setText(Q(Txt(4426)));
  Btn_Cancel->setToolTip(Q(Txt(4427)));
}

void TFOPC_UA_Add_Server::Place_Row(QLabel* label, QWidget* control, int top, bool visible) {
  // The label sits 3 pixels below the control's top and is 150 - 16 - 4 = 130 pixels wide, ending
  // 4 pixels before the control.
  label->setGeometry(Label_Left, top + 3, Control_Left - Label_Left - 4, 16);
  control->setGeometry(Control_Left, top, Control_Width, iiot::Server_Window_Layout::Edit_Height);
  label->setVisible(visible);
  control->setVisible(visible);
}

// Authorization, security type and policy are stored as the lists' item indexes, not their texts.
iiot::OPC_UA_Server_Entry TFOPC_UA_Add_Server::Entry() const {
  iiot::OPC_UA_Server_Entry e;
  e.enable = CB_OPC_UA_Server_Enable->isChecked();
  e.address = E_Server_Add->text().toStdString();
  e.auth = CB_Auth->currentIndex();
  e.user = E_User->text().toStdString();
  e.password = E_Pass->text().toStdString();
  e.certificate = RE_Certificate->toPlainText().toStdString();
  e.private_key = RE_Priv_Key->toPlainText().toStdString();
  e.sec_type = CB_Sec_Type->currentIndex();
  e.sec_policy = CB_Sec_Policy->currentIndex();
  e.mnemonic = E_Mnemonic->text().toStdString();
  return e;
}

// Setting the list indexes fires their change handlers when the index differs. The security type
// is set before the policy so that a reset to item 0 by Check_Authorization is overwritten by the
// entry's own policy.
void TFOPC_UA_Add_Server::Set_Entry(const iiot::OPC_UA_Server_Entry& e) {
  CB_OPC_UA_Server_Enable->setChecked(e.enable);
  E_Server_Add->setText(Q(e.address));
  CB_Auth->setCurrentIndex(e.auth);
  E_User->setText(Q(e.user));
  E_Pass->setText(Q(e.password));
  RE_Certificate->setPlainText(Q(e.certificate));
  RE_Priv_Key->setPlainText(Q(e.private_key));
  CB_Sec_Type->setCurrentIndex(e.sec_type);
  CB_Sec_Policy->setCurrentIndex(e.sec_policy);
  E_Mnemonic->setText(Q(e.mnemonic));
}

// Cancel returns false and leaves `server` untouched. For FormType 2 the controls are filled
// before the window shows, so FormShow keeps them.
bool TFOPC_UA_Add_Server::Edit(iiot::TOPC_UA_Server& server, int form_type) {
  FormType = form_type;
  if (form_type == 2) Set_Entry(iiot::Server_Entry(server));
  if (plat::Show_Modal(this) != QDialog::Accepted) return false;
  iiot::Apply_Server_Entry(Entry(), server);
  return true;
}

// FormShow runs before the base handler, so the texts, entries and layout are set before the
// window appears.
void TFOPC_UA_Add_Server::showEvent(QShowEvent* e) {
  FormShow();
  QDialog::showEvent(e);
}

void TFOPC_UA_Add_Server::FormShow() {
  Set_Lang();
  // Any FormType other than 2 starts from a new blank entry on every showing.
  if (FormType != 2) Set_Entry(iiot::New_Server_Entry());
  Change_Fields();
  // The policy shown is the server's, even where the security type leaves
  // it fixed; only a change of the type to "None" sets it back.
  CB_Sec_Policy->setEnabled(iiot::Policy_Enabled(CB_Sec_Type->currentIndex()));
  E_Server_Add->setFocus();
}

// The authorization item selects the tops of the rows and whether the user and password rows show.
// The certificate and key rows are never placed here, so they stay hidden. The window is fixed to
// the layout's height and the button bar is pinned to its bottom.
void TFOPC_UA_Add_Server::Change_Fields() {
  const iiot::Server_Window_Layout l = iiot::Server_Layout(CB_Auth->currentIndex());
  Place_Row(L_Auth, CB_Auth, l.auth_top, true);
  Place_Row(L_User, E_User, l.user_top, l.user_rows);
  Place_Row(L_Pass, E_Pass, l.password_top, l.user_rows);
  Place_Row(L_Sec_Type, CB_Sec_Type, l.sec_type_top, true);
  Place_Row(L_Sec_Policy, CB_Sec_Policy, l.policy_top, true);
  Place_Row(L_Mnemonic, E_Mnemonic, l.mnemonic_top, true);
  plat::Set_Fixed_Client_Size(this, Width, l.client_height);
  P_Button->setGeometry(0, l.client_height - iiot::Server_Window_Layout::Button_Bar_Height, Width,
                        iiot::Server_Window_Layout::Button_Bar_Height);
}

void TFOPC_UA_Add_Server::Check_Authorization() {
  const bool on = iiot::Policy_Enabled(CB_Sec_Type->currentIndex());
  // A security type without a policy forces item 0 before the list is locked.
  if (!on) CB_Sec_Policy->setCurrentIndex(0);
  CB_Sec_Policy->setEnabled(on);
}

// Check_Server_Entry returns 0 when the entries pass, or the number of the text to show as an
// error.
bool TFOPC_UA_Add_Server::Controlla_Dati() {
  const int msg = iiot::Check_Server_Entry(Entry());
  if (msg == 0) return true;
  plat::Show_Message(Txt(msg), plat::Msg_Kind::Error);
  return false;
}

void TFOPC_UA_Add_Server::Btn_OKClick() {
  // On a failed check the window stays open with the entries as they were.
  if (Controlla_Dati()) accept();
}
