#pragma once
// The NMEA 0183 listener's tables: the 39 sentences the converter knows, the
// data fields of each (in the sentence's own field order, with the memory
// positions each takes), the post operations and serial channels, and the
// lookups over them. The two editors of NMEA_0183_Set_Access.xml
// (iiot/NMEA_0183_Rules.h) use them.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace iiot {

struct TNMEA0183_Sentence {
  const char* Sentence;
  int32_t Count;  // carried by the table, used by no editor
  bool Enabled;   // offered in the lists and accepted on load
};

// Sentences 1..39 at [0..38].
inline constexpr int NMEA0183_Sentence_Count = 39;
extern const TNMEA0183_Sentence NMEA0183_Sentences[NMEA0183_Sentence_Count];

struct TFieldSentence {
  std::string Field;  // the name shown and stored in DataField
  int32_t Dimension;  // positions the field takes after the previous rule's position
};
struct TMNEA0183_Map {
  std::vector<TFieldSentence> Fields;  // field index = place in the list, from 0
};
// The field list of sentence number n (1..39) at [n - 1].
extern const std::vector<TMNEA0183_Map> NMEA0183_Objects_Map;

// The post operations and the serial channels, in their list order.
const std::vector<std::string>& PostOpe_SL();
const std::vector<std::string>& SerialChannel_SL();

// Sentence number 1..39 of `sentence` (exact, enabled or not); -1 when none.
int GetIndexSentence(const std::string& sentence);
// Field index of the first field of sentence `sentence_no` whose name,
// trimmed and upper-cased, equals `upper_field`; -1 when the number is
// outside 1..39, the sentence has no fields or none matches.
int GetIndexDataField(int sentence_no, const std::string& upper_field);
// Each returns its argument when it is an item of its list (exact), else "".
std::string Get_Serial_Channel(const std::string& channel);
std::string Get_Sentence(const std::string& sentence);  // enabled sentences only
std::string Get_DataField(int sentence_no, const std::string& field);
std::string Get_PostOperatin(const std::string& operation);

// The older names of serial channels that files may hold, each with the
// channel it names today: "RS485 1" is "RS485 / RS422".
const std::vector<std::pair<std::string, std::string>>& Older_Serial_Channels();

// The enabled sentences in table order, and sorted by name.
const std::vector<std::string>& Enabled_Sentences();
const std::vector<std::string>& Enabled_Sentences_Sorted();
// The field names of sentence `sentence` (none when it is none of the 39).
std::vector<std::string> Field_Names(const std::string& sentence);

// The Dimension of `field` (upper-cased) in `sentence`; nullopt when it is none.
std::optional<int32_t> Field_Dimension(const std::string& sentence, const std::string& field);

// Columns of the sentence editor (NMEA_0183_Def()).
namespace nmea0183 {
enum Col { N, Enable, Serial_Channel, Sentence, Index, DataField, PortOperation, SwapAll, Swap16, Position, Mnemonic };
}

}  // namespace iiot
