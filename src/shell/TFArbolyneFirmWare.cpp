/*
 * Builds the main window and routes its clicks. The constructor creates the header widgets and one
 * widget per Step_Ctl in ctl_, places them with Apply_Layout, then loads folders, settings,
 * language and the last project in a fixed order. Every header and step button reaches Btn_Click,
 * which hands the sender to Click; Click checks the header buttons first, then looks the sender up
 * in ctl_ and runs the step's command or shows the dialog Window_Of gives. Update_Btn_GW52X
 * reapplies the layout after a project is created, opened or its ParGen dialog accepted, while
 * Timer_Update drives the repeated version check and TFSoftOptions calls back through two static
 * hooks set here.
 */
#include "shell/TFArbolyneFirmWare.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <filesystem>

#include "devicelink/TFBoot.h"
#include "devicelink/TFDataLiveView.h"
#include "devicelink/TFLiveViewConnectionOptions.h"
#include "fieldbus/TFBACnetSlaveSetAccess.h"
#include "fieldbus/TFBACnet_BDT.h"
#include "fieldbus/TFModbus_TCP_Master_Set_Access.h"
#include "fieldbus/TFProfinetFileName.h"
#include "fieldbus/TFReceiveCAN.h"
#include "fieldbus/TFSetAccess.h"
#include "fieldbus/TFSet_PDO_Access.h"
#include "fieldbus/TFSet_SDO_Client_Access.h"
#include "fieldbus/TFSet_SDO_Server_Access.h"
#include "fieldbus/TFTransmitCAN.h"
#include "iiot/TFEtherCATSlave.h"
#include "iiot/TFEtherCATSlave_Group.h"
#include "iiot/TFMQTT_Set_Topic.h"
#include "iiot/TFNMEA_0183_Set_Access2.h"
#include "iiot/TFOPC_UA_Client_Access.h"
#include "iiot/TFOPC_UA_Server_Access.h"
#include "iiot/TFReceiveJ1939.h"
#include "iiot/TFReceiveNMEA.h"
#include "iiot/TFSNMP_Trap_Access.h"
#include "iiot/TFTransmitJ1939.h"
#include "iiot/TFTransmitNMEA.h"
#include "image/USaveBincc.h"
#include "iolink/TFIO_Link_Set_Access.h"
#include "iolink/TFIO_Set_Access.h"
#include "parameters/TFParGen.h"
#include "platform/Messages.h"
#include "platform/Process.h"
#include "platform/Window_Look.h"
#include "shell/TFAbout.h"
#include "shell/TFNew_Project.h"
#include "shell/TFOpenConf.h"
#include "shell/TFSoftOptions.h"
#include "common/UComon.h"
#include "common/UDevice_Models.h"
#include "common/ULanguage.h"
#include "shell/UMain_Commands.h"
#include "shell/UMain_Exports.h"
#include "common/UProject.h"
#include "common/USettings.h"
#include "shell/UVersion_Check.h"
#include "shell/ui/PLC_Download_Window.h"
#include "shell/ui/IOLink_Ports_Question.h"
#include "shell/ui/Main_ParGen_Read.h"
#include "shell/ui/Window_Registry.h"

// The single instance; the constructor sets it and the destructor clears it only while it still
// points at that instance.
TFArbolyneFirmWare* FArbolyneFirmWare = nullptr;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A function-local static, so the value exists before any window is built;
// Set_Program_Folder_For_Run writes it and the constructor reads it once.
std::string& Program_Folder_Override() {
  static std::string folder;
  return folder;
}

// Maps a step action to the global dialog that serves it. Actions with their own command (exports,
// live view, device update) and any other unlisted value give nullptr, which Click passes to
// Show_Modal as it is.
QDialog* Window_Of(Step_Action a) {
  using A = Step_Action;
  switch (a) {
    case A::ParGen: return FParGen;
    case A::IOLink_Set_Access: return FIO_Link_Set_Access;
    case A::IO_Set_Access: return FIO_Set_Access;
    case A::SetAccess: return FSetAccess;
    case A::Modbus_TCP_Master_Set_Access: return FModbus_TCP_Master_Set_Access;
    case A::BACnetSlaveSetAccess: return FBACnetSlaveSetAccess;
    case A::BACnet_BDT: return FBACnet_BDT;
    case A::ReceiveCAN: return FReceiveCAN;
    case A::TransmitCAN: return FTransmitCAN;
    case A::ReceiveJ1939: return FReceiveJ1939;
    case A::TransmitJ1939: return FTransmitJ1939;
    case A::ReceiveNMEA: return FReceiveNMEA;
    case A::TransmitNMEA: return FTransmitNMEA;
    case A::Set_PDO_Access: return FSet_PDO_Access;
    case A::Set_SDO_Client_Access: return FSet_SDO_Client_Access;
    case A::Set_SDO_Server_Access: return FSet_SDO_Server_Access;
    case A::SNMP_Trap_Access: return FSNMP_Trap_Access;
    case A::MQTT_Set_Topic: return FMQTT_Set_Topic;
    case A::NMEA_0183_Set_Access2: return FNMEA_0183_Set_Access2;
    case A::EtherCATSlave: return FEtherCATSlave;
    case A::EtherCATSlave_Group: return FEtherCATSlave_Group;
    case A::OPC_UA_Server_Access: return FOPC_UA_Server_Access;
    case A::OPC_UA_Client_Access: return FOPC_UA_Client_Access;
    default: return nullptr;
  }
}

}  // namespace

void Set_Program_Folder_For_Run(const std::string& folder) { Program_Folder_Override() = folder; }

TFArbolyneFirmWare::TFArbolyneFirmWare(QWidget* parent) : QWidget(parent) {
  FArbolyneFirmWare = this;
  setObjectName("FArbolyneFirmWare");
  Set_Save_Dialog_Parent(this);
  // These hooks let the options dialog reach this window; both capture this object, so the
  // destructor must reset them.
  TFSoftOptions::On_Language_Change = [this] { Change_Language(); };
  TFSoftOptions::On_Options_Applied = [this] { Apply_Version_Timer(); };

  // 1. The text table starts empty; Load_Language fills it below.
  UI_Texts.clear();

  // 2. Header and the start layout of the steps.
  plat::Apply_Window_Look(this, 1429, 718);
  setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  const plat::Title_Panel title = plat::Add_Title_Panel(this, "", "");
  L_SW_Code = title.L_SW_Code;
  L_SW_Desc = title.L_SW_Desc;
  L_SW_Code->setGeometry(16, 8, 480, 32);
  L_SW_Desc->setGeometry(16, 42, 480, 20);

  // Stays hidden until a version check finds a newer version; the label does not open links
  // itself, LL_UpdateLinkClick does.
  LL_Update = new QLabel(this);
  LL_Update->setObjectName("LL_Update");
  LL_Update->setGeometry(208, 19, 300, 18);
  LL_Update->setTextFormat(Qt::RichText);
  LL_Update->setOpenExternalLinks(false);
  connect(LL_Update, &QLabel::linkActivated, this, &TFArbolyneFirmWare::LL_UpdateLinkClick);
  LL_Update->hide();

  L_Begin = new QLabel(this);
  L_Begin->setObjectName("L_Begin");
  L_Begin->setGeometry(16, 84, 60, 18);
  Shape2 = new QFrame(this);
  Shape2->setObjectName("Shape2");
  Shape2->setFrameShape(QFrame::Box);
  Shape2->setGeometry(80, 70, 348, 36);
  L_Name_Conf = new QLabel(this);
  L_Name_Conf->setObjectName("L_Name_Conf");
  L_Name_Conf->setGeometry(87, 75, 336, 13);
  L_Name_Conf_L2 = new QLabel(this);
  L_Name_Conf_L2->setObjectName("L_Name_Conf_L2");
  L_Name_Conf_L2->setGeometry(87, 88, 336, 15);
  QFont bold = L_Name_Conf_L2->font();
  bold.setBold(true);
  L_Name_Conf_L2->setFont(bold);

  // Header buttons share Btn_Click with the steps; NoFocus keeps keyboard focus off them.
  auto header_button = [this](const char* name, const char* glyph, int left) {
    auto* b = new QPushButton(Q(glyph), this);
    b->setObjectName(name);
    b->setGeometry(left, 8, 50, 50);
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QPushButton::clicked, this, &TFArbolyneFirmWare::Btn_Click);
    return b;
  };
  Btn_Info = header_button("Btn_Info", "?", 516);
  Btn_Opz = header_button("Btn_Opz", "\u2699", 574);
  Btn_Close = header_button("Btn_Close", "\u2715", 632);

  // One widget per Step_Ctl, stored at its enum value so Ctl and Click can map between widget and
  // control: buttons, the two horizontal rules Shape1 and Shape3, and bold labels for the rest.
  // L_Qalvex is styled as a link and filtered by this window, since a QLabel has no click signal.
  // Positions are left to Apply_Layout.
  for (int i = 0; i < Step_Ctl_Count; ++i) {
    const auto c = static_cast<Step_Ctl>(i);
    QWidget* w = nullptr;
    if (Is_Step_Button(c)) {
      auto* b = new QPushButton(this);
      b->resize(170, 36);
      connect(b, &QPushButton::clicked, this, &TFArbolyneFirmWare::Btn_Click);
      w = b;
    } else if (c == Step_Ctl::Shape1 || c == Step_Ctl::Shape3) {
      auto* f = new QFrame(this);
      f->setFrameShape(QFrame::HLine);
      f->setFrameShadow(QFrame::Plain);
      f->resize(674, 1);
      w = f;
    } else {
      auto* l = new QLabel(this);
      l->resize(c == Step_Ctl::L_Qalvex ? 120 : 60, 18);
      if (c == Step_Ctl::L_Qalvex) {
        l->setCursor(Qt::PointingHandCursor);
        l->setStyleSheet("color: blue; text-decoration: underline;");
        l->installEventFilter(this);
      }
      QFont f = l->font();
      f.setBold(true);
      l->setFont(f);
      w = l;
    }
    w->setObjectName(Step_Ctl_Name(c));
    ctl_[static_cast<size_t>(i)] = w;
  }
  // This first layout depends on the model alone; step 14 below recomputes it once the project's
  // protocols are known.
  Apply_Layout(Main_Step_Layout(Device_Model));

  Timer_Update = new QTimer(this);
  Timer_Update->setObjectName("Timer_Update");
  // Only the first tick waits Version_Timer_First_Ms; Timer_UpdateTimer switches to
  // Version_Timer_Next_Ms afterwards.
  Timer_Update->setInterval(Version_Timer_First_Ms);
  connect(Timer_Update, &QTimer::timeout, this, &TFArbolyneFirmWare::Timer_UpdateTimer);

  // 3. Program folders beside the executable (or the folder a test gives).
  std::string folder = Program_Folder_Override();
  // An empty override means the executable's folder; trailing slashes are then stripped while a
  // lone "/" is kept, so "/opt/app//" becomes "/opt/app".
  if (folder.empty()) folder = QCoreApplication::applicationDirPath().toStdString();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  Set_Program_Folders(folder);
  Create_Program_Folders();

  // 4.-5. Settings of the last run.
  Project_Name.clear();
  Read_Back = true;
  std::string settings_error;
  // A failed read is reported but does not stop construction; the run goes on with whatever values
  // Read_Setting left.
  Read_Setting(&settings_error);
  if (!settings_error.empty()) plat::Show_Error(settings_error);

  // 6. Version-check timer.
  Apply_Version_Timer();

  // 7.-8. Web link, caption, software code and description of the model.
  static_cast<QLabel*>(Ctl(Step_Ctl::L_Qalvex))->setText(Q(Web_Link_Caption(Device_Model)));
  // Resizes the link label to its caption instead of the 120 pixels it was created with.
  Ctl(Step_Ctl::L_Qalvex)->adjustSize();
  Set_Model_Captions();
  setWindowTitle(Q(Main_Caption));
  L_SW_Code->setText(Q(SW_Code));
  L_SW_Desc->setText(Q(SW_Desc));

  // 9. Texts in the chosen language.
  Load_Language();

  // 10.-12. Last project, texts, project file paths.
  Reopen_Last_Project();
  // Runs after Reopen_Last_Project because Set_Lang ends with Show_Project_Lines, which then shows
  // the reopened project.
  Set_Lang();
  Set_Files();

  // 13. Shared lists.
  Row_Clipboard.clear();
  Row_Clipboard_Checks.clear();
  MIB_Read_Objects.clear();
  MIB_Write_Objects.clear();

  // 14. Steps of the multi-protocol family from the project's protocols.
  Update_Btn_GW52X();

  // The PLC link of Set Communication downloads the PLC software.
  TFParGen::PLC_Download = Download_PLC_Software;
  // Set Communication asks before a variant leaves out bound IO-Link channels.
  Set_IOLink_Ports_Question(true);
}

// Only the registered instance undoes the global hooks, so destroying any other instance leaves
// the registered window's hooks in place.
TFArbolyneFirmWare::~TFArbolyneFirmWare() {
  if (FArbolyneFirmWare != this) return;
  FArbolyneFirmWare = nullptr;
  Set_Save_Dialog_Parent(nullptr);
  TFSoftOptions::On_Language_Change = nullptr;
  TFSoftOptions::On_Options_Applied = nullptr;
  Set_IOLink_Ports_Question(false);
}

// Gives nullptr for controls that are not buttons, so callers test the result instead of casting
// blindly.
QPushButton* TFArbolyneFirmWare::Button(Step_Ctl c) const {
  return Is_Step_Button(c) ? static_cast<QPushButton*>(Ctl(c)) : nullptr;
}

// Stores the layout for Layout(), then moves each step control and shows or hides it from its
// entry; the client size comes from the layout too, so a different step set can resize the window.
void TFArbolyneFirmWare::Apply_Layout(const Step_Layout& l) {
  layout_ = l;
  for (int i = 0; i < Step_Ctl_Count; ++i) {
    const auto c = static_cast<Step_Ctl>(i);
    QWidget* w = Ctl(c);
    w->move(l[c].left, l[c].top);
    w->setHidden(!l[c].visible);
  }
  plat::Set_Fixed_Client_Size(this, l.client_width, l.client_height);
}

void TFArbolyneFirmWare::Show_Project_Lines() {
  L_Name_Conf->setText(Q(Project_Line_1()));
  L_Name_Conf_L2->setText(Q(Project_Line_2()));
}

// Fixed header texts use Txt indexes 0 and 12 to 14. For each step control a negative caption
// index selects Step_Fixed_Caption instead of a translated text, and a button's tooltip is cleared
// when the model has no hint index. L_Qalvex keeps its web-link caption and the shapes carry no
// text.
void TFArbolyneFirmWare::Set_Lang() {
  L_Begin->setText(Q(Txt(0)));
  Btn_Info->setToolTip(Q(Txt(12)));
  Btn_Opz->setToolTip(Q(Txt(13)));
  Btn_Close->setToolTip(Q(Txt(14)));
  for (int i = 0; i < Step_Ctl_Count; ++i) {
    const auto c = static_cast<Step_Ctl>(i);
    if (c == Step_Ctl::L_Qalvex || c == Step_Ctl::Shape1 || c == Step_Ctl::Shape3) continue;
    const int cap = Step_Caption_Text(c);
    const QString text = cap >= 0 ? Q(Txt(cap)) : Q(Step_Fixed_Caption(c));
    if (auto* b = Button(c)) {
      b->setText(text);
      const int hint = Step_Hint_Text(c, Device_Model);
      b->setToolTip(hint >= 0 ? Q(Txt(hint)) : QString());
    } else if (auto* l = qobject_cast<QLabel*>(Ctl(c))) {
      l->setText(text);
    }
  }
  Show_Project_Lines();
}

void TFArbolyneFirmWare::Change_Language() {
  Set_Lang();
  Set_Lang_Other_Windows();
}

void TFArbolyneFirmWare::Set_Files() { ::Set_Files(); }

// Read_Protocols_GW52X works on ints, so the values go through int locals that start at spPROFINET
// and iotNone and are cast back to the enum types.
void TFArbolyneFirmWare::Read_Configuration_GW52X(TSlaveProtocol& Protocol, TIIoTProtocol& IIoT_Protocol) {
  int p = spPROFINET, i = iotNone;
  Read_Protocols_GW52X(ParGen_File, Device_Model, p, i);
  Protocol = static_cast<TSlaveProtocol>(p);
  IIoT_Protocol = static_cast<TIIoTProtocol>(i);
}

// Models without a protocol choice keep their current layout; the others get the step set of the
// project's protocols.
void TFArbolyneFirmWare::Update_Btn_GW52X() {
  if (!Is_Protocol_Choice_Model(Device_Model)) return;
  TSlaveProtocol protocol = spPROFINET;
  TIIoTProtocol iiot = iotNone;
  Read_Configuration_GW52X(protocol, iiot);
  Apply_Layout(Main_Step_Layout(Device_Model, protocol, iiot));
}

// Cancelling changes nothing; on accept the project lines and steps are refreshed for the new
// project.
void TFArbolyneFirmWare::Create_New_Project() {
  if (Show_Modal(FNew_Project) != QDialog::Accepted) return;
  Show_Project_Lines();
  Update_Btn_GW52X();
}

// The dialog only picks a name; Open_Chosen_Project makes it the active project before the lines
// and steps are refreshed.
void TFArbolyneFirmWare::Open_Project() {
  if (Show_Modal(FOpenConf) != QDialog::Accepted) return;
  Open_Chosen_Project(FOpenConf->Name_Conf);
  Show_Project_Lines();
  Update_Btn_GW52X();
}

// Returns true on success; callers that ignore the result still get the error box.
bool TFArbolyneFirmWare::Save_Setting() {
  std::string error;
  if (::Save_Setting(&error)) return true;
  // The previous file stays as it was; the run goes on with the options in memory.
  plat::Show_Error("Cannot create file \"" + Settings_File() + "\". " + error);
  return false;
}

void TFArbolyneFirmWare::Apply_Version_Timer() {
  // An active timer is not restarted, so applying options again does not push its pending tick
  // back.
  if (!Version_Check_Timer_On(Device_Model, Enable_Internet, Enable_Update))
    Timer_Update->stop();
  else if (!Timer_Update->isActive())
    Timer_Update->start();
}

void TFArbolyneFirmWare::Timer_UpdateTimer() {
  // Stopped during its own check, so checks never overlap.
  Timer_Update->stop();
  // The URL and link text are HTML-escaped because LL_Update renders rich text; the label shows
  // the link on a newer version and hides otherwise.
  if (Check_Version(Device_Model)) {
    const QString href = Q(Download_Page_Url(Device_Model)).toHtmlEscaped();
    LL_Update->setText("<a href=\"" + href + "\">" + Q(Txt(19)).toHtmlEscaped() + "</a>");
    LL_Update->show();
  } else {
    LL_Update->hide();
  }
  // Every tick after the first waits the longer interval, and the timer restarts even when the
  // check found nothing.
  Timer_Update->setInterval(Version_Timer_Next_Ms);
  Timer_Update->start();
}

void TFArbolyneFirmWare::LL_UpdateLinkClick(const QString& href) { QDesktopServices::openUrl(QUrl(href)); }

void TFArbolyneFirmWare::closeEvent(QCloseEvent* e) {
  // A settings file that cannot be written never keeps the program open.
  ::Save_Setting();
  e->accept();
}

// Only a mouse release on L_Qalvex is consumed and treated as a click; every other event goes to
// the base filter.
bool TFArbolyneFirmWare::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Ctl(Step_Ctl::L_Qalvex) && event->type() == QEvent::MouseButtonRelease) {
    L_QalvexClick();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// An empty URL means the model and code have no product page, so nothing is opened.
void TFArbolyneFirmWare::L_QalvexClick() {
  const std::string url = Product_Page_Url(Device_Model, SW_Code);
  if (!url.empty()) QDesktopServices::openUrl(QUrl(Q(url)));
}

// All header and step buttons share this slot; sender() tells which one fired.
void TFArbolyneFirmWare::Btn_Click() { Click(sender()); }

// Header buttons are matched first. Any other sender is looked up in ctl_; one not found leaves
// Count and is ignored like any non-button. New and Open work without a project, while every other
// step needs Project_Path and otherwise shows the Txt(18) error. Options are saved and the timer
// re-applied only when the options dialog is accepted.
void TFArbolyneFirmWare::Click(QObject* s) {
  if (s == Btn_Close) {
    close();
    return;
  }
  if (s == Btn_Info) {
    Show_Modal(FAbout);
    return;
  }
  if (s == Btn_Opz) {
    if (Show_Modal(FSoftOptions) == QDialog::Accepted) {
      Save_Setting();
      Apply_Version_Timer();
    }
    return;
  }
  Step_Ctl c = Step_Ctl::Count;
  for (int i = 0; i < Step_Ctl_Count; ++i) {
    if (ctl_[static_cast<size_t>(i)] == s) c = static_cast<Step_Ctl>(i);
  }
  if (!Is_Step_Button(c)) return;
  if (c == Step_Ctl::Btn_New) {
    Create_New_Project();
    return;
  }
  if (c == Step_Ctl::Btn_Open) {
    Open_Project();
    return;
  }
  if (Project_Path.empty()) {
    plat::Show_Error(Txt(18));
    return;
  }
  // The action depends on the model as well as the button; an export runs only when Exports()
  // provides its function, and any unlisted action shows its dialog through Window_Of.
  const Step_Action a = Step_Button_Action(c, Device_Model);
  switch (a) {
    case Step_Action::ParGen:
      if (Show_Modal(FParGen) == QDialog::Accepted) Update_Btn_GW52X();
      return;
    case Step_Action::Create_MIB_File:
      if (Exports().Create_MIB_File) Exports().Create_MIB_File();
      return;
    case Step_Action::Create_ESI_File:
      if (Exports().Create_ESI_File) Exports().Create_ESI_File();
      return;
    case Step_Action::Build_EDS_File: Build_EDS_File(); return;
    case Step_Action::PROFINET_XML: PROFINET_XML(); return;
    case Step_Action::BACnet_EDE_File: BACnet_EDE_File(); return;
    case Step_Action::ConnectAndShowDLV: ConnectAndShowDLV(); return;
    case Step_Action::Update_Device: Update_Device(); return;
    default: Show_Modal(Window_Of(a)); return;
  }
}

std::string TFArbolyneFirmWare::Choose_Save_File(const std::string& dialog_name) {
  return Choose_Export_File(dialog_name);
}

void TFArbolyneFirmWare::Update_Device() {
  // The compiler reports its own failures; the update dialog then stays shut.
  if (!Create_Bin_Memory()) return;
  if (!Save_Bin_Files()) return;
  if (!FBoot) return;
  // The BACnet type is read from ParGen only for models with a BACnet side; other models leave
  // FBoot->BACnetType as it was.
  if (Traits_Of(Device_Model).bacnet != BACnet_Side::None) FBoot->BACnetType = Get_Type_BACnet();
  FBoot->Form_Type = 1;
  Show_Modal(FBoot);
}

int TFArbolyneFirmWare::Get_Type_BACnet() { return Read_Type_BACnet(ParGen_File, Device_Model); }

// An empty name means the save dialog was cancelled, so the step ends without writing.
void TFArbolyneFirmWare::Build_EDS_File() {
  const std::string file = Choose_Save_File("SaveEDS");
  if (file.empty()) return;
  if (Exports().Write_EDS_File) Exports().Write_EDS_File(file);
}

void TFArbolyneFirmWare::PROFINET_XML() {
  if (Show_Modal(FProfinetFileName) != QDialog::Accepted) return;
  if (Exports().Create_PROFINET_XML) Exports().Create_PROFINET_XML(FProfinetFileName->Name_File_XML);
}

void TFArbolyneFirmWare::BACnet_EDE_File() {
  const std::string chosen = Choose_Save_File("SD1");
  if (chosen.empty()) return;
  // The chosen name is first turned into the EDE file name; if that file exists only a Yes answer
  // goes on, while No and Cancel both stop. An error from exists counts as a missing file.
  const std::string file = EDE_File_Name(chosen);
  std::error_code ec;
  if (std::filesystem::exists(file, ec) &&
      plat::Ask_Question(Txt(1505), plat::Msg_Buttons::Yes_No_Cancel) != plat::Msg_Answer::Yes)
    return;
  if (Exports().Create_EDE_File) Exports().Create_EDE_File(file);
}

void TFArbolyneFirmWare::ConnectAndShowDLV() {
  if (!FLiveViewConnectionOptions || !FDataLiveView) return;
  if (Show_Modal(FLiveViewConnectionOptions) != QDialog::Accepted) {
    FDataLiveView->IP_Address_Device.clear();
    return;
  }
  auto* o = FLiveViewConnectionOptions;
  FDataLiveView->IP_Address_Device = (o->E_IP1->text() + "." + o->E_IP2->text() + "." + o->E_IP3->text() + "." +
                                      o->E_IP4->text())
                                         .toStdString();
  Show_Modal(FDataLiveView);
}

void TFArbolyneFirmWare::Start_Program(const std::string& NomeSW, const std::string& Parameter, bool tipo) {
  (void)tipo;  // programs started here open no window of their own
  // Parameter is split into separate arguments; the program runs in Program_Folder and is waited
  // for at most Start_Program_Timeout_Ms.
  plat::Run_And_Wait(NomeSW, Split_Parameters(Parameter), Program_Folder, Start_Program_Timeout_Ms);
}
