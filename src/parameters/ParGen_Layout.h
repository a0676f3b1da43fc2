#pragma once
// Geometry of the "Set Communication" window as plain data: each control's
// position, size, hidden and enabled flags, and each panel's shown flag,
// caption, height and top. The rules that show, hide and move rows and size
// the panels work on this data and on the values of the controls (read
// through Form_State), so they run without a window; the window copies the
// result onto its widgets.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "parameters/Form_State.h"
#include "parameters/ParGen_Controls.h"
#include "parameters/ParGen_Panel_Set.h"

namespace pargen {

struct Geometry {
  int x = 0, y = 0, w = 0, h = 0;
  bool hidden = false;   // the control's own flag (its panel aside)
  bool enabled = true;
};

struct Panel_State {
  bool hidden = true;
  bool collapsed = false;
  int height = Header_Height;  // expanded height
  int top = 0;
  int tab_order = -1;
  std::string caption;

  int Shown_Height() const { return collapsed ? Header_Height : height; }
};

class ParGen_Layout {
 public:
  // Every control at its design place, shown and enabled (the controls that
  // are always disabled aside); every panel hidden.
  ParGen_Layout();

  Geometry& operator[](const std::string& name);
  const Geometry& operator[](const std::string& name) const;
  bool Has(const std::string& name) const { return Find_Control(name) != nullptr; }

  // Hidden itself or inside a hidden panel; for a panel name ("CP_MQTT"),
  // whether the panel is hidden. Unknown names count as hidden.
  bool Hidden(const std::string& name) const;

  Panel_State& Panel(Panel_Id p) { return panels_[static_cast<size_t>(p)]; }
  const Panel_State& Panel(Panel_Id p) const { return panels_[static_cast<size_t>(p)]; }
  // Shown panels, top to bottom.
  const std::vector<Panel_Id>& Order() const { return order_; }

  // Lays out the panel set of `model` from the protocol choices and the
  // BACnet slave type held by `f`: shows, numbers and orders the panels of
  // the set and hides the others; then stacks them.
  void Order_TAB_Panels(int model, const Form_State& f);

  // Places the rows of every panel of `model` from the values held by `f`,
  // sizes the panels and stacks them.
  void Move_GroupBoxs(int model, const Form_State& f);

  // Panel tops: the shown panels top to bottom without gaps.
  void Stack();

  // Total height of the stacked panels.
  int Content_Height() const;

 private:
  void Show_Row(const std::string& lead);                 // at its design place
  void Show_Row_At(const std::string& lead, int y);       // label top at y
  void Hide_Row(const std::string& lead);
  void Set_Height(Panel_Id p, const std::string& last);
  void Dhcp_Rule(const Form_State& f, const std::string& block, const std::string& gat_check, bool with_check = true);
  int Label_Top(const std::string& lead) const { return (*this)[lead].y; }

  void Ethernet_Connection();
  void Ethernet(const Form_State& f);
  void BACnet(const Form_State& f, bool master);
  void PROFINET(int model, const Form_State& f);
  void SNMP_Agent(const Form_State& f);
  void MQTT(const Form_State& f);
  void WiFi(const Form_State& f);
  void TLS(const Form_State& f);
  void Protocol_Panel(int model, Panel_Id p, const Form_State& f);

  std::vector<Geometry> ctl_;  // one per control, in the order of Controls()
  std::array<Panel_State, Panel_Count> panels_{};
  std::vector<Panel_Id> order_;
};

// The fieldbus and IIoT codes of the protocol lists' texts.
int Slave_Protocol_Code(const std::string& text);
int IIoT_Protocol_Code(const std::string& text);

// The octet edit that a "." typed into `edit` moves the focus to for `model`:
// the next edit of the chain of octet edits that `edit` belongs to, when that
// chain is active for the model; "" for the last edit of a chain and for
// edits outside every active chain.
std::string Next_Octet(int model, const std::string& edit);

}  // namespace pargen
