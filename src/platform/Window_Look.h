#pragma once
// The common look of every window: background colour, font, fixed size,
// centred on the screen, and the title panel with the model's software code
// and the window's description.

#include <QColor>
#include <string>

class QDialog;
class QLabel;
class QWidget;

namespace plat {

// Background colour of every window (colour value 15595512).
constexpr int Window_Colour_Red = 248;
constexpr int Window_Colour_Green = 247;
constexpr int Window_Colour_Blue = 237;
inline QColor Window_Colour() { return QColor(Window_Colour_Red, Window_Colour_Green, Window_Colour_Blue); }

// Font of every window: Verdana, 11 pixels high.
constexpr const char* Window_Font_Family = "Verdana";
constexpr int Window_Font_Pixels = 11;

// Gives `w` the common look: background colour, Verdana 11 px, a fixed client
// size of `width` x `height` (single border, system menu and close box only)
// and places it in the centre of the screen. Call once from the constructor.
void Apply_Window_Look(QWidget* w, int width, int height);

// Changes the fixed client size and centres the window again.
void Set_Fixed_Client_Size(QWidget* w, int width, int height);

// Moves `w` to the centre of its screen (of the primary screen when it has none).
void Centre_On_Screen(QWidget* w);

// The title panel: `L_SW_Code` (large grey text) and `L_SW_Desc` (the
// window's description) on a panel across the top of the window.
struct Title_Panel {
  QWidget* P_Title = nullptr;
  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;
};

// Height of the title panel in pixels (the windows' common height).
constexpr int Title_Panel_Height = 72;

// Puts the title panel on `w` (full width of the window, at the top, `height`
// pixels high). The labels carry the object names "L_SW_Code" and "L_SW_Desc".
Title_Panel Add_Title_Panel(QWidget* w, const std::string& sw_code, const std::string& sw_desc,
                            int height = Title_Panel_Height);

// The start of a modal window of the common look, from its constructor: its
// object name, modal, Apply_Window_Look and the title panel; returns the panel.
Title_Panel Start_Modal_Window(QDialog* w, const char* object_name, int width, int height, const std::string& sw_code,
                               const std::string& sw_desc);

// Sets the window caption and, when `desc_label` is given, its description.
void Set_Window_Texts(QWidget* w, QLabel* desc_label, const std::string& caption, const std::string& desc);

}  // namespace plat
