/*
 * Builds the modal About dialog: a badge picture and the product name, code, version and manual
 * code for the current Device_Model, plus a link caption. FormShow fills these from the model at
 * construction and again before each showing. It switches to the partner badge and hides the
 * manual line where the model calls for it. A click on either badge or on the link caption is
 * caught by the event filter and opens the product page with the desktop's default handler.
 */
#include "shell/TFAbout.h"

#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QString>
#include <QUrl>

#include "platform/Window_Look.h"
#include "common/UComon.h"
#include "common/UDevice_Models.h"
#include "shell/UMain_Exports.h"

TFAbout* FAbout = nullptr;

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Fixed client size; FormShow reapplies it and anchors the link caption to its right edge.
constexpr int Client_Width = 425;
constexpr int Client_Height = 148;

// A square badge with a letter: the maker's logo and the partner's picture.
QPixmap Badge(const QColor& colour, const QString& letter) {
  // Draws, on a transparent 81-pixel square matching the labels' 81x81 geometry, a rounded square
  // inset 2 pixels with the letter centred in white.
  QPixmap p(81, 81);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setBrush(colour);
  g.setPen(Qt::NoPen);
  g.drawRoundedRect(QRectF(2, 2, 77, 77), 14, 14);
  QFont f("Verdana");
  f.setPixelSize(46);
  f.setBold(true);
  g.setFont(f);
  g.setPen(Qt::white);
  g.drawText(QRect(0, 0, 81, 81), Qt::AlignCenter, letter);
  return p;
}

// Fixed-size label used for every text row; callers narrow some of them afterwards.
QLabel* Text(QWidget* parent, const char* name, int left, int top, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->move(left, top);
  l->resize(280, 15);
  return l;
}
}  // namespace

TFAbout::TFAbout(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FAbout"));
  setModal(true);
  plat::Apply_Window_Look(this, Client_Width, Client_Height);

  Image2 = new QLabel(this);
  Image2->setObjectName("Image2");
  Image2->setGeometry(32, 24, 81, 81);
  Image2->setPixmap(Badge(QColor(0, 84, 147), "Q"));
  // Both badges occupy the same place; FormShow leaves exactly one of them visible.
  I_Mivano = new QLabel(this);
  I_Mivano->setObjectName("I_Mivano");
  I_Mivano->setGeometry(32, 24, 81, 81);
  I_Mivano->setPixmap(Badge(QColor(46, 125, 50), "M"));
  I_Mivano->hide();
  // Clicks are handled in eventFilter, since QLabel has no clicked signal.
  for (QLabel* l : {Image2, I_Mivano}) {
    l->setCursor(Qt::PointingHandCursor);
    l->installEventFilter(this);
  }

  Label1 = Text(this, "Label1", 128, 24, "Software Arbolyn ");
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  Label2 = Text(this, "Label2", 128, 39, QString());
  Label6 = Text(this, "Label6", 128, 62, "Software Code : ");
  Label9 = Text(this, "Label9", 240, 62, QString());
  Label3 = Text(this, "Label3", 128, 77, "Version :");
  Label10 = Text(this, "Label10", 240, 77, QString());
  Label8 = Text(this, "Label8", 128, 93, "Document Code :");
  Label12 = Text(this, "Label12", 240, 93, QString());
  // Captions span x 128 to 236 and values x 240 to 410, so the two columns do not overlap.
  for (QLabel* l : {Label6, Label3, Label8}) l->resize(108, 15);
  for (QLabel* l : {Label9, Label10, Label12}) l->resize(170, 15);

  Label4 = new QLabel(this);
  Label4->setObjectName("Label4");
  Label4->setStyleSheet("color: blue; text-decoration: underline;");
  Label4->setCursor(Qt::PointingHandCursor);
  Label4->installEventFilter(this);

  LbButton1 = new QPushButton("OK", this);
  LbButton1->setObjectName("LbButton1");
  LbButton1->setGeometry(32, 115, 81, 22);
  connect(LbButton1, &QPushButton::clicked, this, &QDialog::accept);

  // Fills the contents at construction, before any showEvent.
  Set_Lang();
  FormShow();
}

void TFAbout::Set_Lang() { setWindowTitle("About..."); }

// Refreshes the contents before the base handling, so each showing reflects the current
// Device_Model.
void TFAbout::showEvent(QShowEvent* e) {
  FormShow();
  QDialog::showEvent(e);
}

void TFAbout::FormShow() {
  // Resets to the default state first, since the dialog may be shown again for another model.
  I_Mivano->hide();
  Image2->show();
  Label8->show();
  Label12->show();
  const int model = Device_Model;
  // An unknown model (index below zero) leaves the value labels unchanged, while the link caption
  // is still set.
  if (Model_Index(model) >= 0) {
    Label2->setText(Q(Get_SW_Desc(model)));
    Label9->setText(Q(Get_SW_Code(model)));
    Label10->setText(Q(Get_SW_Version(model)));
    Label12->setText(Q(Get_Manual_Code(model)));
  }
  Label4->setText(Q(Web_Link_Caption(model)));
  if (Is_Partner_Edition(model)) {
    I_Mivano->show();
    Image2->hide();
  }
  // A model without a manual (the partner edition) shows no document line.
  if (Model_Index(model) >= 0 && Get_Manual_Code(model).empty()) {
    Label8->hide();
    Label12->hide();
  }
  // Anchored to the right edge, ending where the designed caption ends.
  Label4->adjustSize();
  // A caption 100 pixels wide lands at x 313, ending 12 pixels inside the 425-pixel client width.
  Label4->move(Client_Width - 12 - Label4->width(), 131);
  plat::Set_Fixed_Client_Size(this, Client_Width, Client_Height);
}

void TFAbout::Label4Click() {
  const std::string url = Product_Page_Url(Device_Model, Get_SW_Code(Device_Model));
  // An empty URL opens nothing.
  if (!url.empty()) QDesktopServices::openUrl(QUrl(Q(url)));
}

bool TFAbout::eventFilter(QObject* watched, QEvent* event) {
  // Releasing the mouse on a badge or on the link consumes the event and opens the product page;
  // every other event goes to the base filter.
  if ((watched == Label4 || watched == Image2 || watched == I_Mivano) && event->type() == QEvent::MouseButtonRelease) {
    Label4Click();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}
