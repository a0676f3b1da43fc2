#pragma once
// The channel file as every reader outside the channel editor's window opens
// it: the image build, the GSDML export's port sizes and the EtherCAT
// import. Each opens the file through the editor's one opening
// (TIOLink_Set_Access::Open_For_Build), so each takes exactly the entries,
// places, lengths and types the editor takes, and each refuses what the
// editor's OK refuses in the same words; a reader adds only the sentence
// that says what it did not write.

#include <cstddef>
#include <cstdint>
#include <string>

#include "iolink/IOLink_Channel_File.h"
#include "iolink/IOLink_File_Domains.h"
#include "iolink/UIO_Link_Set_Access.h"

namespace iolink_file {

// Opens `file` (read from `path`; a missing file holds no port) in `ed` as
// the build opens it: the channels of `setting`, the areas of `limits`, the
// file laid over each port's device and the automatic places. Then the
// build's verdict (Channel_Build_Refusal).
std::string Open_For_Build(TIOLink_Set_Access& ed, const Channel_File& file, const Channel_Setting& setting,
                           const Byte_Limits& limits, const std::string& path);

// The build's verdict on the channel file `file` at `path` as `ed` holds it
// after opening it: empty when the build takes it; else the refusal of the
// editor's OK (its message first, then the value in the words of the range
// messages as the file holds it: the file, the entry and the value; an
// entry the file lacks at its place in the editor's list, with the editor's
// text), else the first value the editor shows as another, in the words it
// says so on opening. Without a closing sentence: each reader says what it
// did not write (the build " No configuration image was written.").
std::string Channel_Build_Refusal(const TIOLink_Set_Access& ed, const Channel_File& file, const std::string& path);

// An entry's row as the readers name it: where the channel file holds it
// (its Stored_Row), else its place in the editor's list (`index` from 0).
inline int Entry_Row(int stored_row, size_t index) {
  return stored_row > 0 ? stored_row : static_cast<int>(index) + 1;
}

// One port as the channel editor `ed` holds it after opening the file at
// `file` (channel `index`, from 0), for a reader that reads its numbers as
// the build reads them.
struct Held_Port {
  Held_Port(const TIOLink_Set_Access& ed, size_t index, const Byte_Limits& limits, const std::string& file);
  const TChannel_IOLink& ch;
  int port;           // from 1
  Entry_Facts facts;  // the port's, as the editor holds its mode, class and pin 2 (Port_Facts)
  const Byte_Limits& limits;
  const std::string& file;

  // The value the editor holds as `text` for `attribute` of `element`, where
  // `list` and `row` name the entry (null list: the port's settings): read
  // through the declaration that applies where `f` hold, the value given or
  // the declared value of a blank (a blank that stands for none has no
  // number). A value its declaration does not take, or an attribute no
  // declaration covers there, throws Value_Range_Error naming the file and
  // the entry.
  Domain_Read Value(Element element, const char* attribute, const std::string& text, const Entry_Facts& f,
                    const char* list = nullptr, int row = 0) const;
  // The same where the reader needs a number: a blank that stands for none
  // throws Value_Range_Error too.
  int64_t Whole(Element element, const char* attribute, const std::string& text, const Entry_Facts& f,
                const char* list = nullptr, int row = 0) const;

  // The entries the build writes, as the editor holds them, each with its
  // row (Entry_Row) and the words that name its list: every process-data
  // item, in then out, as `item(in, entry, element, list, row)`; every
  // enabled event as `event(entry, row)`; every enabled parameter as
  // `parameter(entry, row, length, facts)`, its Length read through its
  // declaration and its facts those of Parameter_Facts.
  template <typename Item>
  void For_Process_Data(Item item) const {
    for (const bool in : {true, false}) {
      const auto& list = ch.PD_List(in);
      if (!list) continue;
      const Element e = in ? Element::PD_In : Element::PD_Out;
      const char* name = in ? "process-data-in" : "process-data-out";
      for (size_t i = 0; i < list->size(); ++i) item(in, (*list)[i], e, name, Entry_Row((*list)[i].Stored_Row, i));
    }
  }
  template <typename Event>
  void For_Enabled_Events(Event event) const {
    for (size_t i = 0; i < ch.Event_List.size(); ++i)
      if (ch.Event_List[i].Enable) event(ch.Event_List[i], Entry_Row(ch.Event_List[i].Stored_Row, i));
  }
  template <typename Parameter>
  void For_Enabled_Parameters(Parameter parameter) const {
    for (size_t i = 0; i < ch.Var_List.size(); ++i) {
      const TVarObjValue& v = ch.Var_List[i];
      if (!v.Enable) continue;
      const int row = Entry_Row(v.Stored_Row, i);
      const int64_t length = Whole(Element::Variable, Length, v.Dimension, facts, "parameter", row);
      parameter(v, row, length, Parameter_Facts(facts, v.Access, v.VarType, length, v.Whole_Only()));
    }
  }
};

}  // namespace iolink_file
