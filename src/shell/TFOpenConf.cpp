#include "shell/TFOpenConf.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>

#include "shell/UComon.h"
#include "shell/ULanguage.h"
#include "shell/UProject.h"

TFOpenConf* FOpenConf = nullptr;

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

TFOpenConf::TFOpenConf(QWidget* parent) : QDialog(parent) {
  setObjectName("FOpenConf");
  setFixedSize(377, 351);
  L_SW_Code = new QLabel(this);
  L_SW_Code->setObjectName("L_SW_Code");
  L_SW_Code->setGeometry(8, 4, 361, 28);
  QFont f = L_SW_Code->font();
  f.setPixelSize(22);
  f.setBold(true);
  L_SW_Code->setFont(f);
  L_SW_Code->setStyleSheet("color: gray;");
  L_SW_Desc = new QLabel(this);
  L_SW_Desc->setObjectName("L_SW_Desc");
  L_SW_Desc->setGeometry(8, 34, 361, 18);

  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setGeometry(16, 62, 345, 18);
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setGeometry(16, 82, 345, 214);
  Btn_OK = new QPushButton(this);
  Btn_OK->setObjectName("Btn_OK");
  Btn_OK->setGeometry(84, 308, 96, 30);
  Btn_Cancel = new QPushButton(this);
  Btn_Cancel->setObjectName("Btn_Cancel");
  Btn_Cancel->setGeometry(196, 308, 96, 30);

  connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0 && static_cast<size_t>(row) < SL.size()) Name_Conf = SL[static_cast<size_t>(row)];
  });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { accept(); });
  connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

  Set_Lang();
}

void TFOpenConf::Set_Lang() {
  setWindowTitle(Q(Txt(200)));
  L_SW_Code->setText(Q(SW_Code));
  L_SW_Desc->setText(Q(Txt(201)));
  Label1->setText(Q(Txt(202)));
  Btn_OK->setText(Q(Txt(203)));
  Btn_Cancel->setText(Q(Txt(204)));
  ListBox1->setToolTip(Q(Txt(205)));
  Btn_OK->setToolTip(Q(Txt(206)));
  Btn_Cancel->setToolTip(Q(Txt(207)));
}

int TFOpenConf::Search_Open_Conf(const std::string& snc) const { return ::Search_Open_Conf(SL, snc); }

void TFOpenConf::Load_List() {
  SL = List_Projects();
  ListBox1->blockSignals(true);
  ListBox1->clear();
  for (const auto& n : SL) ListBox1->addItem(Q(n));
  ListBox1->blockSignals(false);
  const int i = Open_Preselect_Index(SL);
  if (i >= 0) {
    ListBox1->setCurrentRow(i);
    Name_Conf = SL[static_cast<size_t>(i)];
  }
}

void TFOpenConf::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!e->spontaneous()) Load_List();
}
