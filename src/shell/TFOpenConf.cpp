/*
 * Lists the project folders and records the choice in Name_Conf. Each show made by the program
 * reloads SL and the list through Load_List; changing the selection copies the matching SL entry;
 * OK and Cancel only accept or reject, and the caller reads Name_Conf after an accepted run.
 */
#include "shell/TFOpenConf.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>

#include "platform/Messages.h"
#include "platform/Window_Look.h"
#include "common/UComon.h"
#include "common/ULanguage.h"
#include "common/UProject.h"

TFOpenConf* FOpenConf = nullptr;

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

TFOpenConf::TFOpenConf(QWidget* parent) : QDialog(parent) {
  setObjectName("FOpenConf");
  setModal(true);
  plat::Apply_Window_Look(this, 377, 351);
  const plat::Title_Panel title = plat::Add_Title_Panel(this, SW_Code, "");
  L_SW_Code = title.L_SW_Code;
  L_SW_Desc = title.L_SW_Desc;

  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setGeometry(16, 78, 345, 18);
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setGeometry(16, 96, 345, 204);
  Btn_OK = new QPushButton(this);
  Btn_OK->setObjectName("Btn_OK");
  Btn_OK->setGeometry(84, 312, 96, 28);
  Btn_Cancel = new QPushButton(this);
  Btn_Cancel->setObjectName("Btn_Cancel");
  Btn_Cancel->setGeometry(196, 312, 96, 28);

  // Rows match SL because the list is filled from SL in order; row -1 (no selection) or an
  // out-of-range row leaves Name_Conf unchanged.
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0 && static_cast<size_t>(row) < SL.size()) Name_Conf = SL[static_cast<size_t>(row)];
  });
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
  // Signals are blocked while refilling so clearing and adding rows cannot change Name_Conf; the
  // preselection below sets it directly.
  ListBox1->blockSignals(true);
  ListBox1->clear();
  for (const auto& n : SL) ListBox1->addItem(Q(n));
  ListBox1->blockSignals(false);
  // With no preselection (negative index) Name_Conf keeps the value from an earlier showing.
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
