#pragma once
// "Create New Configuration": asks for the name of a new project, creates its
// folder in PROJECTS and makes it the active project.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TFNew_Project : public QDialog {
  Q_OBJECT
 public:
  explicit TFNew_Project(QWidget* parent = nullptr);

  void Set_Lang();

  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* E_New_Proj = nullptr;
  QPushButton* Btn_OK = nullptr;
  QPushButton* Btn_Cancel = nullptr;

 public slots:
  // Checks the typed name and creates the project; stays open on an error.
  void Btn_OKClick();

 protected:
  void showEvent(QShowEvent* e) override;
};

extern TFNew_Project* FNew_Project;
