#pragma once
// The engineering-unit picker of the BACnet object editor: the code of the
// cell with its name, and a unit chosen by category and name instead of by
// number. The caller sets E_Selected_EU and Label5 before showing it and
// reads E_Selected_EU after OK.

#include <QDialog>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;

class TFBACnet_Eng_Unit : public QDialog {
  Q_OBJECT
 public:
  explicit TFBACnet_Eng_Unit(QWidget* parent = nullptr);

  // Applies the window's texts from UI_Texts.
  void Set_Lang();

  // The units of the category CB_Select_Type shows, the first selected.
  void CB_Select_TypeSelect();
  // The code of the selected unit into E_Selected_EU, its name into Label5.
  void Btn_Select_Eng_UnitClick();

  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* E_Selected_EU = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QComboBox* CB_Select_Type = nullptr;
  QLabel* Label4 = nullptr;
  QComboBox* CB_Select_Unit = nullptr;
  QPushButton* Btn_Select_Eng_Unit = nullptr;
  QPushButton* Btn_OK = nullptr;
  QPushButton* Btn_Cancel = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
};

extern TFBACnet_Eng_Unit* FBACnet_Eng_Unit;

// Shows `dialog` modally over the code `current`: the edit's text after OK,
// nullopt after Cancel.
std::optional<std::string> Ask_BACnet_Eng_Unit(TFBACnet_Eng_Unit& dialog, const std::string& current);
