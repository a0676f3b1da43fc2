#include "iiot/MQTT_Rules.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/Grid_Model.h"
#include "common/UComon.h"
#include "common/UConverters.h"

namespace iiot {

using rules::Check_Def;
using rules::Column_Def;
using rules::Editor_Def;
using rules::Table_Def;

namespace {

const std::vector<std::string>& Data_Types() {
  static const std::vector<std::string> items = {"Int", "SInt", "Float", "String", "Base64"};
  return items;
}

std::vector<std::string> Channel_Items() {
  std::vector<std::string> items = rules::Number_Items(64);
  items.push_back("All");
  return items;
}

Column_Def Hidden(Column_Def c) {
  c.hidden = true;
  return c;
}

Template_Editor& Installed_Template_Editor() {
  static Template_Editor editor;
  return editor;
}

// The Template cell: "$VALUE$" offered, any text typed; a double click edits
// it in the text window. A rule without one shows "$VALUE$", the template
// the gateway has always taken for it.
Column_Def Template_Col(int header, int hint, int width, int pub_sub) {
  Column_Def c = rules::Combo_Edit_Col("Template", header, hint, width, {MQTT_Template_Item});
  c.missing = MQTT_Template_Item;
  c.on_dbl_click = [pub_sub](plat::Grid_Model& grid, int col, int row) { Show_Form_Topic(grid, col, row, pub_sub); };
  return c;
}

// The keyword check of a Template cell (trimmed).
Check_Def Template_Check(int col, int text) {
  return {"template keywords",
          [=](rules::Check_Context& c) -> std::optional<std::string> {
            if (!Error_In_Topic_Template(Trim(c.Cell(col)))) return std::nullopt;
            return c.Row_Message(text);
          },
          -1, {col}};
}

// Dimension by Data Type: the types of `set_types` take 1, 2, 4 or 8 bytes,
// "FLOAT" 4 or 8, any other type a length from 1 to `longest` (the field
// of the rule's length, which the message of `length_text`, "major of 0",
// is followed by); decimal whole numbers only, never blank.
std::vector<rules::Column_Domain> Dimension_Domains(int type_col, std::vector<std::string> set_types, int set_text,
                                                    int float_text, int length_text, int64_t longest) {
  std::vector<std::string> sized = set_types;
  sized.push_back("FLOAT");
  using rules::Holds;
  using rules::When;
  return {When(Holds(Whole_One_Of({1, 2, 4, 8}).Decimal().Required(), set_text),
               {rules::Item_In(type_col, std::move(set_types))}),
          When(Holds(Whole_One_Of({4, 8}).Decimal().Required(), float_text), {rules::Item_In(type_col, {"FLOAT"})}),
          When(rules::Holds_Saying(Whole(1, longest).Decimal().Required(), length_text),
               {rules::Item_Not_In(type_col, std::move(sized))})};
}

// The checks of a table in their order.
std::vector<Check_Def> Checks(std::initializer_list<std::vector<Check_Def>> groups) {
  std::vector<Check_Def> all;
  for (const auto& g : groups) all.insert(all.end(), g.begin(), g.end());
  return all;
}

// The checks both tables share: a Data Type, its Dimension, a Position
// within the byte limit, then the Template's keywords (`template_text`).
std::vector<Check_Def> Value_Checks(int template_col, int template_text) {
  static_assert(int(mqtt_pub::DataType) == int(mqtt_sub::DataType) &&
                int(mqtt_pub::Dimension) == int(mqtt_sub::Dimension) &&
                int(mqtt_pub::Position) == int(mqtt_sub::Position));
  using namespace mqtt_pub;
  return {rules::Domain_Check(DataType), rules::Domain_Check(Dimension), rules::Domain_Check(Position),
          Template_Check(template_col, template_text)};
}

// What DataType, Dimension, Position and QoS hold (texts from `text` on:
// the type, the Dimension of a set type and of "FLOAT", then, four on, the
// Position); `set_types` take 1, 2, 4 or 8 bytes, other types a length up
// to `longest`; the Position lies within the byte limit `bytes`.
void Declare_Values(Table_Def& t, std::vector<std::string> set_types, int text, const char* bytes, int64_t longest) {
  using namespace mqtt_pub;
  using rules::Holds;
  // The QoS list: 0 to 2, blank for the protocol's default 0.
  t.columns[QoS].domains = {Holds(Whole(0, 2).Default(0))};
  t.columns[DataType].domains = {Holds(Items(Data_Types()).Required(), text)};
  t.columns[Dimension].domains =
      Dimension_Domains(DataType, std::move(set_types), text + 1, text + 2, text + 3, longest);
  t.columns[Position].domains = {rules::Up_To(Holds(Whole(0, 0).Decimal().Required(), text + 4), bytes, -1)};
}

// The row number (caption `caption`), Topic (`topic_width` wide), Retained
// and QoS, all required: captions following the row number's, hints from
// `hint` on.
std::vector<Column_Def> Topic_Cols(int caption, int hint, int topic_width) {
  return {rules::Row_Number_Col(caption), rules::Required(rules::Text_Col("Topic", caption + 1, hint, topic_width)),
          rules::Required(rules::Check_Col("Retained", caption + 2, hint + 1, 60)),
          rules::Required(rules::List_Col("QoS", caption + 3, hint + 2, 45, {"0", "1", "2"}))};
}

// DataType, Dimension and Position: captions from `caption`, hints from `hint`.
std::vector<Column_Def> Value_Cols(int caption, int hint) {
  return {rules::List_Col("DataType", caption, hint, 75, Data_Types()),
          rules::Text_Col("Dimension", caption + 1, hint + 1, 70),
          rules::Text_Col("Position", caption + 2, hint + 2, 60)};
}

// Swap and Swap_Word, hints from `hint` on.
std::vector<Column_Def> Swap_Cols(int hint) {
  return {rules::Check_Col("Swap", 3393, hint, 45), rules::Check_Col("Swap_Word", 3394, hint + 1, 70)};
}

Table_Def MQTT_Table(const char* section, int tab_text, int key_delete_text) {
  Table_Def t;
  t.section = section;
  t.tab_text = tab_text;
  t.rows = MQTT_Rows;
  t.key_column = 1;  // Topic
  t.error_text = 3351;
  t.delete_text = key_delete_text;
  return t;
}

Table_Def Publish_Table() {
  using namespace mqtt_pub;
  Table_Def t = MQTT_Table("MQTT_Publish", 3333, 3323);
  t.columns = rules::Join_Columns(
      {Topic_Cols(3314, 3319, 150), Value_Cols(3337, 3340),
       {Hidden(rules::Text_Col("IPAddress", 3362, 3364, 100)),
        Hidden(rules::Text_Col("InputTemplate", 3363, 3365, 100)), Template_Col(3335, 3336, 150, 0),
        rules::Check_Col("OnChange", 3381, 3382, 65), Hidden(rules::Check_Col("", 3383, 3386, 60, "")),
        rules::Check_Col("OnTimer", 3384, 3387, 60), rules::Text_Col("Time", 3385, 3388, 70),
        Hidden(rules::List_Col("", 3390, 3391, 60, Channel_Items()))},
       Swap_Cols(3395), {rules::Required(rules::Text_Col("Mnemonic", 3318, 3322, 120))}});
  // The publish length is a 16-bit field.
  Declare_Values(t, {"INT", "SINT"}, 3352, MQTT_Byte_IN, 65535);
  t.columns[Time].domains = {
      rules::When(rules::Holds(Whole(1, 999999999).Decimal().Required(), 3389), {rules::Yes_Upper(OnTimer)})};
  t.checks = Checks({Value_Checks(Template, 3378), {rules::Domain_Check(Time)}});
  return t;
}

Table_Def Subscribe_Table() {
  using namespace mqtt_sub;
  Table_Def t = MQTT_Table("MQTT_Subscribe", 3334, 3323);
  t.columns = rules::Join_Columns(
      {Topic_Cols(3324, 3329, 200), Value_Cols(3343, 3347),
       {Hidden(rules::Text_Col("IPAddress", 3366, 3370, 100)), Hidden(rules::Text_Col("Port", 3367, 3371, 60)),
        Hidden(rules::List_Col("EthType", 3368, 3372, 60, {"TCP", "UDP"})),
        Hidden(rules::Text_Col("InputTemplate", 3369, 3373, 100)), Template_Col(3346, 3350, 250, 1)},
       Swap_Cols(3397), {rules::Required(rules::Text_Col("Mnemonic", 3328, 3332, 150))}});
  t.columns[Retained] = Hidden(t.columns[Retained]);
  // "SINT" here takes any Dimension of at least 1; the subscribe length is a
  // 32-bit field.
  Declare_Values(t, {"INT"}, 3357, MQTT_Byte_OUT, 4294967295);
  t.checks = Value_Checks(Template, 3380);
  return t;
}

Editor_Def Make_MQTT_Set_Topic() {
  Editor_Def d;
  d.window = "TFMQTT_Set_Topic";
  d.instance = "FMQTT_Set_Topic";
  d.caption = 3300;
  d.buttons = 3302;
  d.width = 1100;
  d.height = 337;
  d.file = [] { return MQTT_Set_Topic_File; };
  d.root = "MQTT_Set_Topic";
  d.version = "1.005";
  d.tables = {Publish_Table(), Subscribe_Table()};
  d.limits = {{MQTT_Byte_IN, MQTT_Memory, nullptr}, {MQTT_Byte_OUT, MQTT_Memory, nullptr}};
  return d;
}

}  // namespace

bool Error_In_Topic_Template(const std::string& text) {
  return std::count(text.begin(), text.end(), '$') % 2 != 0;
}

Template_Editor Set_Template_Editor(Template_Editor editor) {
  Template_Editor previous = std::move(Installed_Template_Editor());
  Installed_Template_Editor() = std::move(editor);
  return previous;
}

void Show_Form_Topic(plat::Grid_Model& grid, int col, int row, int pub_sub) {
  const Template_Editor& editor = Installed_Template_Editor();
  if (!editor || !grid.Valid_Cell(col, row) || row < 1) return;
  Template_Request request;
  request.text = grid.Cells(col, row);
  request.topic_template = 1;  // only Template cells open the window
  request.working_mode = 1;
  request.pub_sub = pub_sub;
  if (const std::optional<std::string> text = editor(request)) grid.Set_Cells(col, row, *text);
}

const Editor_Def& MQTT_Set_Topic_Def() {
  static const Editor_Def d = Make_MQTT_Set_Topic();
  return d;
}

}  // namespace iiot
