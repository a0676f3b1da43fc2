/*
 * Works out the keyword legend of the topic and template window and converts its text between the
 * rule files' CR LF line breaks and the edit box's single line breaks.
 */
#include "iiot/Topic_Template.h"

#include "common/UDevice_Models.h"
#include "common/ULanguage.h"

namespace iiot {

std::vector<Keyword_Row> Laod_Keywords(int model, int working_mode, int topic_template, int pub_sub) {
  std::vector<Keyword_Row> rows;
  if (Traits_Of(model).topic_keywords && working_mode == 1 && topic_template != 0) {
    rows.push_back({"$VALUE$", Txt(3412)});
    if (pub_sub == 0) {
      rows.push_back({"$DESC$", Txt(3414)});
      rows.push_back({"$TIME$", Txt(3415)});
    }
  }
  // Any case without keywords still gives one empty row, so the legend is never empty.
  if (rows.empty()) rows.push_back({});
  return rows;
}

std::string Template_To_Edit(const std::string& cell) {
  std::string s;
  s.reserve(cell.size());
  for (size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] == '\r') {
      s.push_back('\n');
      if (i + 1 < cell.size() && cell[i + 1] == '\n') ++i;
    } else {
      s.push_back(cell[i]);
    }
  }
  return s;
}

std::string Template_From_Edit(const std::string& edit) {
  std::string s;
  s.reserve(edit.size() + edit.size() / 8);
  // Normalizing first keeps CR LF from doubling: a CR LF b CR c becomes a LF b LF c, then a CR LF
  // b CR LF c.
  for (char ch : Template_To_Edit(edit)) {
    if (ch == '\n') s.push_back('\r');
    s.push_back(ch);
  }
  return s;
}

}  // namespace iiot
