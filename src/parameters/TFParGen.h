#pragma once
// The "Set Communication" window: the communication parameters of both sides
// of the gateway in a vertical stack of collapsible panels, built from the
// control table (ParGen_Controls.h). Which panels show and how their rows are
// placed comes from ParGen_Layout; the file, the lists and the checks work on
// the controls through Form_State.

#include <QDialog>
#include <QIcon>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "parameters/Form_State.h"
#include "parameters/ParGen_Controls.h"
#include "parameters/ParGen_File.h"
#include "parameters/ParGen_Layout.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;
class ParGen_Reader;

class TFParGen : public QDialog {
  Q_OBJECT
 public:
  explicit TFParGen(QWidget* parent = nullptr);
  ~TFParGen() override;

  // Applies the window's texts from UI_Texts.
  void Set_Lang();

  // Show handler: loads ParGen.xml into the controls and lays them out.
  void Form_Show();
  // OK: checks, then saves and closes; a failure keeps the window open.
  void Btn_OKClick();

  // Panel set and row layout of Device_Model (the window applies the result).
  void Order_TAB_Panels();
  void Move_GroupBoxs();
  void Update_CategoryPanel_Ziverira();

  // Shared handlers: a list changed by the user / a check box clicked.
  void On_Change(const std::string& sender);
  void On_Click(const std::string& sender);
  // "." typed into an octet edit: true when the key was taken (always for ".").
  bool Dot_Key(const std::string& sender);

  // A "..." button of the TLS panel (Btn_TLS_Server_Cert, Btn_TLS_CA_Cert,
  // Btn_TLS_Client_Cert, Btn_TLS_Client_Cert_Key).
  void Btn_OnCertificate(const std::string& sender);

  // The file dialog of the certificate buttons: returns the chosen path or ""
  // when cancelled. Tests replace it; empty means the platform's dialog.
  static std::function<std::string()> Certificate_Dialog;
  // What the PLC panel's download link runs; empty: nothing.
  static std::function<void()> PLC_Download;
  // Asked on OK before `values` are saved (not for the I/O hub): false keeps
  // the window open and saves nothing. The main window sets the question of
  // the IO-Link channels that the chosen variant leaves out while it exists;
  // empty: no question.
  static std::function<bool(const ParGen_Reader& values, int model, const std::string& channel_file)> Confirm_Ports;

  // The controls by name (nullptr for an unknown name) and their state.
  QWidget* Control(const std::string& name) const;
  QWidget* Panel_Widget(pargen::Panel_Id p) const;
  QWidget* Panel_Header(pargen::Panel_Id p) const;
  Form_State& Form();
  const pargen::ParGen_Layout& Layout() const { return layout_; }

  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;
  QPushButton* Btn_OK = nullptr;
  QPushButton* Btn_Cancel = nullptr;
  QScrollArea* CPG = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* obj, QEvent* e) override;

 private:
  class Widget_State;

  void Build_Panels();
  void Apply_Layout();
  void Toggle_Panel(pargen::Panel_Id p);
  void Place_Frames();
  void Note_Shown_Items();  // the list items the user sees now

  pargen::ParGen_Layout layout_;
  std::map<std::string, QWidget*> controls_;
  std::map<QObject*, std::string> names_;
  QWidget* panels_[pargen::Panel_Count] = {};
  QPushButton* headers_[pargen::Panel_Count] = {};
  QWidget* contents_[pargen::Panel_Count] = {};
  QWidget* group_ = nullptr;
  QIcon expanded_icon_, collapsed_icon_;
  QWidget* P_Button = nullptr;
  std::unique_ptr<Widget_State> form_;
  // What the window said on opening it shows in place of the file's values,
  // less the controls the user has set since: OK judges by them.
  std::vector<pargen::Unshown_Value> unread_;
};

extern TFParGen* FParGen;
