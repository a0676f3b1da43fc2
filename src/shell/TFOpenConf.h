#pragma once
// "Open Configuration": lists the projects in PROJECTS and lets the user
// choose one; the main window makes the choice active.

#include <QDialog>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

class TFOpenConf : public QDialog {
  Q_OBJECT
 public:
  explicit TFOpenConf(QWidget* parent = nullptr);

  void Set_Lang();

  // Index in SL of `snc` (letter case ignored), -1 when absent.
  int Search_Open_Conf(const std::string& snc) const;

  // Fills SL and the list from PROJECTS and preselects the active project
  // (done each time the dialog is shown).
  void Load_List();

  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;
  QLabel* Label1 = nullptr;
  QListWidget* ListBox1 = nullptr;
  QPushButton* Btn_OK = nullptr;
  QPushButton* Btn_Cancel = nullptr;

  // The chosen project name, kept between showings.
  std::string Name_Conf;
  // The project folder names found.
  std::vector<std::string> SL;

 protected:
  void showEvent(QShowEvent* e) override;
};

extern TFOpenConf* FOpenConf;
