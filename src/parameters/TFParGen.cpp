/*
 * A dialog for editing the ParGen.xml parameters. It builds its panels and controls from the
 * Panels() and Controls() definitions and exposes them to the shared form logic through
 * Widget_State, a Form_State over the widgets. layout_ holds every control's geometry and its
 * hidden and enabled flags, and Apply_Layout copies them onto the widgets after each change.
 * Showing the window loads the file into the form and notes the keys it could not show, a user's
 * list or box choice reorders or moves the panels, and OK checks, confirms the ports, saves and
 * closes. Static hooks let the host replace the certificate file dialog, run the PLC download and
 * confirm ports before saving.
 */
#include "parameters/TFParGen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QString>
#include <QStyle>
#include <QValidator>
#include <QVariant>

#include "parameters/ParGen_Certificates.h"
#include "parameters/ParGen_Checks.h"
#include "parameters/ParGen_File.h"
#include "parameters/ParGen_Lists.h"
#include "parameters/ParGen_Panel_Set.h"
#include "parameters/ParGen_Read.h"
#include "platform/Messages.h"
#include "platform/Window_Look.h"
#include "common/UComon.h"
#include "common/UDevice_Models.h"
#include "common/ULanguage.h"

using namespace pargen;

TFParGen* FParGen = nullptr;

// Optional hooks, all empty here and tested before each use: a replacement for the certificate
// file dialog returning the chosen path, the action of the PLC download link, and a port
// confirmation that cancels OK when it returns false.
std::function<std::string()> TFParGen::Certificate_Dialog;
std::function<void()> TFParGen::PLC_Download;
std::function<bool(const ParGen_Reader&, int, const std::string&)> TFParGen::Confirm_Ports;

namespace {

// Heights of the title strip above and the button strip below; the scroll area fills the height
// between them (see Place_Frames).
constexpr int Title_Height = 69;
constexpr int Button_Panel_Height = 40;
constexpr int Group_Width = Client_Width - 20;  // room for the scroll bar

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A label that runs a function when clicked (the PLC download link).
class Click_Label : public QLabel {
 public:
  using QLabel::QLabel;
  std::function<void()> on_click;

 protected:
  // Runs on release rather than press, only for the left button, after the label's own handling.
  void mouseReleaseEvent(QMouseEvent* e) override {
    QLabel::mouseReleaseEvent(e);
    if (on_click && e->button() == Qt::LeftButton) on_click();
  }
};

// Length and digit limits of an edit. They hold for typing only: a text put
// in by the program (the loader) is kept whole, and the user may still shorten
// it, but no edit may make it longer than the limit (or than it already is)
// nor add a character that is not a digit to a digits-only field.
class Typing_Rule : public QValidator {
 public:
  // The edit is the validator's parent and owns it. textChanged fires for program and user changes
  // alike, so last_ is always the text the next edit attempt starts from.
  Typing_Rule(int max_length, bool digits_only, QLineEdit* edit)
      : QValidator(edit), max_(max_length), digits_(digits_only) {
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& t) { last_ = t; });
  }
  // The text about to be put in by the program.
  void Allow(const QString& text) { last_ = text; }

  // Worked example with max_ 8 and a loaded text of 10 characters: typing an 11th fails (11 >
  // max(8,10)); deleting one passes, but then typing back to 10 fails, since the bound is now
  // max(8,9) = 9.
  State validate(QString& input, int&) const override {
    // An unchanged text, such as the one just announced through Allow, skips the length and digit
    // tests.
    if (input == last_) return Acceptable;
    if (max_ > 0 && input.size() > std::max<qsizetype>(max_, last_.size())) return Invalid;
    // Counting non-digits rather than testing each character keeps a loaded "12a" editable: "12a3"
    // passes (one non-digit, as before), "12ab" fails.
    if (digits_ && Non_Digits(input) > Non_Digits(last_)) return Invalid;
    return Acceptable;
  }

 private:
  static qsizetype Non_Digits(const QString& s) {
    qsizetype n = 0;
    for (QChar c : s)
      if (c < QLatin1Char('0') || c > QLatin1Char('9')) ++n;
    return n;
  }
  // 0 means no length limit.
  int max_;
  bool digits_;
  // The edit's text as last changed; the bound for length and non-digit count.
  QString last_;
};

}  // namespace

// Form_State over the window's widgets; the hidden and enabled flags are
// those of the layout, which the widgets mirror.
class TFParGen::Widget_State : public Form_State {
 public:
  // Holds only a reference to the window, which owns this object through form_.
  explicit Widget_State(TFParGen& w) : w_(w) {}

  // A name exists when it is a registered control or a panel name that Panel_By_Name knows (it
  // returns Panel_Count otherwise).
  bool Exists(const std::string& name) const override {
    return w_.controls_.count(name) != 0 || Panel_By_Name(name) != Panel_Count;
  }

  // Reads whichever widget type the control is. A list gives its current item text, empty when
  // nothing is selected; an unknown name or a push button gives an empty string.
  std::string Text(const std::string& name) const override {
    QWidget* c = w_.Control(name);
    if (auto* e = qobject_cast<QLineEdit*>(c)) return e->text().toStdString();
    if (auto* b = qobject_cast<QComboBox*>(c)) return b->currentText().toStdString();
    if (auto* l = qobject_cast<QLabel*>(c)) return l->text().toStdString();
    if (auto* k = qobject_cast<QCheckBox*>(c)) return k->text().toStdString();
    return std::string();
  }
  // Only edits take text. The typing rule is told first, so a loaded text longer than the limit or
  // holding non-digits is kept whole.
  void Set_Text(const std::string& name, const std::string& text) override {
    if (auto* e = qobject_cast<QLineEdit*>(w_.Control(name))) {
      if (auto* rule = dynamic_cast<Typing_Rule*>(const_cast<QValidator*>(e->validator()))) rule->Allow(Q(text));
      e->setText(Q(text));
    }
  }

  // False for an unknown name or a control that is no check box.
  bool Checked(const std::string& name) const override {
    auto* k = qobject_cast<QCheckBox*>(w_.Control(name));
    return k && k->isChecked();
  }
  // setChecked does not emit clicked, so a change made here runs neither Chosen_By_User nor
  // On_Click.
  void Set_Checked(const std::string& name, bool checked) override {
    if (auto* k = qobject_cast<QCheckBox*>(w_.Control(name))) k->setChecked(checked);
  }

  // -1 both for no selection and for a control that is no list.
  int Index(const std::string& name) const override {
    auto* b = qobject_cast<QComboBox*>(w_.Control(name));
    return b ? b->currentIndex() : -1;
  }
  // An index out of range, e.g. 5 in a list of 3, clears the selection rather than keeping the old
  // one. setCurrentIndex does not emit activated, so On_Change is not run.
  void Set_Index(const std::string& name, int index) override {
    auto* b = qobject_cast<QComboBox*>(w_.Control(name));
    if (!b) return;
    b->setCurrentIndex(index >= 0 && index < b->count() ? index : -1);
  }

  std::vector<std::string> Items(const std::string& name) const override {
    std::vector<std::string> v;
    if (auto* b = qobject_cast<QComboBox*>(w_.Control(name)))
      for (int i = 0; i < b->count(); ++i) v.push_back(b->itemText(i).toStdString());
    return v;
  }
  // Replaces the items and leaves nothing selected; the caller picks an index afterwards, as
  // Set_Lang does.
  void Set_Items(const std::string& name, const std::vector<std::string>& items) override {
    auto* b = qobject_cast<QComboBox*>(w_.Control(name));
    if (!b) return;
    b->clear();
    for (const std::string& s : items) b->addItem(Q(s));
    b->setCurrentIndex(-1);
  }

  // Read from layout_, not from the widget; a name the layout does not hold counts as disabled.
  bool Enabled(const std::string& name) const override {
    return w_.layout_.Has(name) ? w_.layout_[name].enabled : false;
  }
  // The layout is updated and the widget follows at once; a name the layout does not hold is
  // ignored.
  void Set_Enabled(const std::string& name, bool enabled) override {
    if (!w_.layout_.Has(name)) return;
    w_.layout_[name].enabled = enabled;
    if (QWidget* c = w_.Control(name)) c->setEnabled(enabled);
  }

  bool Hidden(const std::string& name) const override { return w_.layout_.Hidden(name); }

 private:
  TFParGen& w_;
};

// form_ is created before any widget, but Widget_State only stores the reference, and nothing
// reads through it until Build_Panels has made the widgets.
TFParGen::TFParGen(QWidget* parent) : QDialog(parent), form_(std::make_unique<Widget_State>(*this)) {
  setObjectName(QStringLiteral("FParGen"));
  setModal(true);
  plat::Apply_Window_Look(this, Client_Width, Client_Height);
  // The width stays fixed; the height is the user's.
  setFixedWidth(Client_Width);
  // Leaves at least 60 pixels for the scroll area between the title and button strips.
  setMinimumHeight(Title_Height + Button_Panel_Height + 60);
  setMaximumHeight(QWIDGETSIZE_MAX);
  // Clears the fixed-size hint so that, with only the width fixed, the frame can still be resized
  // in height.
  setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, false);

  // This window's title panel is 69 pixels high with the code in 32-pixel type.
  const plat::Title_Panel title = plat::Add_Title_Panel(this, SW_Code, SW_Desc, Title_Height);
  L_SW_Code = title.L_SW_Code;
  L_SW_Desc = title.L_SW_Desc;
  QFont code_font = L_SW_Code->font();
  code_font.setPixelSize(32);
  L_SW_Code->setFont(code_font);
  // The code label gets 38 pixels from top 4 for its 32-pixel type, and the description moves to
  // 44, just beneath it.
  L_SW_Code->setGeometry(L_SW_Code->x(), 4, L_SW_Code->width(), 38);
  L_SW_Desc->move(L_SW_Desc->x(), 44);

  P_Button = new QWidget(this);
  P_Button->setObjectName(QStringLiteral("P_Button"));
  Btn_OK = new QPushButton(P_Button);
  Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
  Btn_Cancel = new QPushButton(P_Button);
  Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
  // Neither button becomes the dialog's default button by gaining focus.
  Btn_OK->setAutoDefault(false);
  Btn_Cancel->setAutoDefault(false);
  // OK runs the check-and-save path; Cancel closes without saving.
  connect(Btn_OK, &QPushButton::clicked, this, [this] { Btn_OKClick(); });
  connect(Btn_Cancel, &QPushButton::clicked, this, [this] { reject(); });

  // Vertical scrolling only. With setWidgetResizable false, the inner group widget keeps the
  // height Apply_Layout gives it from the layout's content height.
  CPG = new QScrollArea(this);
  CPG->setObjectName(QStringLiteral("CPG"));
  CPG->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  CPG->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  CPG->setFrameShape(QFrame::NoFrame);
  group_ = new QWidget;
  group_->setObjectName(QStringLiteral("CPG_Group"));
  CPG->setWidget(group_);
  CPG->setWidgetResizable(false);

  // The widgets must exist before the list and layout steps below reach them through form_ and
  // Control.
  Build_Panels();
  Place_Frames();

  // Creation: every panel hidden, the lists built, the panel set and rows
  // laid out, the texts applied.
  const int model = Device_Model;
  // The protocol lists are filled only for protocol-choice models, the IO-Link device list for
  // every model. The panel order is set before the group boxes move, and the texts come last,
  // which also refills the Wi-Fi lists.
  if (Is_Protocol_Choice_Model(model)) Create_Set_Prot_Lists(*form_);
  IOLink_Set_Device_List(*form_, model);
  Order_TAB_Panels();
  Move_GroupBoxs();
  Set_Lang();
}

TFParGen::~TFParGen() = default;

Form_State& TFParGen::Form() { return *form_; }

// nullptr for a name Build_Panels did not register.
QWidget* TFParGen::Control(const std::string& name) const {
  auto it = controls_.find(name);
  return it == controls_.end() ? nullptr : it->second;
}

// nullptr for an id at or past Panel_Count.
QWidget* TFParGen::Panel_Widget(Panel_Id p) const { return p < Panel_Count ? panels_[p] : nullptr; }
QWidget* TFParGen::Panel_Header(Panel_Id p) const { return p < Panel_Count ? headers_[p] : nullptr; }

// Creates one hidden panel per Panel_Def, each made of a flat header button that toggles it and a
// content widget, then a widget for every Control_Def inside its panel's content. Each widget is
// registered in controls_ by name and in names_ by widget.
void TFParGen::Build_Panels() {
  expanded_icon_ = style()->standardIcon(QStyle::SP_ArrowDown);
  collapsed_icon_ = style()->standardIcon(QStyle::SP_ArrowRight);
  QFont header_font(QString::fromLatin1(plat::Window_Font_Family));
  header_font.setPixelSize(15);
  header_font.setBold(true);

  for (const Panel_Def& p : Panels()) {
    auto* panel = new QWidget(group_);
    panel->setObjectName(Q(p.name));
    auto* header = new QPushButton(panel);
    header->setObjectName(Q(p.name + "_Header"));
    header->setFlat(true);
    header->setFont(header_font);
    header->setStyleSheet(QStringLiteral("text-align: left; color: grey; padding-left: 6px;"));
    header->setGeometry(0, 0, Group_Width, Header_Height);
    header->setFocusPolicy(Qt::NoFocus);
    const Panel_Id id = p.id;
    connect(header, &QPushButton::clicked, this, [this, id] { Toggle_Panel(id); });
    auto* content = new QWidget(panel);
    // The content starts 10 pixels high below the header; Apply_Layout gives it its real height.
    content->setGeometry(0, Header_Height, Group_Width, 10);
    panels_[p.id] = panel;
    headers_[p.id] = header;
    contents_[p.id] = content;
    panel->hide();
  }

  for (const Control_Def& d : Controls()) {
    // contents_ is indexed by d.panel, so every control must name a panel built in the loop above.
    QWidget* parent = contents_[d.panel];
    QWidget* w = nullptr;
    switch (d.kind) {
      case Kind::Label:
      case Kind::Dot: {
        auto* l = new QLabel(Q(d.design_caption), parent);
        w = l;
        break;
      }
      case Kind::Link: {
        auto* l = new Click_Label(Q(d.design_caption), parent);
        l->setCursor(Qt::PointingHandCursor);
        l->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
        // The link runs the static hook and does nothing while it is unset.
        l->on_click = [] {
          if (PLC_Download) PLC_Download();
        };
        w = l;
        break;
      }
      case Kind::Edit:
      case Kind::Memo: {
        // A Memo control is made as a single-line edit too.
        auto* e = new QLineEdit(parent);
        if (d.secret) e->setEchoMode(QLineEdit::Password);
        // Length and character rules hold for typing only: a text set by the
        // loader is shown and saved as the file holds it.
        if (d.max_length > 0 || d.digits_only) e->setValidator(new Typing_Rule(d.max_length, d.digits_only, e));
        if (d.lower_case) {
          // textEdited fires only for the user's edits, so a loaded text keeps its case. The
          // setText below fires textChanged, not textEdited, so it does not loop, and the cursor
          // is restored because setText moves it to the end.
          connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            const QString lower = t.toLower();
            if (lower != t) {
              const int pos = e->cursorPosition();
              e->setText(lower);
              e->setCursorPosition(pos);
            }
          });
        }
        w = e;
        break;
      }
      case Kind::Combo: {
        auto* b = new QComboBox(parent);
        b->setEditable(false);
        for (const std::string& s : d.items) b->addItem(Q(s));
        // The first item is selected, or none when the list has no items at design time.
        b->setCurrentIndex(d.items.empty() ? -1 : 0);
        const std::string name = d.name;
        // Picking the item that is already shown changes nothing but that
        // the user chose it.
        connect(b, &QComboBox::activated, this, [this, b, name](int i) {
          Chosen_By_User(unread_, name);
          if (b->property("shown_index").toInt() == i) return;
          b->setProperty("shown_index", i);
          On_Change(name);
        });
        w = b;
        break;
      }
      case Kind::Check: {
        auto* k = new QCheckBox(Q(d.design_caption), parent);
        const std::string name = d.name;
        // clicked fires for user clicks only; the choice is recorded before On_Click.
        connect(k, &QCheckBox::clicked, this, [this, name](bool) {
          Chosen_By_User(unread_, name);
          On_Click(name);
        });
        w = k;
        break;
      }
      case Kind::Button: {
        auto* b = new QPushButton(Q(d.design_caption), parent);
        b->setAutoDefault(false);
        const std::string name = d.name;
        connect(b, &QPushButton::clicked, this, [this, name] { Btn_OnCertificate(name); });
        w = b;
        break;
      }
    }
    // Every widget routes its events through the window's eventFilter. It starts at its design
    // geometry until Apply_Layout places it.
    w->setObjectName(Q(d.name));
    w->installEventFilter(this);  // "." in octet edits, mouse wheel
    w->setGeometry(d.x, d.y, d.w, d.h);
    if (d.always_disabled) w->setEnabled(false);
    controls_.emplace(d.name, w);
    names_.emplace(w, d.name);
  }
}

// With a height of 500, the button strip takes the bottom 40 pixels and the scroll area is 500 -
// 69 - 40 = 391 pixels high; the height never goes below 0.
void TFParGen::Place_Frames() {
  const int h = height();
  P_Button->setGeometry(0, h - Button_Panel_Height, Client_Width, Button_Panel_Height);
  Btn_OK->setGeometry(219, 6, 110, 28);
  Btn_Cancel->setGeometry(335, 6, 110, 28);
  CPG->setGeometry(0, Title_Height, Client_Width, std::max(0, h - Title_Height - Button_Panel_Height));
}

// Any width change is forced back to Client_Width; only the height follows the user.
void TFParGen::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  if (width() != Client_Width) setFixedWidth(Client_Width);
  Place_Frames();
}

// Copies layout_ onto the widgets: each control's geometry, hidden and enabled flags, and each
// panel's top, shown height, collapse state and caption, then the tab order and the inner widget's
// height. Call it after every change to layout_.
void TFParGen::Apply_Layout() {
  for (const Control_Def& d : Controls()) {
    QWidget* w = Control(d.name);
    const Geometry& g = layout_[d.name];
    w->setGeometry(g.x, g.y, g.w, g.h);
    w->setHidden(g.hidden);
    w->setEnabled(g.enabled);
  }
  for (const Panel_Def& p : Panels()) {
    const Panel_State& s = layout_.Panel(p.id);
    panels_[p.id]->setGeometry(0, s.top, Group_Width, s.Shown_Height());
    // The content height excludes the header and is at least 0.
    contents_[p.id]->setGeometry(0, Header_Height, Group_Width, std::max(0, s.height - Header_Height));
    contents_[p.id]->setHidden(s.collapsed);
    headers_[p.id]->setText(Q(s.caption));
    // The icon is set only when the collapse state has changed or there is no icon yet. On the
    // first pass the property is unset, so the comparison differs and the icon is set.
    if (headers_[p.id]->property("collapsed") != QVariant(s.collapsed) || headers_[p.id]->icon().isNull()) {
      headers_[p.id]->setIcon(s.collapsed ? collapsed_icon_ : expanded_icon_);
      headers_[p.id]->setProperty("collapsed", s.collapsed);
    }
    panels_[p.id]->setHidden(s.hidden);
  }
  // Tab order follows the panels' order.
  QWidget* prev = nullptr;
  // Chains the panels for tab focus in the layout's order.
  for (Panel_Id id : layout_.Order()) {
    if (prev) QWidget::setTabOrder(prev, panels_[id]);
    prev = panels_[id];
  }
  // At least 1 pixel, so the scroll area always holds a sized widget.
  group_->resize(Group_Width, std::max(1, layout_.Content_Height()));
  // The current index of each list becomes the baseline the activated handler compares against.
  Note_Shown_Items();
}

void TFParGen::Note_Shown_Items() {
  for (const Control_Def& d : Controls())
    if (d.kind == Kind::Combo)
      if (auto* b = qobject_cast<QComboBox*>(Control(d.name))) b->setProperty("shown_index", b->currentIndex());
}

// Flips the state, then has Stack recompute the panel tops before the widgets are updated.
void TFParGen::Toggle_Panel(Panel_Id p) {
  Panel_State& s = layout_.Panel(p);
  s.collapsed = !s.collapsed;
  layout_.Stack();
  Apply_Layout();
}

void TFParGen::Order_TAB_Panels() {
  layout_.Order_TAB_Panels(Device_Model, *form_);
  Apply_Layout();
}

void TFParGen::Move_GroupBoxs() {
  layout_.Move_GroupBoxs(Device_Model, *form_);
  Apply_Layout();
}

// Exceptions from either step are swallowed. When Order_TAB_Panels throws, Move_GroupBoxs does not
// run.
void TFParGen::Update_CategoryPanel_Ziverira() {
  try {
    Order_TAB_Panels();
    Move_GroupBoxs();
  } catch (...) {
    // The panels keep the state the failure left them in.
  }
}

// Dispatches a user's list choice. The BACnet types rebuild the IO-Link device list and redo the
// whole panel set, the SNMP and Wi-Fi lists only move the group boxes, and the device choice
// updates the protocol list first. Other lists change no layout.
void TFParGen::On_Change(const std::string& sender) {
  const int model = Device_Model;
  if (sender == "CB_BACnet_Slave_Type" || sender == "CB_BACnet_Master_Type") {
    IOLink_Set_Device_List(*form_, model);
    Order_TAB_Panels();
    Move_GroupBoxs();
  } else if (sender == "CB_SNMP_Agent_SecurityLevel" || sender == "CB_WiFi_Type" || sender == "CB_WiFi_Secure_Type") {
    Move_GroupBoxs();
  } else if (sender == "CB_Select_Device") {
    Update_Protocol_Ziverira(*form_);
    Update_CategoryPanel_Ziverira();
  } else if (sender == "CB_Select_Protocol" || sender == "CB_Select_IIoT_Protocol") {
    Update_CategoryPanel_Ziverira();
  }
}

// Only these check boxes move the group boxes; any other click changes no layout.
void TFParGen::On_Click(const std::string& sender) {
  static const char* const relayout[] = {
      "CB_MQTT_WillFlag",        "CB_MQTT_PublishTopicConnection", "CB_TLS_Enable",         "CB_TLS_En_Server_Auth",
      "CB_TLS_En_Client_Auth",   "CB_WiFi_IP_Auto",                "CB_WiFi_En_DHCP",       "CB_SNMP_Agent_Version3",
      "CB_EthConn_En_DHCP_Cable", "CB_EthConn_En_DHCP_WiFi",       "CB_PLC_Enable"};
  for (const char* n : relayout)
    if (sender == n) {
      Move_GroupBoxs();
      return;
    }
}

// Moves focus to the next octet edit only when there is one, shown and enabled. Returns true in
// every case, so the '.' is never typed into the edit.
bool TFParGen::Dot_Key(const std::string& sender) {
  const std::string next = Next_Octet(Device_Model, sender);
  if (!next.empty() && !layout_.Hidden(next) && layout_[next].enabled) {
    if (QWidget* w = Control(next)) w->setFocus(Qt::OtherFocusReason);
  }
  return true;
}

bool TFParGen::eventFilter(QObject* obj, QEvent* e) {
  auto it = names_.find(obj);
  // Only registered controls are handled here; other objects go to the base class.
  if (it == names_.end()) return QDialog::eventFilter(obj, e);
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const Control_Def* d = Find_Control(it->second);
    // A '.' in an octet edit is consumed; every other key passes on.
    if (d && d->octet && k->text() == QStringLiteral(".")) return Dot_Key(it->second);
  } else if (e->type() == QEvent::Wheel) {
    // Over the panels the wheel scrolls the panel group; it never turns a
    // list or an edit.
    QApplication::sendEvent(CPG->verticalScrollBar(), e);
    // Returning true keeps the control itself from seeing the wheel.
    return true;
  }
  return QDialog::eventFilter(obj, e);
}

// Maps each certificate button to the edit that takes its file name; any other sender does
// nothing. The host's hook is used when set, otherwise a plain open-file dialog, and
// Pick_Certificate decides, with the project path, whether the result fills the edit.
void TFParGen::Btn_OnCertificate(const std::string& sender) {
  static const std::map<std::string, std::string> fields = {
      {"Btn_TLS_Server_Cert", "E_TLS_Server_Cert"},
      {"Btn_TLS_CA_Cert", "E_TLS_CA_Cert"},
      {"Btn_TLS_Client_Cert", "E_TLS_Client_Cert"},
      {"Btn_TLS_Client_Cert_Key", "E_TLS_Client_Cert_Key"}};
  auto it = fields.find(sender);
  if (it == fields.end()) return;
  auto dialog = [this]() -> std::string {
    if (Certificate_Dialog) return Certificate_Dialog();
    return QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("Any Files (*)")).toStdString();
  };
  const Cert_Result r = Pick_Certificate(Project_Path, dialog);
  // Goes through form_ so the edit's typing rule accepts the name as given.
  if (r.Fills_Field()) form_->Set_Text(it->second, r.name);
}

// Loads only when the program shows the window, not on a show from the window system such as
// restoring a minimised window.
void TFParGen::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!e->spontaneous()) Form_Show();
}

// Each show restarts from the file: unread_ is emptied, then filled by the loader with keys it
// could not show. An unreadable file is reported as an error, and unread keys are listed in one
// warning. The panel set is redone only for models whose set follows the choices; the group boxes
// are always moved.
void TFParGen::Form_Show() {
  std::string error;
  unread_.clear();
  const Load_Status status = Load_ParGen(ParGen_File, *form_, &error, &unread_);
  if (status == Load_Status::Unreadable) plat::Show_Error(error);
  if (!unread_.empty()) plat::Show_Message(Not_Shown_Warning(unread_, ParGen_File), plat::Msg_Kind::Warning);
  const int model = Device_Model;
  if (Panel_Set_Follows_Choices(model)) Order_TAB_Panels();
  Move_GroupBoxs();
}

// The order is: check the data (unread_ included), then confirm the ports when the hook is set and
// the model is no IO hub, then save. Any refusal or failure keeps the window open, and it closes
// only after a successful save.
void TFParGen::Btn_OKClick() {
  if (!Controllo_Dati(*form_, unread_)) return;
  if (Confirm_Ports && !Is_IO_Hub(Device_Model)) {
    if (!Confirm_Ports(ParGen_Reader::Of_Form(*form_, Device_Model), Device_Model, IOLink_SetAccess_File)) return;
  }
  std::string error;
  if (!Save_ParGen(*form_, ParGen_File, &error)) {
    // A fixed message naming the file is used when the saver gives no error text.
    plat::Show_Error(error.empty() ? "Error! Cannot write the file \"" + ParGen_File + "\"" : error);
    return;
  }
  accept();
}

// Sets the window texts, the button captions and tooltips, and each control's caption and hint
// from the language texts. Only labels and check boxes take a caption, and number 0 keeps the
// design caption.
void TFParGen::Set_Lang() {
  plat::Set_Window_Texts(this, L_SW_Desc, Txt(400), Txt(401));
  Btn_OK->setText(Q(Txt(402)));
  Btn_Cancel->setText(Q(Txt(403)));
  Btn_OK->setToolTip(Q(Txt(404)));
  Btn_Cancel->setToolTip(Q(Txt(405)));

  for (const Control_Def& d : Controls()) {
    QWidget* w = Control(d.name);
    if (d.caption_text > 0) {
      const QString t = Q(Txt(d.caption_text));
      if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(t);
      else if (auto* k = qobject_cast<QCheckBox*>(w))
        k->setText(t);
    }
    if (d.hint_text > 0) w->setToolTip(Q(Txt(d.hint_text)));
  }

  // The three Wi-Fi lists take their items from the texts and select the first.
  auto items = [](int first, int count) {
    std::vector<std::string> v;
    for (int i = 0; i < count; ++i) v.push_back(Txt(first + i));
    return v;
  };
  const std::pair<const char*, std::vector<std::string>> lists[] = {
      {"CB_WiFi_Type", items(459, 3)}, {"CB_WiFi_Secure_Type", items(496, 4)}, {"CB_WiFi_Channel", items(520, 12)}};
  // Refilling clears the previous choice and selects the first item. These are program changes, so
  // On_Change is not run.
  for (const auto& [name, v] : lists) {
    form_->Set_Items(name, v);
    form_->Set_Index(name, 0);
  }
  // Resets the baseline so that the user's next pick is compared with item 0.
  Note_Shown_Items();
}
