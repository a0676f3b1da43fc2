/*
 * Runs the modal IODD picker. On every show it rebuilds a three-column grid from
 * Read_IODD_Catalog: vendor, device name and file name, with row 0 as the header. It keeps the
 * previous selection when that row still exists. Add IODD lets the user pick an XML file, imports
 * it into the catalog folder through Import_IODD, and re-reads the list. OK, Enter or a double
 * click accept only while a data row is current. Choose_File runs the dialog and returns that
 * row's file name, or an empty string when the dialog is not accepted.
 */
#include "iolink/TFIOLink_IODD_Catalog.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QString>

#include "iolink/UIODD_Catalog.h"
#include "platform/Grid.h"
#include "platform/Messages.h"
#include "platform/Modal_Window.h"
#include "platform/Window_Look.h"
#include "common/UComon.h"
#include "common/ULanguage.h"

TFIOLink_IODD_Catalog* FIOLink_IODD_Catalog = nullptr;

// When set, this replaces the file chooser of Btn_Add_IODDClick; an empty result means no file was
// chosen.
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

  // Three read-only columns without row numbers; a click selects the row.
  ASG_IODD_Cat = new plat::TGrid(this);
  ASG_IODD_Cat->setObjectName(QStringLiteral("ASG_IODD_Cat"));
  ASG_IODD_Cat->Set_No_Fixed_Column();
  ASG_IODD_Cat->Set_ColCount(3);
  // Row 0 holds the headers and row 1 the first entry, so the grid never has fewer than these two
  // rows.
  ASG_IODD_Cat->Set_RowCount(2);
  ASG_IODD_Cat->setGeometry(0, plat::Title_Panel_Height, kWidth, kHeight - plat::Title_Panel_Height - kButtonBar);
  ASG_IODD_Cat->Set_Row_Select(true);
  ASG_IODD_Cat->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (int c = 0; c < 3; ++c) ASG_IODD_Cat->Set_Column_Read_Only(c, true);
  ASG_IODD_Cat->horizontalHeader()->setStretchLastSection(true);
  ASG_IODD_Cat->Set_Column_Width(0, 200);
  ASG_IODD_Cat->Set_Column_Width(1, 260);
  // Enter takes the selected row (the OK button), as in a list to pick from.
  ASG_IODD_Cat->On_Key_Press = nullptr;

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
  ASG_IODD_Cat->On_Dbl_Click_Cell = [this](plat::Grid_Model&, int, int) { Btn_OKClick(); };

  Set_Lang();
}

void TFIOLink_IODD_Catalog::Set_Headers() {
  // The headers are ordinary cells of row 0, so every refill rewrites them from the current
  // language.
  for (int c = 0; c < 3; ++c) ASG_IODD_Cat->Set_Cells(c, 0, Txt(1308 + c));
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
  // Every show, not only the first, re-reads the catalog folder, so files added elsewhere appear.
  Form_Show();
}

void TFIOLink_IODD_Catalog::Form_Show() {
  // The grid is reset to the header and one blank row before reading, so that nothing from an
  // earlier show remains.
  ASG_IODD_Cat->Set_RowCount(2);
  Set_Headers();
  for (int c = 0; c < 3; ++c) ASG_IODD_Cat->Set_Cells(c, 1, std::string());
  Read_Catalog();
  if (ASG_IODD_Cat->Row() < 1) Select_Row(1);
}

void TFIOLink_IODD_Catalog::Read_Catalog() {
  std::vector<std::string> refused;
  const std::vector<TCatalog_Row> rows = Read_IODD_Catalog(IODD_Catalog_Folder, IOLink_StaDef_Folder, &refused);
  // Each file the reader refused is reported as its own warning before the grid is filled.
  for (const std::string& message : refused) plat::Show_Message(message, plat::Msg_Kind::Warning);
  // The row current before the read is kept if it still exists; for example, previous 4 with only
  // 3 entries falls back to row 1.
  const int previous = ASG_IODD_Cat->Row();
  // Nothing listed: one empty row, so that no stale entry can be picked.
  const int n = rows.empty() ? 1 : static_cast<int>(rows.size());
  ASG_IODD_Cat->Begin_Update();
  ASG_IODD_Cat->Set_RowCount(n + 1);
  for (int r = 1; r <= n; ++r) {
    // Grid row r shows catalog entry r - 1, because row 0 is the header.
    const TCatalog_Row* row = rows.empty() ? nullptr : &rows[static_cast<size_t>(r - 1)];
    ASG_IODD_Cat->Set_Cells(0, r, row ? row->Vendor : std::string());
    ASG_IODD_Cat->Set_Cells(1, r, row ? row->Device_Name : std::string());
    ASG_IODD_Cat->Set_Cells(2, r, row ? row->File_Name : std::string());
  }
  ASG_IODD_Cat->End_Update();
  Select_Row(previous >= 1 && previous <= n ? previous : 1);
}

void TFIOLink_IODD_Catalog::Btn_Add_IODDClick() {
  std::string source;
  if (Open_Dialog_Hook) {
    source = Open_Dialog_Hook(this);
  } else {
    // getOpenFileName returns an empty string when the user cancels, which skips the import below.
    source = QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("IODD File (*.xml)")).toStdString();
  }
  if (!source.empty()) {
    std::string error;
    // The question callback returns true only on Yes; both No and Cancel give false.
    const TImport_Result r = Import_IODD(
        source, IODD_Catalog_Folder,
        [] { return plat::Ask_Question(Txt(1311), plat::Msg_Buttons::Yes_No_Cancel) == plat::Msg_Answer::Yes; },
        &error);
    // Only a Failed import is reported; any other result passes silently.
    if (r == TImport_Result::Failed) plat::Show_Error("Error! IODD File not copied: " + error);
  }
  // The list is re-read even when nothing was chosen or the import failed, so it always matches
  // the folder.
  Read_Catalog();
}

void TFIOLink_IODD_Catalog::Btn_OKClick() {
  // With the header or no row current, OK does nothing and the dialog stays open.
  if (ASG_IODD_Cat->Row() >= 1) accept();
}

std::string TFIOLink_IODD_Catalog::Choose_File(const std::function<int(QDialog*)>& run) {
  // A given run function shows the dialog in place of Show_Modal; only QDialog::Accepted yields a
  // file name.
  const int result = run ? run(this) : plat::Show_Modal(this);
  return result == QDialog::Accepted ? Selected_File() : std::string();
}

std::string TFIOLink_IODD_Catalog::Selected_File() const {
  const int r = ASG_IODD_Cat->Row();
  // Column 2 holds the file name; when the catalog is empty the blank row 1 yields an empty
  // string.
  return r >= 1 ? ASG_IODD_Cat->Cells(2, r) : std::string();
}

int TFIOLink_IODD_Catalog::Row_Count() const { return ASG_IODD_Cat->RowCount(); }

std::string TFIOLink_IODD_Catalog::Cells(int col, int row) const { return ASG_IODD_Cat->Cells(col, row); }

void TFIOLink_IODD_Catalog::Select_Row(int row) {
  // Rows outside 1 to RowCount - 1 are ignored; a valid row becomes current at column 0.
  if (row >= 1 && row < ASG_IODD_Cat->RowCount()) ASG_IODD_Cat->Set_Current(0, row);
}
