/*
 * Builds and runs the firmware-update dialog in one of two forms chosen by Form_Type: over
 * Ethernet (four octet edits, an optional device search, and a ping before anything else) or by
 * serial line (a port list). The constructor creates every panel once. Each show that the program
 * asks for runs FormShow, which reapplies the texts, lays out only the current form's panels and
 * restores the saved address, update choice and Read Back. An update click sets busy_, which
 * disables the controls and blocks reject. It then pings, writes the job file and runs the
 * external updater while the dialog waits, and clears busy_ before returning on every path.
 */
#include "devicelink/TFBoot.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include "devicelink/TFBootSearchDevices.h"
#include "devicelink/UGateway_Ping.h"
#include "devicelink/UUpdate_Job.h"
#include "platform/Messages.h"
#include "platform/Modal_Window.h"
#include "platform/Process.h"
#include "platform/Window_Look.h"
#include "platform/Xml_File.h"
#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/UDevice_Models.h"
#include "common/ULanguage.h"

// Process-wide instance of the dialog; it stays null until some other code assigns it.
TFBoot* FBoot = nullptr;

namespace {

// Fixed client width. The dialog's height is the sum of the panel heights that Layout_Panels
// places: 69+49+72+40 = 230 for the Ethernet form and 69+51+72+40 = 232 for the serial form.
constexpr int Client_Width = 449;
constexpr int Title_Height = 69;
constexpr int IP_Height = 49;
constexpr int Options_Height = 72;
constexpr int Serial_Height = 51;
constexpr int Button_Height = 40;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Texts of the window (UI_Texts numbers). The serial port's label and hints
// have one set for model 1 (also used by the models without a serial update)
// and one for model 2.
enum Boot_Text : int {
  Txt_Caption_Serial = 1400,
  Txt_Desc_Serial = 1401,
  Txt_Caption_Ethernet = 1402,
  Txt_Desc_Ethernet = 1403,
  Txt_IP_Address = 1404,
  Txt_Search = 1405,
  Txt_Update_Option = 1406,
  Txt_COM_Port_First = 1407,
  Txt_COM_Port_Second = 1408,
  Txt_Read_Back = 1409,
  Txt_COM_List = 1410,
  Txt_Update = 1411,
  Txt_Cancel = 1412,
  Txt_Options_First = 1415,   // the three items of the update choice
  Txt_Hint_IP_First = 1418,   // the four octets
  Txt_Hint_Search = 1422,
  Txt_Hint_Update_Options = 1423,
  Txt_Hint_Read_Back = 1424,
  Txt_Hint_COM_Port_First = 1425,
  Txt_Hint_COM_Port_Second = 1426,
  Txt_Hint_COM_List_First = 1427,
  Txt_Hint_COM_List_Second = 1428,
  Txt_Hint_Update = 1429,
  Txt_Hint_Cancel = 1430,
  Txt_Hint_Options_First = 1431,  // hints of the three items
};

// Applies a text of the table unless it is blank (the control then keeps its
// English caption).
template <typename W>
void Apply_Text(W* w, int n) {
  const std::string& t = Txt(n);
  if (!Trim(t).empty()) w->setText(Q(t));
}
void Apply_Hint(QWidget* w, int n) {
  const std::string& t = Txt(n);
  if (!Trim(t).empty()) w->setToolTip(Q(t));
}

// Serial ports of the machine (device files), for the serial form.
QStringList Serial_Ports() {
  // Serial devices are character special files under /dev. Without QDir::System, entryList would
  // skip them.
  QDir dev(QStringLiteral("/dev"));
  QStringList names = dev.entryList({QStringLiteral("ttyS*"), QStringLiteral("ttyUSB*"), QStringLiteral("ttyACM*")},
                                    QDir::System | QDir::Files, QDir::Name);
  QStringList out;
  // Turns each bare name into a full device path, e.g. "ttyUSB0" becomes "/dev/ttyUSB0". The list
  // is sorted by name as text, so "ttyS10" comes before "ttyS2".
  for (const QString& n : names) out << QStringLiteral("/dev/") + n;
  return out;
}

}  // namespace

TFBoot::TFBoot(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FBoot"));
  setModal(true);
  // The first size assumes the Ethernet form. Layout_Panels sets the size again for whichever form
  // is current.
  plat::Apply_Window_Look(this, Client_Width, Title_Height + IP_Height + Options_Height + Button_Height);
  const plat::Title_Panel title = plat::Add_Title_Panel(this, SW_Code, SW_Desc, Title_Height);
  P_Title = title.P_Title;
  L_SW_Code = title.L_SW_Code;
  L_SW_Desc = title.L_SW_Desc;

  P_IP_Address = new QWidget(this);
  P_IP_Address->setObjectName(QStringLiteral("P_IP_Address"));
  L_IP_Address = new QLabel(QStringLiteral("IP Address"), P_IP_Address);
  L_IP_Address->setGeometry(12, 16, 90, 18);
  QLineEdit** edits[] = {&E_IP1, &E_IP2, &E_IP3, &E_IP4};
  // Places the four octet edits 52 px apart at x = 104, 156, 208 and 260, with the dots between
  // them at x = 146, 198 and 250. Each edit starts at "0".
  for (int i = 0; i < 4; ++i) {
    QLineEdit* e = new QLineEdit(QStringLiteral("0"), P_IP_Address);
    e->setObjectName(QStringLiteral("E_IP%1").arg(i + 1));
    e->setGeometry(104 + i * 52, 13, 40, 22);
    e->setAlignment(Qt::AlignCenter);
    // Routes the edit's key presses through eventFilter so that a typed "." can jump to the next
    // octet.
    e->installEventFilter(this);
    *edits[i] = e;
    if (i < 3) {
      QLabel* dot = new QLabel(QStringLiteral("."), P_IP_Address);
      dot->setGeometry(146 + i * 52, 16, 8, 18);
    }
  }
  Btn_SearchDev = new QPushButton(QStringLiteral("Search"), P_IP_Address);
  Btn_SearchDev->setObjectName(QStringLiteral("Btn_SearchDev"));
  Btn_SearchDev->setGeometry(322, 11, 110, 26);
  connect(Btn_SearchDev, &QPushButton::clicked, this, [this] { Btn_SearchDevClick(); });

  P_Options = new QWidget(this);
  P_Options->setObjectName(QStringLiteral("P_Options"));
  L_Update_Option = new QLabel(QStringLiteral("Update"), P_Options);
  L_Update_Option->setGeometry(12, 12, 90, 18);
  CB_Update_Options = new QComboBox(P_Options);
  CB_Update_Options->setObjectName(QStringLiteral("CB_Update_Options"));
  CB_Update_Options->setGeometry(104, 9, 220, 24);
  CB_Update_Option_Read_Back = new QCheckBox(QStringLiteral("Read Back"), P_Options);
  CB_Update_Option_Read_Back->setObjectName(QStringLiteral("CB_Update_Option_Read_Back"));
  CB_Update_Option_Read_Back->setGeometry(104, 40, 220, 22);
  // Read Back starts checked. FormShow then overwrites it with the saved Read_Back value on every
  // show.
  CB_Update_Option_Read_Back->setChecked(true);

  P_Serial = new QWidget(this);
  P_Serial->setObjectName(QStringLiteral("P_Serial"));
  L_COM_Port = new QLabel(QStringLiteral("Serial Port"), P_Serial);
  L_COM_Port->setGeometry(12, 16, 90, 18);
  CB_COM_Port = new QComboBox(P_Serial);
  CB_COM_Port->setObjectName(QStringLiteral("CB_COM_Port"));
  CB_COM_Port->setGeometry(104, 13, 180, 24);
  Btn_COM_List = new QPushButton(QStringLiteral("Refresh"), P_Serial);
  Btn_COM_List->setObjectName(QStringLiteral("Btn_COM_List"));
  Btn_COM_List->setGeometry(292, 12, 110, 26);
  connect(Btn_COM_List, &QPushButton::clicked, this, [this] { Btn_COM_ListClick(); });

  P_Button = new QWidget(this);
  P_Button->setObjectName(QStringLiteral("P_Button"));
  Btn_Update = new QPushButton(QStringLiteral("Execute Update Firmware"), P_Button);
  Btn_Update->setObjectName(QStringLiteral("Btn_Update"));
  // Places the button at x = 449 - 330 = 119, which leaves it 200 px wide and 10 px to the left of
  // Cancel at x = 329.
  Btn_Update->setGeometry(Client_Width - 330, 7, 200, 26);
  // Auto-default is turned off on both buttons, so Enter pressed in an octet edit does not start
  // an update or cancel the dialog.
  Btn_Update->setAutoDefault(false);
  connect(Btn_Update, &QPushButton::clicked, this, [this] { Btn_UpdateClick(); });
  Btn_Cancel = new QPushButton(QStringLiteral("Cancel"), P_Button);
  Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
  Btn_Cancel->setGeometry(Client_Width - 120, 7, 110, 26);
  Btn_Cancel->setAutoDefault(false);
  connect(Btn_Cancel, &QPushButton::clicked, this, [this] { reject(); });

  // Default pinger. Tests may replace it before the dialog is shown, because Send_Ping reads it on
  // each call.
  Pinger = plat::Icmp_Echo;
  Refill_Options(0);
  Set_Lang();
  Layout_Panels();
}

// Rebuilds the three update choices. A choice whose table text is blank falls back to its English
// name, and an item gets a tooltip only when its hint text is not blank.
void TFBoot::Refill_Options(int index) {
  CB_Update_Options->clear();
  const char* english[] = {"Firmware + Configuration", "Firmware", "Configuration"};
  for (int i = 0; i < 3; ++i) {
    const std::string& t = Txt(Txt_Options_First + i);
    CB_Update_Options->addItem(Q(Trim(t).empty() ? std::string(english[i]) : t));
    const std::string& hint = Txt(Txt_Hint_Options_First + i);
    if (!Trim(hint).empty()) CB_Update_Options->setItemData(i, Q(hint), Qt::ToolTipRole);
  }
  // Any index outside 0..2 selects the first choice, e.g. -1 or 5 both give 0.
  CB_Update_Options->setCurrentIndex(index >= 0 && index < 3 ? index : 0);
}

void TFBoot::Set_Lang() {
  // Form_Type 1 takes the Ethernet caption and description; any other value takes the serial ones.
  const bool ethernet = Form_Type == 1;
  plat::Set_Window_Texts(this, L_SW_Desc, Txt(ethernet ? Txt_Caption_Ethernet : Txt_Caption_Serial),
                         Txt(ethernet ? Txt_Desc_Ethernet : Txt_Desc_Serial));
  Apply_Text(L_IP_Address, Txt_IP_Address);
  QLineEdit* octets[] = {E_IP1, E_IP2, E_IP3, E_IP4};
  for (int i = 0; i < 4; ++i) Apply_Hint(octets[i], Txt_Hint_IP_First + i);
  Apply_Text(Btn_SearchDev, Txt_Search);
  Apply_Hint(Btn_SearchDev, Txt_Hint_Search);
  Apply_Text(L_Update_Option, Txt_Update_Option);
  Apply_Hint(CB_Update_Options, Txt_Hint_Update_Options);
  Apply_Text(CB_Update_Option_Read_Back, Txt_Read_Back);
  Apply_Hint(CB_Update_Option_Read_Back, Txt_Hint_Read_Back);
  Apply_Text(Btn_COM_List, Txt_COM_List);
  Apply_Text(Btn_Update, Txt_Update);
  Apply_Hint(Btn_Update, Txt_Hint_Update);
  Apply_Text(Btn_Cancel, Txt_Cancel);
  Apply_Hint(Btn_Cancel, Txt_Hint_Cancel);
  // The list is rebuilt with its first item chosen; FormShow restores the choice.
  Refill_Options(0);
  // The model's traits decide which of the two label and hint sets the serial panel uses.
  const bool second = Traits_Of(Device_Model).update.second_serial_texts;
  Apply_Text(L_COM_Port, second ? Txt_COM_Port_Second : Txt_COM_Port_First);
  Apply_Hint(CB_COM_Port, second ? Txt_Hint_COM_Port_Second : Txt_Hint_COM_Port_First);
  Apply_Hint(Btn_COM_List, second ? Txt_Hint_COM_List_Second : Txt_Hint_COM_List_First);
}

// Hides all three content panels, then shows and stacks only those of the current form under the
// title. The button panel goes last, and the client height follows from where the stack ends.
void TFBoot::Layout_Panels() {
  const int top = Title_Height;
  int y = top;
  // Each call puts a panel at the running y and advances y by the panel's height, so the order of
  // the calls is the order on screen.
  auto place = [&](QWidget* p, int h) {
    p->setGeometry(0, y, Client_Width, h);
    p->show();
    y += h;
  };
  P_IP_Address->hide();
  P_Options->hide();
  P_Serial->hide();
  if (Form_Type == 1) {
    place(P_IP_Address, IP_Height);
    place(P_Options, Options_Height);
  } else {
    place(P_Serial, Serial_Height);
    place(P_Options, Options_Height);
  }
  P_Button->setGeometry(0, y, Client_Width, Button_Height);
  plat::Set_Fixed_Client_Size(this, Client_Width, y + Button_Height);
  // The tab order covers only the controls of the form that is shown. Both chains then continue
  // through the options, Read Back, Update and Cancel.
  if (Form_Type == 1) {
    setTabOrder(E_IP1, E_IP2);
    setTabOrder(E_IP2, E_IP3);
    setTabOrder(E_IP3, E_IP4);
    setTabOrder(E_IP4, Btn_SearchDev);
    setTabOrder(Btn_SearchDev, CB_Update_Options);
  } else {
    setTabOrder(CB_COM_Port, Btn_COM_List);
    setTabOrder(Btn_COM_List, CB_Update_Options);
  }
  setTabOrder(CB_Update_Options, CB_Update_Option_Read_Back);
  setTabOrder(CB_Update_Option_Read_Back, Btn_Update);
  setTabOrder(Btn_Update, Btn_Cancel);
}

void TFBoot::FormShow() {
  // The search button appears only for models with a protocol choice. FormShow runs on every show,
  // so a change of Device_Model takes effect the next time the dialog opens.
  Btn_SearchDev->setHidden(!Is_Protocol_Choice_Model(Device_Model));
  // Set_Lang resets the update choice to the first item. The saved index has to be applied after
  // it, as happens further down.
  Set_Lang();
  L_SW_Code->setText(Q(SW_Code));
  Layout_Panels();
  if (Form_Type == 1) {
    std::string p1, p2, p3, p4;
    // The octet edits are overwritten only when a saved address exists and splits into four parts;
    // otherwise they keep whatever they showed before.
    if (!Last_IP_Address.empty() && Split_IP_Address(Last_IP_Address, p1, p2, p3, p4)) {
      E_IP1->setText(Q(p1));
      E_IP2->setText(Q(p2));
      E_IP3->setText(Q(p3));
      E_IP4->setText(Q(p4));
    }
  }
  CB_Update_Options->setCurrentIndex(Update_Option_Index >= 0 && Update_Option_Index < 3 ? Update_Option_Index : 0);
  CB_Update_Option_Read_Back->setChecked(Read_Back);
  if (Form_Type == 1) {
    E_IP1->setFocus();
  } else {
    // On the serial form the port list is reread from /dev on every show, and the first port is
    // preselected when any is found.
    Btn_COM_ListClick();
    CB_COM_Port->setFocus();
  }
}

void TFBoot::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Spontaneous shows, such as a restore by the window system, skip FormShow, so the edits the
  // user has typed are kept.
  if (!e->spontaneous()) FormShow();
}

bool TFBoot::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->text() == QStringLiteral(".")) {
      // "." is never typed into an octet: it moves on to the next one.
      if (o == E_IP1) E_IP2->setFocus();
      else if (o == E_IP2) E_IP3->setFocus();
      else if (o == E_IP3) E_IP4->setFocus();
      // The "." press is consumed in any of the four octet edits. In the fourth one no focus move
      // follows, so the dot is simply dropped. Other keys and other objects go to the base filter.
      return o == E_IP1 || o == E_IP2 || o == E_IP3 || o == E_IP4;
    }
  }
  return QDialog::eventFilter(o, e);
}

void TFBoot::reject() {
  // No closing while a ping or the updater runs.
  if (busy_) return;
  // Escape, Cancel and the close button all arrive here, so while busy_ is set the dialog cannot
  // be dismissed.
  QDialog::reject();
}

std::string TFBoot::Typed_Address() const {
  // Joins the edits exactly as typed, with no trimming and no check; Btn_UpdateClick checks the
  // result.
  return E_IP1->text().toStdString() + "." + E_IP2->text().toStdString() + "." + E_IP3->text().toStdString() + "." +
         E_IP4->text().toStdString();
}

void TFBoot::Set_Busy(bool busy) {
  // Disabling P_IP_Address also disables the octet edits and the search button inside it. Cancel
  // is disabled as well, matching the guard in reject.
  busy_ = busy;
  // The address and the options stay as they were pinged until the job is written.
  P_IP_Address->setEnabled(!busy);
  P_Options->setEnabled(!busy);
  P_Serial->setEnabled(!busy);
  Btn_Update->setEnabled(!busy);
  Btn_SearchDev->setEnabled(!busy);
  Btn_Cancel->setEnabled(!busy);
}

bool TFBoot::Send_Ping() {
  Ping_Settings settings = Update_Ping_Settings();
  // Test hooks override the time bound and the clock of the update ping settings.
  settings.total_ms = Ping_Total_Ms;
  settings.clock = Ping_Clock;
  // The callback pumps the event loop while the ping waits, so the window repaints. busy_ keeps
  // the update and search handlers from running again in the meantime.
  const Ping_Outcome o = Ping_Gateway(Typed_Address(), Pinger, settings, [] { QApplication::processEvents(); });
  ping_res = o.ping_res;
  // Keeps the reason the ping could not run at all, if any. Btn_UpdateClick appends it to the
  // error text.
  ping_cause = plat::No_Socket_Line(o);
  return o.ok;
}

bool TFBoot::Write_Job() {
  Update_Job_Settings s;
  s.model = Device_Model;
  s.ip_address = Typed_Address();
  // The stored choice is the combo's row: 0 firmware and configuration, 1 firmware, 2
  // configuration, in the order Refill_Options adds them.
  s.update_choice = CB_Update_Options->currentIndex();
  s.read_back = CB_Update_Option_Read_Back->isChecked();
  s.bacnet_type = BACnetType;
  s.master_folder = Master_Folder;
  s.project_path = Project_Path;
  if (Is_Protocol_Choice_Model(Device_Model)) {
    // The project as the build takes it: the images it names are the build's.
    const Project_Verdict verdict = Judge_Active_Project(Device_Model);
    std::string error;
    const bool ok = Is_IO_Hub(Device_Model)
                        ? Read_Configuration_HUB(verdict, Device_Model, s.device_variant, s.slave_protocol,
                                                 s.iiot_protocol, &error)
                        : Read_Configuration_52X(verdict, Device_Model, s.device_variant, s.slave_protocol,
                                                 s.iiot_protocol, &error);
    // A configuration that cannot be read stops the job here, so no job file is left behind for
    // the updater to run with.
    if (!ok) {
      // The build's words, then what was not done.
      plat::Show_Error(error + " No update job was written.");
      return false;
    }
  }
  std::string error;
  if (!Write_Update_Job(Update_Job_File(), s, &error)) {
    plat::Show_Error("Error! The update job file \"" + Update_Job_File() + "\" cannot be written: " + error);
    return false;
  }
  return true;
}

void TFBoot::Run_Updater(const std::string& program, const std::vector<std::string>& args) {
  // Blocks until the program ends or Updater_Timeout_Ms elapses, starting the program with
  // Program_Folder as its working folder.
  const plat::Run_Result r = plat::Run_And_Wait(program, args, Program_Folder, Updater_Timeout_Ms);
  if (r.status == plat::Run_Status::Not_Started) {
    plat::Show_Error("Error! The update program \"" + program + "\" could not be started: " + r.reason);
  } else if (r.status == plat::Run_Status::Timed_Out) {
    // With the default bound of 150000 ms, the message says 150 s.
    plat::Show_Message("The update program \"" + program + "\" has not ended after " +
                           std::to_string(Updater_Timeout_Ms / 1000) +
                           " s. It keeps running; wait for it to end before updating again.",
                       plat::Msg_Kind::Warning);
  }
}

void TFBoot::Btn_UpdateClick() {
  // A second click that arrives through the event pumping of a running ping or updater is ignored.
  if (busy_) return;
  Set_Busy(true);
  if (Form_Type == 1) {
    // Each octet as typed must be one to three digits worth 0..255.
    if (!plat::Is_Dotted_IPv4(Typed_Address())) {
      // A malformed address gets the same text as a failed ping, and busy_ is cleared before the
      // early return.
      plat::Show_Error(Txt(1437));
      Set_Busy(false);
      return;
    }
    if (Send_Ping()) {
      // The address, choice and Read Back are saved only after a successful ping, so the next
      // FormShow offers the address that answered.
      Last_IP_Address = Typed_Address();
      Update_Option_Index = CB_Update_Options->currentIndex();
      Read_Back = CB_Update_Option_Read_Back->isChecked();
      if (Write_Job()) Run_Updater(Updater_Program(Device_Model), {});
    } else if (ping_res == 2) {
      plat::Show_Message(Txt(1436), plat::Msg_Kind::Warning);
    } else if (!ping_cause.empty()) {
      // The address may be right: the ping never left this computer.
      plat::Show_Error(Txt(1437) + ping_cause);
    } else {
      plat::Show_Error(Txt(1437));
    }
  } else if (Form_Type == 0) {
    // The serial form saves the choice and Read Back on every click, before it checks whether it
    // can run anything.
    Update_Option_Index = CB_Update_Options->currentIndex();
    Read_Back = CB_Update_Option_Read_Back->isChecked();
    // Runs only for models whose traits have a serial updater, and only when a port is listed:
    // currentIndex is -1 when the port list is empty.
    if (Traits_Of(Device_Model).update.serial_updater && CB_COM_Port->currentIndex() >= 0) {
      std::vector<std::string> args = {CB_COM_Port->currentText().toStdString()};
      const std::string tokens = Update_Options("");
      size_t start = 0;
      // Splits the option string at spaces. Every shown choice ends each token with a space, so
      // each find succeeds. For example, "FW FR PW PR " gives four arguments after the port.
      while (start < tokens.size()) {
        const size_t end = tokens.find(' ', start);
        args.push_back(tokens.substr(start, end - start));
        start = end + 1;
      }
      // Fixed image and output paths follow the option tokens. The full argument list is the port,
      // the tokens, the image and then the project's bin folder.
      args.push_back(Master_Folder + "/sfw52775.sim");
      args.push_back(Project_Path + "/bin/");
      Run_Updater(Program_Folder + "/Ser_52775_Update.exe", args);
    }
  }
  Set_Busy(false);
}

// Builds four tokens: a firmware action, its read-back flag, a configuration action and its
// read-back flag. "NO" marks each part that is skipped. For example, Firmware with Read Back off
// gives "FW NO NO NO ". A row outside 0..2 adds nothing.
std::string TFBoot::Update_Options(const std::string& text) const {
  const bool rb = CB_Update_Option_Read_Back->isChecked();
  std::string out = text;
  switch (CB_Update_Options->currentIndex()) {
    case ucFirmware_Configuration:
      out += "FW ";
      out += rb ? "FR " : "NO ";
      out += "PW ";
      out += rb ? "PR " : "NO ";
      break;
    case ucFirmware:
      out += "FW ";
      out += rb ? "FR " : "NO ";
      out += "NO NO ";
      break;
    case ucConfiguration:
      out += "NO NO PW ";
      out += rb ? "PR " : "NO ";
      break;
    default:
      break;
  }
  return out;
}

void TFBoot::Btn_COM_ListClick() {
  CB_COM_Port->clear();
  CB_COM_Port->addItems(Serial_Ports());
  // The first port is preselected so that currentIndex is valid for Btn_UpdateClick whenever any
  // port exists.
  if (CB_COM_Port->count() > 0) CB_COM_Port->setCurrentIndex(0);
}

void TFBoot::Btn_SearchDevClick() {
  // Does nothing while busy or when the search window has not been created.
  if (busy_ || !FBootSearchDevices) return;
  Set_Busy(true);
  // The test hook, when set, replaces the usual modal run. busy_ stays set while the search window
  // is open, so Cancel and Update stay disabled.
  const int result = Run_Search_Modal ? Run_Search_Modal(FBootSearchDevices) : plat::Show_Modal(FBootSearchDevices);
  Set_Busy(false);
  if (result != QDialog::Accepted) return;
  // Only an accepted search with a non-empty address that splits into four parts replaces the
  // octet edits; any other result leaves them unchanged.
  const std::string ip = Trim(FBootSearchDevices->Selected_IP());
  if (ip.empty()) return;
  std::string p1, p2, p3, p4;
  if (!Split_IP_Address(ip, p1, p2, p3, p4)) return;
  E_IP1->setText(Q(p1));
  E_IP2->setText(Q(p2));
  E_IP3->setText(Q(p3));
  E_IP4->setText(Q(p4));
}
