/*
 * Lays out the engineering-unit picker and keeps its unit list in step with its category combo.
 * Choosing a category (CB_Select_TypeSelect) reloads the units. The select button turns the chosen
 * category and unit into a numeric code in E_Selected_EU and that code's name in Label5.
 * Ask_BACnet_Eng_Unit seeds the edit and the label with the cell's code, shows the dialog modally
 * and returns the edit's text only after OK. Both handlers read BACnet_Unit_Categories() and check
 * every combo index against it before using it.
 */
#include "fieldbus/TFBACnet_Eng_Unit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QString>

#include "fieldbus/BACnet_Units.h"
#include "platform/Modal_Window.h"
#include "platform/Window_Look.h"
#include "common/UComon.h"
#include "common/ULanguage.h"

TFBACnet_Eng_Unit* FBACnet_Eng_Unit = nullptr;

namespace {

// Client size of the window; the button panel takes its bottom Button_Panel_Height pixels.
constexpr int Client_Width = 548, Client_Height = 306, Button_Panel_Height = 40;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Creates a widget of type W under `parent`, names it so it can be found by object name, and
// places it at a fixed geometry; the Qt parent owns it.
template <class W>
W* Make(QWidget* parent, const char* name, int x, int y, int w, int h) {
  auto* widget = new W(parent);
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(x, y, w, h);
  return widget;
}

}  // namespace

TFBACnet_Eng_Unit::TFBACnet_Eng_Unit(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FBACnet_Eng_Unit"));
  setModal(true);
  plat::Apply_Window_Look(this, Client_Width, Client_Height);
  const plat::Title_Panel title = plat::Add_Title_Panel(this, SW_Code, SW_Desc);
  L_SW_Code = title.L_SW_Code;
  L_SW_Desc = title.L_SW_Desc;

  const int top = plat::Title_Panel_Height;
  Label1 = Make<QLabel>(this, "Label1", 12, top + 14, 220, 22);
  E_Selected_EU = Make<QLineEdit>(this, "E_Selected_EU", 236, top + 12, 70, 24);
  Label5 = Make<QLabel>(this, "Label5", 314, top + 14, 226, 22);
  Label2 = Make<QLabel>(this, "Label2", 12, top + 48, 400, 22);
  QFont bold = Label2->font();
  bold.setBold(true);
  Label2->setFont(bold);
  Label3 = Make<QLabel>(this, "Label3", 12, top + 80, 120, 22);
  CB_Select_Type = Make<QComboBox>(this, "CB_Select_Type", 136, top + 78, 300, 24);
  Label4 = Make<QLabel>(this, "Label4", 12, top + 112, 120, 22);
  CB_Select_Unit = Make<QComboBox>(this, "CB_Select_Unit", 136, top + 110, 300, 24);
  CB_Select_Unit->setMaxVisibleItems(20);
  Btn_Select_Eng_Unit = Make<QPushButton>(this, "Btn_Select_Eng_Unit", 136, top + 146, 200, 28);
  Btn_Select_Eng_Unit->setAutoDefault(false);
  // Categories are added in BACnet_Unit_Categories() order, so a combo index is also an index into
  // that vector; both handlers below rely on this.
  for (const fieldbus::BACnet_Unit_Category& c : fieldbus::BACnet_Unit_Categories())
    CB_Select_Type->addItem(QString::fromLatin1(c.name));
  CB_Select_Type->setCurrentIndex(0);

  auto* panel = Make<QWidget>(this, "P_Button", 0, Client_Height - Button_Panel_Height, Client_Width,
                              Button_Panel_Height);
  // OK sits two 106-pixel steps from the right edge and Cancel one step; with a width of 548 they
  // start at x 336 and 442.
  Btn_OK = Make<QPushButton>(panel, "Btn_OK", Client_Width - 2 * 106, 6, 100, 28);
  Btn_Cancel = Make<QPushButton>(panel, "Btn_Cancel", Client_Width - 106, 6, 100, 28);
  Btn_OK->setAutoDefault(false);
  Btn_Cancel->setAutoDefault(false);

  connect(CB_Select_Type, QOverload<int>::of(&QComboBox::activated), this, [this] { CB_Select_TypeSelect(); });
  connect(Btn_Select_Eng_Unit, &QPushButton::clicked, this, [this] { Btn_Select_Eng_UnitClick(); });
  connect(Btn_OK, &QPushButton::clicked, this, [this] { accept(); });
  connect(Btn_Cancel, &QPushButton::clicked, this, [this] { reject(); });
  // Fills the unit combo for category 0 before the window is first shown.
  CB_Select_TypeSelect();
  Set_Lang();
}

void TFBACnet_Eng_Unit::Set_Lang() {
  plat::Set_Window_Texts(this, L_SW_Desc, Txt(2200), Txt(2201));
  Btn_OK->setText(Q(Txt(2202)));
  Btn_Cancel->setText(Q(Txt(2203)));
  Label1->setText(Q(Txt(2204)));
  Label2->setText(Q(Txt(2205)));
  Label3->setText(Q(Txt(2206)));
  Label4->setText(Q(Txt(2207)));
  Btn_Select_Eng_Unit->setText(Q(Txt(2208)));
}

void TFBACnet_Eng_Unit::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Shows that come from the window system, such as restoring a minimized window, keep the current
  // unit; only a show the program asks for reloads the unit list.
  if (event->spontaneous()) return;
  // The category chosen last time stays chosen, with its first unit.
  CB_Select_TypeSelect();
}

void TFBACnet_Eng_Unit::CB_Select_TypeSelect() {
  // The list is cleared first, so an out-of-range category leaves it empty.
  CB_Select_Unit->clear();
  const auto& categories = fieldbus::BACnet_Unit_Categories();
  const int i = CB_Select_Type->currentIndex();
  if (i < 0 || i >= static_cast<int>(categories.size())) return;
  for (int code : categories[static_cast<size_t>(i)].codes) CB_Select_Unit->addItem(Q(fieldbus::Desc_Unit(code)));
  CB_Select_Unit->setCurrentIndex(0);
}

void TFBACnet_Eng_Unit::Btn_Select_Eng_UnitClick() {
  const auto& categories = fieldbus::BACnet_Unit_Categories();
  const int cat = CB_Select_Type->currentIndex();
  const int unit = CB_Select_Unit->currentIndex();
  // Stays 0 when either combo has no valid selection, for example when the unit list is empty.
  int code = 0;  // no unit selected
  if (cat >= 0 && cat < static_cast<int>(categories.size())) {
    const std::vector<int>& codes = categories[static_cast<size_t>(cat)].codes;
    if (unit >= 0 && unit < static_cast<int>(codes.size())) code = codes[static_cast<size_t>(unit)];
  }
  E_Selected_EU->setText(QString::number(code));
  Label5->setText(Q("-> " + fieldbus::Desc_Unit(code)));
}

std::optional<std::string> Ask_BACnet_Eng_Unit(TFBACnet_Eng_Unit& dialog, const std::string& current) {
  dialog.E_Selected_EU->setText(Q(current));
  // Both are set before the dialog is shown, so it opens on the cell's current code rather than on
  // whatever the last OK left there.
  dialog.Label5->setText(Q(fieldbus::Unit_Label(current)));
  if (plat::Show_Modal(&dialog) != QDialog::Accepted) return std::nullopt;
  // The text is returned as the edit holds it, whether typed or set by the select button; nothing
  // here checks that it is a number.
  return dialog.E_Selected_EU->text().toStdString();
}
