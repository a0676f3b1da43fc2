#pragma once
// The IODD catalog: lists the device descriptions of the catalog folder with
// vendor and device name, imports new ones and lets the user pick one.
// Callers take the picked file through Choose_File: its name inside
// IODD_Catalog_Folder.

#include <QDialog>
#include <functional>
#include <string>

class QLabel;
class QPushButton;
namespace plat {
class TGrid;
}

class TFIOLink_IODD_Catalog : public QDialog {
  Q_OBJECT
 public:
  explicit TFIOLink_IODD_Catalog(QWidget* parent = nullptr);

  // Applies the window's texts from UI_Texts.
  void Set_Lang();

  // Grid, header row and one empty data row, then the folder's content.
  void Form_Show();
  // Fills the grid from the catalog folder.
  void Read_Catalog();
  // Asks for a file and copies it into the catalog folder.
  void Btn_Add_IODDClick();
  // Closes with the OK result when a row is selected.
  void Btn_OKClick();

  // Shows the catalog modally (through `run` when given, else as every
  // window is shown) and gives the picked file's name inside
  // IODD_Catalog_Folder; "" when the user cancels or the catalog is empty.
  std::string Choose_File(const std::function<int(QDialog*)>& run = {});
  // Column 2 of the selected row.
  std::string Selected_File() const;
  // Grid contents: row 0 holds the headers, data rows start at 1.
  int Row_Count() const;
  std::string Cells(int col, int row) const;
  // Selects data row `row` (1 = first data row).
  void Select_Row(int row);

  // The open dialog; tests replace it. Returns the chosen file, or "" when
  // the user cancels.
  static std::function<std::string(QWidget* parent)> Open_Dialog_Hook;

  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;
  plat::TGrid* ASG_IODD_Cat = nullptr;
  QPushButton* Btn_OK = nullptr;
  QPushButton* Btn_Cancel = nullptr;
  QPushButton* Btn_Add_IODD = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Set_Headers();
};

extern TFIOLink_IODD_Catalog* FIOLink_IODD_Catalog;
