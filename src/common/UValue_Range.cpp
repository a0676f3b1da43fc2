#include "common/UValue_Range.h"

#include <unordered_map>
#include <utility>

#include "common/UConverters.h"
#include "common/UValue_Domain.h"

namespace {

const char* const Does_Not_Fit = "holds a value that does not fit";

// A file's text as a message shows it: in quotes where blanks begin or end
// it, so that they show.
std::string Shown_Text(const std::string& text) {
  return Trim(text).size() != text.size() ? "\"" + text + "\"" : text;
}

// "<field> is blank" or "<field> = <text>".
std::string Field_Value(const std::string& field, const std::string& text) {
  return Trim(text).empty() ? field + " is blank" : field + " = " + Shown_Text(text);
}

// The one form of a message about a value of a project file:
//   The project file "<file>" <says>: <entry>, <value> (the field holds <holds>).
std::string File_Value_Message(const Value_Place& place, const std::string& value, const std::string& holds) {
  return Value_Lead(place) + ", " + value + " (the field holds " + holds + ").";
}

}  // namespace

std::string Value_Lead(const Value_Place& place) {
  return "The project file \"" + place.file + "\" " + (place.says.empty() ? Does_Not_Fit : place.says) + ": " +
         place.entry;
}

std::string Value_Range_Message(const Value_Place& place, const std::string& field, int64_t value, int64_t min,
                                int64_t max) {
  return File_Value_Message(place, field + " = " + std::to_string(value),
                            std::to_string(min) + " to " + std::to_string(max));
}

std::string Value_Domain_Message(const Value_Place& place, const std::string& field, const std::string& text,
                                 const Value_Domain& domain) {
  return Value_Holds_Message(place, field, text, Domain_Description(domain));
}

std::string Value_Holds_Message(const Value_Place& place, const std::string& field, const std::string& text,
                                const std::string& holds) {
  return File_Value_Message(place, Field_Value(field, text), holds);
}

namespace {

// What the file holds of `field`, where a reader holds another value:
// "<field> is missing from the file", "<field> is blank in the file",
// "<field> = <stored> in the file".
std::string In_File(const std::string& field, const std::optional<std::string>& stored) {
  if (!stored) return field + " is missing from the file";
  if (Trim(*stored).empty()) return field + " is blank in the file";
  return field + " = " + Shown_Text(*stored) + " in the file";
}

}  // namespace

std::string Held_Value_Message(const Value_Place& place, const std::string& field,
                               const std::optional<std::string>& stored, const std::string& held,
                               const std::string& holds, Held_By by) {
  const bool placed = by == Held_By::Placement;
  Value_Place at = place;
  if (placed && at.says.empty()) at.says = std::string(Does_Not_Fit) + " where the editor places it";
  return File_Value_Message(at, Held_Value_Words(field, stored, held, by), holds);
}

std::string Held_Value_Words(const std::string& field, const std::optional<std::string>& stored,
                             const std::string& held, Held_By by) {
  if (stored && *stored == held) return Field_Value(field, held);
  // Nothing held of a field the file leaves blank or lacks.
  if (Trim(held).empty() && !stored) return field + " is missing from the file";
  if (Trim(held).empty() && Trim(*stored).empty()) return field + " is blank";
  const bool placed = by == Held_By::Placement;
  const std::string got = Trim(held).empty() ? std::string(placed ? "placed nowhere" : "read as blank")
                                             : (placed ? "placed at " : "read as ") + held;
  return In_File(field, stored) + ", " + got;
}

std::string Held_Quoted_Value(const std::string& field, const std::optional<std::string>& stored,
                              const std::string& held) {
  if (stored && *stored == held) return field + " = \"" + held + "\"";
  const std::string in_file = !stored ? field + " is missing from the file"
                                      : field + " = \"" + *stored + "\" in the file";
  return held.empty() ? in_file : in_file + ", read as \"" + held + "\"";
}

std::string With_Editor_Words(std::string message, const std::string& editor_message) {
  if (!message.empty() && message.back() == '.') message.pop_back();
  return message + "; its editor says: " + editor_message + ".";
}

Shown_Instead Shown_Value(const Value_Place& place, const std::string& field, const std::optional<std::string>& text,
                          const std::string& holds, std::string shown, const std::string& who) {
  // The file's text (blank, or missing from the file), as every message says it.
  const std::string value = Held_Value_Words(field, text, text.value_or(std::string()), Held_By::Reader);
  Shown_Instead v{File_Value_Message(place, value, holds), std::move(shown)};
  v.file = place.file;
  v.reason = "The field holds " + holds;
  v.entry = place.entry + ", " + value;
  if (!who.empty()) {
    v.entry += ", " + who;
    v.named = true;
  }
  return v;
}

Shown_Instead Shown_Value(const Value_Place& place, const std::string& field, const std::optional<std::string>& text,
                          const Value_Domain& domain, std::string shown, const std::string& who) {
  return Shown_Value(place, field, text, Domain_Description(domain), std::move(shown), who);
}

std::string Shown_Instead_Warning(const std::vector<Shown_Instead>& values) {
  // Each file with its reasons, in the order they came; a value without its parts stands alone.
  struct Reason {
    const Shown_Instead* first;
    std::vector<const std::string*> entries;
  };
  struct File {
    const Shown_Instead* alone = nullptr;
    const std::string* name = nullptr;
    size_t count = 0;
    std::vector<Reason> reasons = {};
    std::unordered_map<std::string, size_t> by_reason = {};
  };
  std::vector<File> files;
  std::unordered_map<std::string, size_t> by_file;
  for (const Shown_Instead& v : values) {
    if (v.file.empty()) {
      files.push_back({&v});
      continue;
    }
    const auto [f, new_file] = by_file.try_emplace(v.file, files.size());
    if (new_file) files.push_back({nullptr, &v.file});
    File& file = files[f->second];
    ++file.count;
    const auto [r, new_reason] = file.by_reason.try_emplace(v.reason + '\n' + v.shown, file.reasons.size());
    if (new_reason) file.reasons.push_back({&v, {}});
    file.reasons[r->second].entries.push_back(&v.entry);
  }
  std::string text;
  auto line = [&text](const std::string& l) {
    if (!text.empty()) text += "\n";
    text += l;
  };
  for (const File& f : files) {
    // A value alone in its file is said in the words the build refuses it with.
    const Shown_Instead* alone =
        f.alone ? f.alone : f.count == 1 && !f.reasons.front().first->named ? f.reasons.front().first : nullptr;
    if (alone) {
      line(alone->message + " The window shows " + alone->shown + " in its place.");
      continue;
    }
    line("The project file \"" + *f.name + "\" holds " + std::to_string(f.count) + " values the window shows otherwise:");
    for (const Reason& r : f.reasons) {
      line(r.first->reason + ". The window shows " + r.first->shown +
           (r.entries.size() == 1 ? " in its place:" : " in their place:"));
      for (const std::string* e : r.entries) line(*e);
    }
  }
  return text + "\nOK saves what the window shows; until then no configuration image is built from this file.";
}
