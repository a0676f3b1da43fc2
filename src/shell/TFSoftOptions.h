#pragma once
// The options dialog: the user-interface language (picked from the language
// files beside the program, six to a page), internet access with the version
// check, and two table behaviours of every editor.

#include <QDialog>
#include <array>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;

class TFSoftOptions : public QDialog {
  Q_OBJECT
 public:
  explicit TFSoftOptions(QWidget* parent = nullptr);

  // Applies the window's texts from UI_Texts.
  void Set_Lang();

  // What the main window does when a language is picked (re-applies the
  // texts of every window) and when OK applies the options; it sets them
  // while it exists. Without the first a language change re-applies this
  // window's texts only.
  static std::function<void()> On_Language_Change;
  static std::function<void()> On_Options_Applied;

  // The language pages.
  void Create_Lang_List();
  void Update_Lang_Page(int Num_Page);
  // Picks the language of slot 1..6 (asks before switching).
  void LangClick(int slot);
  // The enabling rule of the internet options.
  void Update_CheckBox();

  // The version check of this model (Check_Version of UVersion_Check).
  bool Check_Version();
  int Conv_Version(const std::string& Ver_str);

  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;
  QTabWidget* PC_Options = nullptr;
  QWidget* TS_Language = nullptr;
  QWidget* TS_Con_Options = nullptr;
  QWidget* TS_Soft_Settings = nullptr;
  QLabel* L_Sel_Lang = nullptr;
  std::array<QLabel*, 6> I_L{};  // flag pictures I_L1..I_L6
  std::array<QLabel*, 6> L_L{};  // language names L_L1..L_L6
  QLabel* L_Page_Lang = nullptr;
  QPushButton* Btn_Prev = nullptr;
  QPushButton* Btn_Next = nullptr;
  QCheckBox* CB_En_Con = nullptr;
  QCheckBox* CB_Update = nullptr;
  QPushButton* Btn_Check_Update = nullptr;
  QLabel* LL_Check_Update = nullptr;
  QCheckBox* CB_Soft_Set_Jump_Table = nullptr;
  QCheckBox* CB_DoubleClick_Auto_Size = nullptr;
  QPushButton* Btn_OK = nullptr;
  QPushButton* Btn_Cancel = nullptr;

  std::vector<std::string> SL_Languages;
  int Show_Page = 1;
  std::string Language_In_Use;

 public slots:
  void Btn_NextClick();
  void Btn_PrevClick();
  void CB_En_ConClick();
  void Btn_Check_UpdateClick();
  void Btn_OKClick();

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormShow();
  // Hidden for the partner edition and the I/O hub.
  bool Connection_Tab_Shown() const;
};

extern TFSoftOptions* FSoftOptions;
