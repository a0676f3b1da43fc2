#pragma once
// What the topic and template text window shows and gives back, without the
// window: the keyword legend of a showing and the conversions of the edited
// text (the rule files keep line breaks as CR LF).

#include <string>
#include <vector>

namespace iiot {

// One row of the keyword legend.
struct Keyword_Row {
  std::string keyword;
  std::string description;
};

// The legend of a showing. The MQTT converter (model 13) in working mode 1
// lists the keywords of a template (`topic_template` not 0): "$VALUE$", and
// for a publish rule (`pub_sub` 0) "$DESC$" and "$TIME$" too, each with its
// description from UI_Texts. Every other case gives one empty row.
std::vector<Keyword_Row> Laod_Keywords(int model, int working_mode, int topic_template, int pub_sub);

// The cell text for the edit box: every CR LF (and lone CR) as one line break.
std::string Template_To_Edit(const std::string& cell);
// The edit box's text for the cell: its lines joined by CR LF.
std::string Template_From_Edit(const std::string& edit);

}  // namespace iiot
