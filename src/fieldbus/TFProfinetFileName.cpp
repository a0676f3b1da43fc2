/*
 * Asks for the user part of the GSDML file name, shown between two fixed labels: the model's name
 * part and a date part taken once when the window is built. OK, or Enter in the edit, composes
 * Name_File_XML from that same creation time and the typed text, then closes as accepted. Cancel
 * closes without touching Name_File_XML.
 */
#include "fieldbus/TFProfinetFileName.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include "fieldbus/UProfinetXML.h"
#include "platform/Window_Look.h"
#include "common/UComon.h"
#include "common/UDevice_Models.h"
#include "common/ULanguage.h"

TFProfinetFileName* FProfinetFileName = nullptr;

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

TFProfinetFileName::TFProfinetFileName(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FProfinetFileName"));
  setModal(true);
  plat::Apply_Window_Look(this, 540, 205);
  const plat::Title_Panel title = plat::Add_Title_Panel(this, SW_Code, SW_Desc);
  L_SW_Code = title.L_SW_Code;
  L_SW_Desc = title.L_SW_Desc;
  // Taken once here, so the date shown in L_XML_Fix2 and the date Btn_OKClick puts into the name
  // agree even when the window stays open past midnight.
  created_ = Local_Now();

  auto label = [this](const char* name, int x, int y, int w) {
    QLabel* l = new QLabel(this);
    l->setObjectName(name);
    l->setGeometry(x, y, w, 18);
    return l;
  };
  Label1 = label("Label1", 16, 78, 500);
  Label2 = label("Label2", 16, 102, 200);
  L_XML_Fix1 = label("L_XML_Fix1", 16, 124, 208);
  Label4 = label("Label4", 226, 102, 180);
  E_XML_User = new QLineEdit(this);
  E_XML_User->setObjectName("E_XML_User");
  E_XML_User->setGeometry(226, 121, 180, 22);
  Label5 = label("Label5", 416, 102, 110);
  L_XML_Fix2 = label("L_XML_Fix2", 416, 124, 110);
  QFont bold = L_XML_Fix1->font();
  bold.setBold(true);
  L_XML_Fix1->setFont(bold);
  L_XML_Fix2->setFont(bold);
  // The fixed parts are set here rather than in Set_Lang because they are not translated texts.
  L_XML_Fix1->setText(Q(fieldbus::GSDML_Name_Fix1(Device_Model)));
  L_XML_Fix2->setText(Q(fieldbus::GSDML_Name_Fix2(created_)));

  Btn_OK = new QPushButton(this);
  Btn_OK->setObjectName("Btn_OK");
  Btn_OK->setGeometry(164, 162, 96, 28);
  Btn_Cancel = new QPushButton(this);
  Btn_Cancel->setObjectName("Btn_Cancel");
  Btn_Cancel->setGeometry(280, 162, 96, 28);
  Btn_OK->setAutoDefault(false);
  Btn_Cancel->setAutoDefault(false);
  // Enter in the edit takes the same path as the OK button.
  connect(E_XML_User, &QLineEdit::returnPressed, this, &TFProfinetFileName::Btn_OKClick);
  connect(Btn_OK, &QPushButton::clicked, this, &TFProfinetFileName::Btn_OKClick);
  connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
  Set_Lang();
}

void TFProfinetFileName::Set_Lang() {
  plat::Set_Window_Texts(this, L_SW_Desc, Txt(1800), Txt(1801));
  Btn_OK->setText(Q(Txt(1802)));
  Btn_Cancel->setText(Q(Txt(1803)));
  Label1->setText(Q(Txt(1804)));
  Label2->setText(Q(Txt(1805)));
  Label4->setText(Q(Txt(1806)));
  Label5->setText(Q(Txt(1807)));
  E_XML_User->setPlaceholderText(Q(Txt(1808)));
  E_XML_User->setToolTip(Q(Txt(1808)));
  Btn_OK->setToolTip(Q(Txt(1809)));
  Btn_Cancel->setToolTip(Q(Txt(1810)));
}

void TFProfinetFileName::Btn_OKClick() {
  // GSDML_File_Name sanitises and joins the typed text; a blank entry gives just the two fixed
  // parts.
  Name_File_XML = fieldbus::GSDML_File_Name(Device_Model, created_, E_XML_User->text().toStdString());
  accept();
}
