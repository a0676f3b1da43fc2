/*
 * Edits a hub's digital and analog inputs, loaded from IO_Configuration_File into conf_. The first
 * tab bar offers one tab for each signal type present in the configuration. The second tab bar
 * offers an overview table (tab 0) and a detail panel for each input (tab k + 1 for input k).
 * Table edits go to conf_ through OnExitSave and panel edits through Panel_Changed, while filling_
 * mutes the handlers as the code fills widgets. conf_ is created by each requested show and
 * dropped in done, so each handler first checks it for null; OK checks, saves and accepts.
 */
#include "iolink/TFIO_Set_Access.h"

#include "iolink/TFCalibrateAnalog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QString>
#include <QTabBar>

#include "parameters/ParGen_Keys.h"
#include "parameters/ParGen_Read.h"
#include "platform/Grid.h"
#include "platform/Messages.h"
#include "platform/Modal_Window.h"
#include "platform/Window_Look.h"
#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/ULanguage.h"

TFIO_Set_Access* FIO_Set_Access = nullptr;

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Fixed size of 1256 x 457 pixels. The buttons sit at 457 - 46 + 8 = 419.
constexpr int kWidth = 1256;
constexpr int kHeight = 457;
constexpr int kMargin = 8;
constexpr int kTabHeight = 26;
constexpr int kButtonBar = 46;

// Columns of the table after the input number.
constexpr int DI_Columns = 4;
// Adding the number column, the table has 1 + 4 = 5 columns for digital inputs and 1 + 6 = 7 for
// analog ones.
constexpr int AI_Columns = 6;

// Moved down 3 px so that the 18 px label is centred beside a 24 px control: (24 - 18) / 2 = 3.
QLabel* Make_Label(QWidget* parent, const char* name, int x, int y, int w = 130) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setGeometry(x, y + 3, w, 18);
  return l;
}

template <typename W>
W* Make(QWidget* parent, const char* name, int x, int y, int w, int h = 24) {
  auto* c = new W(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setGeometry(x, y, w, h);
  return c;
}

// Row `row` of a detail panel: its label (when `label_name` is given) and its control.
template <typename W>
W* Panel_Row(QWidget* panel, int row, const char* label_name, QLabel** label, const char* name) {
  // Row 0 sits at y = 40, below the title at 6, and each further row is 32 px lower: row 5 is at
  // 200. The label goes at x = 20 and the 260-wide control at x = 160.
  const int y = 40 + 32 * row;
  if (label_name) *label = Make_Label(panel, label_name, 20, y);
  return Make<W>(panel, name, 160, y, 260);
}

// Refills the items and keeps the previous index when it is still in range. For example, index 2
// survives a 4-item list. Otherwise the combo stays on the first item, which Qt selects when an
// empty combo gets its first item.
void Set_Items(QComboBox* box, const std::vector<std::string>& items) {
  const int index = box->currentIndex();
  box->clear();
  for (const std::string& s : items) box->addItem(Q(s));
  if (index >= 0 && index < box->count()) box->setCurrentIndex(index);
}

QLabel* Make_Title(QWidget* parent, const char* name) {
  QLabel* t = Make_Label(parent, name, 12, 6, 400);
  QFont f = t->font();
  f.setBold(true);
  t->setFont(f);
  return t;
}

}  // namespace

TFIO_Set_Access::TFIO_Set_Access(QWidget* parent) : QDialog(parent) {
  const plat::Title_Panel title =
      plat::Start_Modal_Window(this, "FIO_Set_Access", kWidth, kHeight, SW_Code, SW_Desc);
  L_SW_Code = title.L_SW_Code;
  L_SW_Desc = title.L_SW_Desc;

  const int inner = kWidth - 2 * kMargin;
  int y = plat::Title_Panel_Height + 6;
  // Two tab bars, 26 px high and 2 px apart, are stacked below the title panel.
  CT_TypeSignal = Make<QTabBar>(this, "CT_TypeSignal", kMargin, y, inner, kTabHeight);
  CT_TypeSignal->setExpanding(false);
  y += kTabHeight + 2;
  CT_TableSignals = Make<QTabBar>(this, "CT_TableSignals", kMargin, y, inner, kTabHeight);
  CT_TableSignals->setExpanding(false);
  y += kTabHeight + 2;
  const int area_height = kHeight - kButtonBar - y;

  // The table and both detail panels share the same rectangle; ShowData shows at most one of them.
  ACG = new plat::TGrid(this);
  ACG->setObjectName(QStringLiteral("ACG"));
  ACG->setGeometry(kMargin, y, inner, area_height);
  QFont bold = ACG->horizontalHeader()->font();
  bold.setBold(true);
  ACG->horizontalHeader()->setFont(bold);
  ACG->verticalHeader()->setFont(bold);
  ACG->horizontalHeader()->setStretchLastSection(true);

  PDataDI = Make<QWidget>(this, "PDataDI", kMargin, y, inner, area_height);
  L_DI_Title = Make_Title(PDataDI, "L_DI_Title");
  E_DI_Mnemonic = Panel_Row<QLineEdit>(PDataDI, 0, "L_DI_Mnemonic", &L_DI_Mnemonic, "E_DI_Mnemonic");
  CB_DI_State = Panel_Row<QComboBox>(PDataDI, 1, "L_DI_State", &L_DI_State, "CB_DI_State");
  CB_DI_Action = Panel_Row<QComboBox>(PDataDI, 2, "L_DI_Action", &L_DI_Action, "CB_DI_Action");
  // The check box has no separate label; Set_Lang gives it its own text.
  CB_DI_DryContact = Panel_Row<QCheckBox>(PDataDI, 3, nullptr, nullptr, "CB_DI_DryContact");

  PDataAI = Make<QWidget>(this, "PDataAI", kMargin, y, inner, area_height);
  L_AI_Title = Make_Title(PDataAI, "L_AI_Title");
  E_AI_Mnemonic = Panel_Row<QLineEdit>(PDataAI, 0, "L_AI_Mnemonic", &L_AI_Mnemonic, "E_AI_Mnemonic");
  CB_AI_Type = Panel_Row<QComboBox>(PDataAI, 1, "L_AI_Type", &L_AI_Type, "CB_AI_Type");
  E_AI_LowLevel = Panel_Row<QLineEdit>(PDataAI, 2, "L_AI_LowLevel", &L_AI_LowLevel, "E_AI_LowLevel");
  E_AI_HighLevel = Panel_Row<QLineEdit>(PDataAI, 3, "L_AI_HighLevel", &L_AI_HighLevel, "E_AI_HighLevel");
  CB_AI_State = Panel_Row<QComboBox>(PDataAI, 4, "L_AI_State", &L_AI_State, "CB_AI_State");
  CB_AI_Action = Panel_Row<QComboBox>(PDataAI, 5, "L_AI_Action", &L_AI_Action, "CB_AI_Action");

  const int by = kHeight - kButtonBar + 8;
  Btn_Calibrate = Make<QPushButton>(this, "Btn_Calibrate", kMargin, by, 120, 30);
  // OK is placed at 1256 - 8 - 220 + 10 = 1038 and ends at 1138, 10 px before Cancel at 1148.
  Btn_OK = Make<QPushButton>(this, "Btn_OK", kWidth - kMargin - 2 * 110 + 10, by, 100, 30);
  Btn_OK->setDefault(true);
  Btn_Cancel = Make<QPushButton>(this, "Btn_Cancel", kWidth - kMargin - 100, by, 100, 30);

  connect(Btn_OK, &QPushButton::clicked, this, [this] { Btn_OKClick(); });
  connect(Btn_Cancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(Btn_Calibrate, &QPushButton::clicked, this, [this] { Btn_CalibrateClick(); });
  // A type change rebuilds the input tabs, which ends on tab 0 with filling_ raised so the other
  // handler skips, and then shows the data once.
  connect(CT_TypeSignal, &QTabBar::currentChanged, this, [this](int) {
    if (filling_) return;
    ShowTableSignals();
    ShowData();
  });
  connect(CT_TableSignals, &QTabBar::currentChanged, this, [this](int) {
    if (!filling_) ShowData();
  });
  // Any cell change writes the table back into conf_. The code's own cell writes also emit
  // dataChanged, hence the filling_ guard.
  connect(ACG->model(), &QAbstractItemModel::dataChanged, this, [this] {
    if (!filling_) OnExitSave();
  });
  // Each change in a panel widget copies the whole panel into the current input.
  for (QLineEdit* e : {E_DI_Mnemonic, E_AI_Mnemonic, E_AI_LowLevel, E_AI_HighLevel})
    connect(e, &QLineEdit::textChanged, this, [this] { Panel_Changed(); });
  for (QComboBox* b : {CB_DI_State, CB_DI_Action, CB_AI_Type, CB_AI_State, CB_AI_Action})
    connect(b, &QComboBox::currentIndexChanged, this, [this] { Panel_Changed(); });
  connect(CB_DI_DryContact, &QCheckBox::toggled, this, [this] { Panel_Changed(); });
  // A type the user picks counts even where it is the one shown.
  connect(CB_AI_Type, &QComboBox::activated, this, [this](int type) {
    const int k = Active_Input();
    if (!filling_ && conf_ && Active_Type() == Signal_Type::AI && type >= 0 && k >= 0 &&
        k < static_cast<int>(conf_->List_AI.size()))
      Choose_Type(conf_->List_AI[static_cast<size_t>(k)], static_cast<TAnaType>(type));
  });

  // Everything starts hidden; ShowData decides what appears.
  ACG->hide();
  PDataDI->hide();
  PDataAI->hide();
  Btn_Calibrate->hide();
  // The keys go to the table each time the editor is shown.
  plat::Focus_When_Shown(this, ACG);
  Set_Lang();
}

TFIO_Set_Access::~TFIO_Set_Access() = default;

void TFIO_Set_Access::Set_Lang() {
  plat::Set_Window_Texts(this, L_SW_Desc, Txt(5500), Txt(5501));
  Btn_OK->setText(Q(Txt(5502)));
  Btn_Cancel->setText(Q(Txt(5503)));
  Btn_OK->setToolTip(Q(Txt(5504)));
  Btn_Cancel->setToolTip(Q(Txt(5505)));
  Btn_Calibrate->setText(Q(Txt(5602)));
  // The lists are rebuilt, and the panel combos refilled under filling_, so the transient indices
  // do not reach conf_. The previous flag is restored so that a caller that is already filling
  // keeps its flag.
  Lists = Hub_Lists();
  L_DI_Mnemonic->setText(Q(Txt(5541)));
  L_DI_State->setText(Q(Txt(5542)));
  L_DI_Action->setText(Q(Txt(5543)));
  CB_DI_DryContact->setText(Q(Txt(5544)));
  L_AI_Mnemonic->setText(Q(Txt(5545)));
  L_AI_Type->setText(Q(Txt(5547)));
  L_AI_LowLevel->setText(Q(Txt(5548)));
  L_AI_HighLevel->setText(Q(Txt(5549)));
  L_AI_State->setText(Q(Txt(5550)));
  L_AI_Action->setText(Q(Txt(5551)));
  const bool was = filling_;
  filling_ = true;
  Fill_Panel_Lists();
  filling_ = was;
}

void TFIO_Set_Access::Fill_Panel_Lists() {
  Set_Items(CB_DI_State, Lists.SL_StateDI);
  Set_Items(CB_DI_Action, Lists.SL_LED_Actions);
  Set_Items(CB_AI_Type, Lists.SL_TypeAI);
  Set_Items(CB_AI_State, Lists.SL_StateAI);
  Set_Items(CB_AI_Action, Lists.SL_LED_Actions);
}

void TFIO_Set_Access::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!e->spontaneous()) FormShow();
}

void TFIO_Set_Access::FormShow() {
  L_SW_Code->setText(Q(SW_Code));
  std::string device;
  ParGen_Reader pargen;
  if (pargen.Load_Or_New_Project(ParGen_File, Device_Model))
    device = Upper_Case(Trim(pargen.Get(pargen_key::Select_Device_Select_Device)));
  // A fresh configuration on each show: edits left after a cancel are not kept.
  conf_ = std::make_unique<TConfHW>(device);
  std::string error;
  std::vector<Shown_Instead> not_shown;
  const Conf_Load_Status loaded = Load_Configuration(IO_Configuration_File, *conf_, &error, &not_shown);
  // Only an unreadable file is reported here; the other load results go on without a message.
  if (loaded == Conf_Load_Status::Unreadable) plat::Show_Message(error, plat::Msg_Kind::Warning);
  // What the window shows in place of a stored value it cannot show.
  if (!not_shown.empty()) plat::Show_Message(Shown_Instead_Warning(not_shown), plat::Msg_Kind::Warning);
  Calibrate_IP_Address = Load_IP_Address_Device(ParGen_File, Device_Model);
  ShowTypeSignals();
  ShowTableSignals();
  ShowData();
}

// conf_ is released after the base closes the dialog; later handlers find it null and return.
void TFIO_Set_Access::done(int result) {
  QDialog::done(result);
  conf_.reset();
}

// type_tabs_ maps tab indices to types, because absent types get no tab. For example, with only DI
// and AI inputs the tabs are [DI, AI], so index 1 means AI. No tab (-1) gives DI.
TFIO_Set_Access::Signal_Type TFIO_Set_Access::Active_Type() const {
  const int i = CT_TypeSignal->currentIndex();
  return i >= 0 && i < static_cast<int>(type_tabs_.size()) ? type_tabs_[i] : Signal_Type::DI;
}

// Tab 0 is the overview and gives -1; tab k + 1 gives input k.
int TFIO_Set_Access::Active_Input() const { return CT_TableSignals->currentIndex() - 1; }

void TFIO_Set_Access::ShowTypeSignals() {
  if (!conf_) return;
  // Tabs are removed and re-added under filling_, while type_tabs_ is kept parallel to them.
  filling_ = true;
  while (CT_TypeSignal->count() > 0) CT_TypeSignal->removeTab(0);
  type_tabs_.clear();
  auto add = [this](bool present, Signal_Type t, int text) {
    if (!present) return;
    CT_TypeSignal->addTab(Q(Txt(text)));
    type_tabs_.push_back(t);
  };
  add(!conf_->List_DI.empty(), Signal_Type::DI, 5515);
  add(!conf_->List_DO.empty(), Signal_Type::DO, 5516);
  add(!conf_->List_AI.empty(), Signal_Type::AI, 5517);
  add(!conf_->List_AO.empty(), Signal_Type::AO, 5518);
  if (CT_TypeSignal->count() > 0) CT_TypeSignal->setCurrentIndex(0);
  filling_ = false;
}

void TFIO_Set_Access::ShowTableSignals() {
  if (!conf_) return;
  Btn_Calibrate->hide();
  filling_ = true;
  while (CT_TableSignals->count() > 0) CT_TableSignals->removeTab(0);
  CT_TableSignals->addTab(Q(Txt(5519)));
  const Signal_Type type = Active_Type();
  const bool digital = type == Signal_Type::DI;
  // Only digital and analog inputs get per-input tabs; other types keep just the overview tab.
  const size_t inputs = digital ? conf_->List_DI.size() : type == Signal_Type::AI ? conf_->List_AI.size() : 0;
  for (size_t k = 1; k <= inputs; ++k) CT_TableSignals->addTab(Q(Format_Text(digital ? 5520 : 5525, k)));
  CT_TableSignals->setCurrentIndex(0);

  ACG->Begin_Update();
  // Row 0 holds the captions, and rows 1 to inputs hold one input each.
  ACG->Set_RowCount(1 + static_cast<int>(inputs));
  if (digital) {
    ACG->Set_ColCount(1 + DI_Columns);
    const int captions[] = {5521, 5522, 5523, 5539, 5524};
    for (int c = 0; c <= DI_Columns; ++c) ACG->Set_Cells(c, 0, Txt(captions[c]));
    ACG->Set_Column_Editor(1, plat::Col_Editor::Combo);
    ACG->Set_Combo_Items(1, Lists.SL_StateDI);
    ACG->Set_Column_Editor(2, plat::Col_Editor::Combo);
    ACG->Set_Combo_Items(2, Lists.SL_LED_Actions);
    ACG->Set_Column_Editor(3, plat::Col_Editor::Data_Check_Box);
    ACG->Set_Column_Editor(4, plat::Col_Editor::Text);
  } else {
    ACG->Set_ColCount(1 + AI_Columns);
    const int captions[] = {5526, 5528, 5529, 5530, 5531, 5532, 5533};
    for (int c = 0; c <= AI_Columns; ++c) ACG->Set_Cells(c, 0, Txt(captions[c]));
    ACG->Set_Column_Editor(1, plat::Col_Editor::Combo);
    ACG->Set_Combo_Items(1, Lists.SL_TypeAI);
    ACG->Set_Column_Editor(2, plat::Col_Editor::Text);
    ACG->Set_Column_Editor(3, plat::Col_Editor::Text);
    ACG->Set_Column_Editor(4, plat::Col_Editor::Combo);
    ACG->Set_Combo_Items(4, Lists.SL_StateAI);
    ACG->Set_Column_Editor(5, plat::Col_Editor::Combo);
    ACG->Set_Combo_Items(5, Lists.SL_LED_Actions);
    ACG->Set_Column_Editor(6, plat::Col_Editor::Text);
  }
  // Column 0, the input number, keeps its width.
  for (int c = 1; c < ACG->ColCount(); ++c) ACG->Set_Column_Width(c, 180);
  ACG->End_Update();
  // Calibration is offered only on the analog tab.
  if (type == Signal_Type::AI) Btn_Calibrate->show();
  filling_ = false;
}

void TFIO_Set_Access::ShowData() {
  if (!conf_) return;
  ACG->hide();
  PDataDI->hide();
  PDataAI->hide();
  const Signal_Type type = Active_Type();
  const bool digital = type == Signal_Type::DI;
  const int k = Active_Input();
  filling_ = true;
  // Overview: row i + 1 holds the input number in column 0, followed by the cells converted from
  // input i.
  if (k < 0) {
    ACG->Begin_Update();
    const size_t inputs = digital ? conf_->List_DI.size() : conf_->List_AI.size();
    for (size_t i = 0; i < inputs; ++i) {
      const int row = static_cast<int>(i) + 1;
      ACG->Set_Cells(0, row, std::to_string(row));
      const std::vector<std::string> cells =
          digital ? DI_Cells(conf_->List_DI[i], Lists) : AI_Cells(conf_->List_AI[i], Lists);
      for (size_t c = 0; c < cells.size(); ++c) ACG->Set_Cells(static_cast<int>(c) + 1, row, cells[c]);
    }
    ACG->End_Update();
    ACG->show();
  } else if (digital && k < static_cast<int>(conf_->List_DI.size())) {
    const TDigIn& in = conf_->List_DI[k];
    L_DI_Title->setText(Q(Format_Text(5534, k + 1)));
    E_DI_Mnemonic->setText(Q(in.Mnemonic));
    // Combo indices are the enum values directly. Panel_Changed casts them back, so each list's
    // order must match its enum.
    CB_DI_State->setCurrentIndex(in.LedModeState);
    CB_DI_Action->setCurrentIndex(in.LedModeAction);
    CB_DI_DryContact->setChecked(in.DryContact);
    PDataDI->show();
  } else if (!digital && k < static_cast<int>(conf_->List_AI.size())) {
    const TAnaIn& in = conf_->List_AI[k];
    L_AI_Title->setText(Q(Format_Text(5535, k + 1)));
    E_AI_Mnemonic->setText(Q(in.Mnemonic));
    CB_AI_Type->setCurrentIndex(in.AnaType);
    E_AI_LowLevel->setText(Q(in.LowRange));
    E_AI_HighLevel->setText(Q(in.HighRange));
    CB_AI_State->setCurrentIndex(in.LedModeState);
    CB_AI_Action->setCurrentIndex(in.LedModeAction);
    PDataAI->show();
  }
  filling_ = false;
}

void TFIO_Set_Access::OnExitSave() {
  if (!conf_) return;
  const bool digital = Active_Type() == Signal_Type::DI;
  if (Active_Input() < 0) {
    const size_t inputs = digital ? conf_->List_DI.size() : conf_->List_AI.size();
    const int columns = digital ? DI_Columns : AI_Columns;
    // Stops at whichever ends first, the input list or the table's rows, so a shorter table leaves
    // the remaining inputs as they are. Columns 1 to columns of each row are converted back into
    // the input.
    for (size_t i = 0; i < inputs && static_cast<int>(i) + 1 < ACG->RowCount(); ++i) {
      std::vector<std::string> cells;
      for (int c = 1; c <= columns; ++c) cells.push_back(ACG->Cells(c, static_cast<int>(i) + 1));
      if (digital)
        DI_From_Cells(cells, Lists, conf_->List_DI[i]);
      else
        AI_From_Cells(cells, Lists, conf_->List_AI[i]);
    }
  } else {
    Panel_Changed();
  }
}

void TFIO_Set_Access::Panel_Changed() {
  if (filling_ || !conf_) return;
  const int k = Active_Input();
  if (k < 0) return;
  if (Active_Type() == Signal_Type::DI && k < static_cast<int>(conf_->List_DI.size())) {
    TDigIn& in = conf_->List_DI[k];
    in.Mnemonic = E_DI_Mnemonic->text().toStdString();
    // An empty combo (-1) leaves the stored value unchanged.
    if (CB_DI_State->currentIndex() >= 0) in.LedModeState = static_cast<TDigLedModeState>(CB_DI_State->currentIndex());
    if (CB_DI_Action->currentIndex() >= 0) in.LedModeAction = static_cast<TLedModeAction>(CB_DI_Action->currentIndex());
    in.DryContact = CB_DI_DryContact->isChecked();
  } else if (Active_Type() == Signal_Type::AI && k < static_cast<int>(conf_->List_AI.size())) {
    TAnaIn& in = conf_->List_AI[k];
    in.Mnemonic = E_AI_Mnemonic->text().toStdString();
    // The type is changed only when it differs, through Choose_Type, before the range texts are
    // copied.
    if (const int type = CB_AI_Type->currentIndex(); type >= 0 && type != in.AnaType)
      Choose_Type(in, static_cast<TAnaType>(type));
    in.LowRange = E_AI_LowLevel->text().toStdString();
    in.HighRange = E_AI_HighLevel->text().toStdString();
    if (CB_AI_State->currentIndex() >= 0) in.LedModeState = static_cast<TAnaLedModeState>(CB_AI_State->currentIndex());
    if (CB_AI_Action->currentIndex() >= 0) in.LedModeAction = static_cast<TLedModeAction>(CB_AI_Action->currentIndex());
  }
}

void TFIO_Set_Access::Btn_OKClick() {
  if (!conf_) return;
  // Any pending table edit is flushed first. A failed check or save shows its message and keeps
  // the dialog open.
  OnExitSave();
  std::string message;
  if (!Check_Configuration(*conf_, message)) {
    plat::Show_Error(message);
    return;
  }
  if (!Save_Configuration(*conf_, IO_Configuration_File, &message)) {
    plat::Show_Error(message);
    return;
  }
  accept();
}

void TFIO_Set_Access::Btn_CalibrateClick() {
  if (!FCalibrateAnalog) return;
  // Uses the address that FormShow read from the project, and shows the calibration window
  // modally.
  FCalibrateAnalog->IP_Address = Calibrate_IP_Address;
  plat::Show_Modal(FCalibrateAnalog);
}
