#include "common/UValue_Range.h"

#include "common/UConverters.h"
#include "common/UValue_Domain.h"

std::string Value_Range_Message(const Value_Place& place, const std::string& field, int64_t value, int64_t min,
                                int64_t max) {
  return "The project file \"" + place.file + "\" holds a value that does not fit: " + place.entry + ", " + field +
         " = " + std::to_string(value) + " (the field holds " + std::to_string(min) + " to " + std::to_string(max) +
         ").";
}

std::string Value_Domain_Message(const Value_Place& place, const std::string& field, const std::string& text,
                                 const Value_Domain& domain) {
  return Value_Holds_Message(place, field, text, Domain_Description(domain));
}

std::string Value_Holds_Message(const Value_Place& place, const std::string& field, const std::string& text,
                                const std::string& holds) {
  return "The project file \"" + place.file + "\" holds a value that does not fit: " + place.entry + ", " + field +
         (Trim(text).empty() ? " is blank" : " = " + text) + " (the field holds " + holds + ").";
}

std::string With_Editor_Words(std::string message, const std::string& editor_message) {
  if (!message.empty() && message.back() == '.') message.pop_back();
  return message + "; its editor says: " + editor_message + ".";
}

std::string Shown_Instead_Warning(const std::vector<Shown_Instead>& values) {
  std::string text;
  for (const Shown_Instead& v : values) {
    if (!text.empty()) text += "\n";
    text += v.message + " The window shows " + v.shown + " in its place.";
  }
  return text + "\nOK saves what the window shows; until then no configuration image is built from this file.";
}
