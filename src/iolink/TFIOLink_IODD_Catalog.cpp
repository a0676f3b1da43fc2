#include "iolink/TFIOLink_IODD_Catalog.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QTableWidget>

#include "iolink/UIODD_Catalog.h"
#include "platform/Messages.h"
#include "platform/Window_Look.h"
#include "common/UComon.h"
#include "common/ULanguage.h"

TFIOLink_IODD_Catalog* FIOLink_IODD_Catalog = nullptr;

std::function<std::string(QWidget*)> TFIOLink_IODD_Catalog::Open_Dialog_Hook;

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kWidth = 800;
constexpr int kHeight = 400;
constexpr int kButtonBar = 44;
}  // namespace

TFIOLink_IODD_Catalog::TFIOLink_IODD_Catalog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FIOLink_IODD_Catalog"));
  setModal(true);
  plat::Apply_Window_Look(this, kWidth, kHeight);
  const plat::Title_Panel title = plat::Add_Title_Panel(this, SW_Code, SW_Desc);
  L_SW_Code = title.L_SW_Code;
  L_SW_Desc = title.L_SW_Desc;

  ASG_IODD_Cat = new QTableWidget(1, 3, this);
  ASG_IODD_Cat->setObjectName(QStringLiteral("ASG_IODD_Cat"));
  ASG_IODD_Cat->setGeometry(0, plat::Title_Panel_Height, kWidth, kHeight - plat::Title_Panel_Height - kButtonBar);
  ASG_IODD_Cat->setSelectionBehavior(QAbstractItemView::SelectRows);
  ASG_IODD_Cat->setSelectionMode(QAbstractItemView::SingleSelection);
  ASG_IODD_Cat->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ASG_IODD_Cat->verticalHeader()->setVisible(false);
  ASG_IODD_Cat->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  ASG_IODD_Cat->horizontalHeader()->setStretchLastSection(true);
  ASG_IODD_Cat->setColumnWidth(0, 200);
  ASG_IODD_Cat->setColumnWidth(1, 260);

  const int by = kHeight - kButtonBar + 8;
  Btn_Add_IODD = new QPushButton(this);
  Btn_Add_IODD->setObjectName(QStringLiteral("Btn_Add_IODD"));
  Btn_Add_IODD->setGeometry(12, by, 140, 28);
  Btn_OK = new QPushButton(this);
  Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
  Btn_OK->setGeometry(kWidth - 2 * 110 - 12, by, 100, 28);
  Btn_OK->setDefault(true);
  Btn_Cancel = new QPushButton(this);
  Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
  Btn_Cancel->setGeometry(kWidth - 110, by, 100, 28);

  connect(Btn_OK, &QPushButton::clicked, this, [this] { Btn_OKClick(); });
  connect(Btn_Cancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(Btn_Add_IODD, &QPushButton::clicked, this, [this] { Btn_Add_IODDClick(); });
  // A double click anywhere in the grid, the header included, takes the selected row.
  connect(ASG_IODD_Cat, &QTableWidget::cellDoubleClicked, this, [this](int, int) { Btn_OKClick(); });
  connect(ASG_IODD_Cat->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int) { Btn_OKClick(); });

  Set_Lang();
}

void TFIOLink_IODD_Catalog::Set_Headers() {
  ASG_IODD_Cat->setHorizontalHeaderLabels({Q(Txt(1308)), Q(Txt(1309)), Q(Txt(1310))});
}

void TFIOLink_IODD_Catalog::Set_Lang() {
  plat::Set_Window_Texts(this, L_SW_Desc, Txt(1300), Txt(1301));
  Btn_OK->setText(Q(Txt(1302)));
  Btn_Cancel->setText(Q(Txt(1303)));
  Btn_Add_IODD->setText(Q(Txt(1304)));
  Btn_OK->setToolTip(Q(Txt(1305)));
  Btn_Cancel->setToolTip(Q(Txt(1306)));
  Btn_Add_IODD->setToolTip(Q(Txt(1307)));
  Set_Headers();
}

void TFIOLink_IODD_Catalog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Form_Show();
}

void TFIOLink_IODD_Catalog::Form_Show() {
  ASG_IODD_Cat->setRowCount(1);
  Set_Headers();
  for (int c = 0; c < 3; ++c) ASG_IODD_Cat->setItem(0, c, new QTableWidgetItem());
  Read_Catalog();
  if (ASG_IODD_Cat->currentRow() < 0) Select_Row(1);
}

void TFIOLink_IODD_Catalog::Read_Catalog() {
  std::vector<std::string> refused;
  const std::vector<TCatalog_Row> rows = Read_IODD_Catalog(IODD_Catalog_Folder, IOLink_StaDef_Folder, &refused);
  for (const std::string& message : refused) plat::Show_Message(message, plat::Msg_Kind::Warning);
  const int previous = ASG_IODD_Cat->currentRow();
  // Nothing listed: one empty row, so that no stale entry can be picked.
  const int n = rows.empty() ? 1 : static_cast<int>(rows.size());
  ASG_IODD_Cat->setRowCount(n);
  for (int r = 0; r < n; ++r) {
    const TCatalog_Row* row = rows.empty() ? nullptr : &rows[static_cast<size_t>(r)];
    ASG_IODD_Cat->setItem(r, 0, new QTableWidgetItem(row ? Q(row->Vendor) : QString()));
    ASG_IODD_Cat->setItem(r, 1, new QTableWidgetItem(row ? Q(row->Device_Name) : QString()));
    ASG_IODD_Cat->setItem(r, 2, new QTableWidgetItem(row ? Q(row->File_Name) : QString()));
  }
  Select_Row(previous >= 0 && previous < n ? previous + 1 : 1);
}

void TFIOLink_IODD_Catalog::Btn_Add_IODDClick() {
  std::string source;
  if (Open_Dialog_Hook) {
    source = Open_Dialog_Hook(this);
  } else {
    source = QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("IODD File (*.xml)")).toStdString();
  }
  if (!source.empty()) {
    std::string error;
    const TImport_Result r = Import_IODD(
        source, IODD_Catalog_Folder,
        [] { return plat::Ask_Question(Txt(1311), plat::Msg_Buttons::Yes_No_Cancel) == plat::Msg_Answer::Yes; },
        &error);
    if (r == TImport_Result::Failed) plat::Show_Error("Error! IODD File not copied: " + error);
  }
  Read_Catalog();
}

void TFIOLink_IODD_Catalog::Btn_OKClick() {
  if (ASG_IODD_Cat->currentRow() >= 0) accept();
}

std::string TFIOLink_IODD_Catalog::Selected_File() const {
  const int r = ASG_IODD_Cat->currentRow();
  if (r < 0) return std::string();
  const QTableWidgetItem* it = ASG_IODD_Cat->item(r, 2);
  return it ? it->text().toStdString() : std::string();
}

int TFIOLink_IODD_Catalog::Row_Count() const { return ASG_IODD_Cat->rowCount() + 1; }

std::string TFIOLink_IODD_Catalog::Cells(int col, int row) const {
  if (row == 0) {
    const QTableWidgetItem* h = ASG_IODD_Cat->horizontalHeaderItem(col);
    return h ? h->text().toStdString() : std::string();
  }
  const QTableWidgetItem* it = ASG_IODD_Cat->item(row - 1, col);
  return it ? it->text().toStdString() : std::string();
}

void TFIOLink_IODD_Catalog::Select_Row(int row) {
  if (row >= 1 && row <= ASG_IODD_Cat->rowCount()) ASG_IODD_Cat->setCurrentCell(row - 1, 0);
}
