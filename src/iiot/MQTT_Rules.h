#pragma once
// The MQTT topic editor (MQTT_Set_Topic.xml) as a rule-editor descriptor: its
// file (root, version, attributes), the publish and subscribe tables with
// their columns, load defaults and checks. The editor window
// (TFMQTT_Set_Topic) and the image's MQTT section (image/MQTT_Section.h)
// both take it; the column numbers below are the vocabulary the reader finds
// attributes by.

#include <functional>
#include <optional>
#include <string>

#include "rules/Rule_Frame.h"

namespace iiot {

// MQTT_Set_Topic.xml: root MQTT_Set_Topic, "SW_VERSION = 1.005", sections
// MQTT_Publish then MQTT_Subscribe. OnCMD and Channel are never saved.
namespace mqtt_pub {
enum Col { N, Topic, Retained, QoS, DataType, Dimension, Position, IPAddress, InputTemplate, Template, OnChange,
           OnCMD, OnTimer, Time, Channel, Swap, Swap_Word, Mnemonic };
}
namespace mqtt_sub {
enum Col { N, Topic, Retained, QoS, DataType, Dimension, Position, IPAddress, Port, EthType, InputTemplate, Template,
           Swap, Swap_Word, Mnemonic };
}

enum MQTT_Table { MQTT_Publish_Table, MQTT_Subscribe_Table };

// Exchange-memory bytes a publish / subscribe rule may address (limits of the
// editor, 1440 each).
inline constexpr const char* MQTT_Byte_IN = "Byte_IN";
inline constexpr const char* MQTT_Byte_OUT = "Byte_OUT";
inline constexpr int MQTT_Memory = 1440;
// Rule rows of each table.
inline constexpr int MQTT_Rows = 1024;

// The one item of the Template cells (any other text may be typed).
inline constexpr const char* MQTT_Template_Item = "$VALUE$";

// True when `text` holds an odd number of "$" characters (a keyword not
// closed).
bool Error_In_Topic_Template(const std::string& text);

// What the topic and template text window is given for one cell.
struct Template_Request {
  std::string text;        // the cell's text (CR LF line breaks)
  int topic_template = 1;  // 1: a template, 0: a topic
  int working_mode = 1;    // the editor's working mode (always 1)
  int pub_sub = 0;         // 0: a publish rule, 1: a subscribe rule
};
// Shows the text window for a request: the edited text on OK (lines joined
// by CR LF), nullopt on Cancel.
using Template_Editor = std::function<std::optional<std::string>(const Template_Request&)>;
// Installs the text window (the window library does, see TFMQTT_Set_Topic);
// returns the previous one. Without one a double click edits nothing.
Template_Editor Set_Template_Editor(Template_Editor editor);

// A double click on a Template cell (publish column 9, subscribe column 11):
// the cell's text goes to the text window and, on OK, the edited text back
// into the cell.
void Show_Form_Topic(plat::Grid_Model& grid, int col, int row, int pub_sub);

const rules::Editor_Def& MQTT_Set_Topic_Def();

}  // namespace iiot
