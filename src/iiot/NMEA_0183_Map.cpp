/*
 * Holds the NMEA 0183 listener's fixed tables and lookups: 39 sentences with an enabled flag, the
 * field list of each sentence, and the lists of post operations and serial channels. A sentence
 * number is always the 1-based place in NMEA0183_Sentences, and the same number minus one indexes
 * NMEA0183_Objects_Map. The lookups resolve a sentence name to that number first, then search the
 * fields. The Get_ functions return their argument only when it is an exact item of its list, and
 * "" otherwise. The derived lists are built once, on first use.
 */
#include "iiot/NMEA_0183_Map.h"

#include <algorithm>
#include <optional>

#include "common/UConverters.h"

namespace iiot {

// Sentence n sits at [n - 1]. The Enabled flag decides which sentences Enabled_Sentences offers
// and Get_Sentence accepts. Each enabled entry gets a field list in Make_Map and each disabled one
// gets none, so Field_Names is empty for a disabled name.
const TNMEA0183_Sentence NMEA0183_Sentences[NMEA0183_Sentence_Count] = {
    {"ZDA", 11, true},  {"BWC", 11, false}, {"BWR", 11, false}, {"DBT", 21, true},    {"DPT", 12, true},
    {"DSC", 11, false}, {"GGA", 39, true},  {"GLL", 19, true},  {"GSA", 27, true},    {"GSV", 9, true},
    {"HDG", 14, true},  {"HDM", 11, false}, {"HDT", 5, true},   {"HSC", 11, false},   {"MDA", 53, true},
    {"MTW", 11, false}, {"MWD", 20, true},  {"MWV", 11, true},  {"RMB", 11, false},   {"RMC", 37, true},
    {"ROT", 5, true},   {"RPM", 11, false}, {"RSA", 11, false}, {"VBW", 11, false},   {"VDM", 11, false},
    {"VDO", 11, false}, {"VDR", 11, false}, {"VHW", 20, true},  {"VLW", 11, false},   {"VTG", 21, true},
    {"VWR", 20, true},  {"XTE", 9, true},   {"THS", 5, true},   {"XDR", 26, true},    {"$PJELA", 1, true},
    {"DBK", 21, true},  {"DBS", 21, true},  {"DTM", 21, true},  {"VWT", 20, true},
};

namespace {

// A number takes 4 positions; a single character (a status, a mode, a
// hemisphere, a unit letter) takes 1.
TFieldSentence Num(const char* name) { return {name, 4}; }
// These two widths are the only Dimensions the map holds, so Set_Position's step for a Dimension
// of 1 applies exactly to the Chr fields.
TFieldSentence Chr(const char* name) { return {name, 1}; }

// Shared by sentences 4, 36 and 37, so those three rules take identical field names and widths.
std::vector<TFieldSentence> Depth_Below() {
  return {Num("Depth Feet"), Chr("Feet Unit"), Num("Depth Metres"), Chr("Metres Unit"), Num("Depth Fathoms"),
          Chr("Fathoms Unit")};
}
// Shared by sentences 31 and 39.
std::vector<TFieldSentence> Relative_Wind() {
  return {Num("Wind Angle"),       Chr("Wind Side"), Num("Wind Speed Knots"), Chr("Knots Unit"),
          Num("Wind Speed m/s"),   Chr("m/s Unit"),  Num("Wind Speed km/h"),  Chr("km/h Unit")};
}

// Starts with 39 empty field lists. Each set(n, ...) fills slot n - 1, and any number never passed
// to set keeps an empty list.
std::vector<TMNEA0183_Map> Make_Map() {
  std::vector<TMNEA0183_Map> m(NMEA0183_Sentence_Count);
  // n is a sentence number (1..39); a number outside that range would index past the vector.
  auto set = [&m](int n, std::vector<TFieldSentence> fields) { m[static_cast<size_t>(n - 1)].Fields = std::move(fields); };
  set(1, {Num("UTC Time"), Num("Day"), Num("Month"), Num("Year"), Num("Local Zone Hours"), Num("Local Zone Minutes")});
  set(4, Depth_Below());
  set(5, {Num("Depth"), Num("Offset"), Num("Maximum Range")});
  set(7, {Num("UTC Time"), Num("Latitude"), Chr("N/S Hemisphere"), Num("Longitude"), Chr("E/W Hemisphere"),
          Num("Fix Quality"), Num("Satellites Used"), Num("HDOP"), Num("Altitude"), Chr("Altitude Unit"),
          Num("Geoidal Separation"), Chr("Separation Unit"), Num("Age of DGPS Data"), Num("DGPS Station ID")});
  set(8, {Num("Latitude"), Chr("N/S Hemisphere"), Num("Longitude"), Chr("E/W Hemisphere"), Num("UTC Time"),
          Chr("Status"), Chr("Mode")});
  {
    // GSA has 17 fields: Mode, Fix Type, twelve numbered satellite IDs, then PDOP, HDOP and VDOP,
    // each number 4 positions wide.
    std::vector<TFieldSentence> gsa = {Chr("Mode"), Num("Fix Type")};
    for (int i = 1; i <= 12; ++i) gsa.push_back({"Satellite ID " + std::to_string(i), 4});
    for (const char* dop : {"PDOP", "HDOP", "VDOP"}) gsa.push_back(Num(dop));
    set(9, gsa);
  }
  // The Index of a GSV rule names the sentence (1..9) for "Sentence Number"
  // and the satellite (1..36) for the four satellite fields.
  set(10, {Num("Number of Sentences"), Num("Sentence Number"), Num("Satellites in View"), Num("Satellite PRN"),
           Num("Elevation"), Num("Azimuth"), Num("SNR")});
  set(11, {Num("Heading"), Num("Deviation"), Chr("Deviation Direction"), Num("Variation"),
           Chr("Variation Direction")});
  set(13, {Num("Heading"), Chr("True Indicator")});
  set(15, {Num("Pressure Inches"), Chr("Inches Unit"), Num("Pressure Bars"), Chr("Bars Unit"),
           Num("Air Temperature"), Chr("Air Temperature Unit"), Num("Water Temperature"),
           Chr("Water Temperature Unit"), Num("Relative Humidity"), Num("Absolute Humidity"), Num("Dew Point"),
           Chr("Dew Point Unit"), Num("Wind Direction True"), Chr("True Indicator"), Num("Wind Direction Magnetic"),
           Chr("Magnetic Indicator"), Num("Wind Speed Knots"), Chr("Knots Unit"), Num("Wind Speed Metres"),
           Chr("Metres Unit")});
  set(17, {Num("Wind Direction True"), Chr("True Indicator"), Num("Wind Direction Magnetic"),
           Chr("Magnetic Indicator"), Num("Wind Speed Knots"), Chr("Knots Unit"), Num("Wind Speed Metres"),
           Chr("Metres Unit")});
  set(18, {Num("Wind Angle"), Chr("Reference"), Num("Wind Speed"), Chr("Wind Speed Unit"), Chr("Status")});
  set(20, {Num("UTC Time"), Chr("Status"), Num("Latitude"), Chr("N/S Hemisphere"), Num("Longitude"),
           Chr("E/W Hemisphere"), Num("Speed Over Ground"), Num("Course Over Ground"), Num("Date"),
           Num("Magnetic Variation"), Chr("Variation Direction"), Chr("Mode")});
  set(21, {Num("Rate of Turn"), Chr("Status")});
  set(28, {Num("Heading True"), Chr("True Indicator"), Num("Heading Magnetic"), Chr("Magnetic Indicator"),
           Num("Speed Knots"), Chr("Knots Unit"), Num("Speed km/h"), Chr("km/h Unit")});
  set(30, {Num("Course True"), Chr("True Indicator"), Num("Course Magnetic"), Chr("Magnetic Indicator"),
           Num("Speed Knots"), Chr("Knots Unit"), Num("Speed km/h"), Chr("km/h Unit"), Chr("Mode")});
  set(31, Relative_Wind());
  set(32, {Chr("Status General"), Chr("Status Cycle Lock"), Num("Cross Track Error"), Chr("Direction to Steer"),
           Chr("Units"), Chr("Mode")});
  set(33, {Num("Heading True"), Chr("Mode")});
  // The Index of an XDR rule names the transducer (1..10).
  set(34, {Chr("Transducer Type"), Num("Measurement"), Chr("Units")});
  set(35, {Num("Value")});
  set(36, Depth_Below());
  set(37, Depth_Below());
  set(38, {Num("Latitude Offset"), Chr("N/S Hemisphere"), Num("Longitude Offset"), Chr("E/W Hemisphere"),
           Num("Altitude Offset")});
  set(39, Relative_Wind());
  // Returned by value to initialize the namespace-scope NMEA0183_Objects_Map at static
  // initialization.
  return m;
}

// Exact, case-sensitive membership; Get_Serial_Channel, Get_Sentence and Get_PostOperatin are
// built on it.
bool Among(const std::vector<std::string>& items, const std::string& text) {
  return std::find(items.begin(), items.end(), text) != items.end();
}

}  // namespace

// Built once by Make_Map; the lookups below only read it.
const std::vector<TMNEA0183_Map> NMEA0183_Objects_Map = Make_Map();

// The list order is the order shown to the user; "None" is the item the sentence editor fills in
// when a cell is missing.
const std::vector<std::string>& PostOpe_SL() {
  static const std::vector<std::string> list = {"None", ": 10", ": 100", ": 1000", ": 10000",
                                                "x 10", "x 100", "x 1000", "x 10000"};
  return list;
}

// Function-local statics: built on first call and shared by every caller afterwards.
const std::vector<std::string>& SerialChannel_SL() {
  static const std::vector<std::string> list = {"RS232", "RS485 / RS422", "RS485 2"};
  return list;
}

// Linear exact search. It finds disabled sentences too, so callers that need enabled ones must
// check Enabled_Sentences.
int GetIndexSentence(const std::string& sentence) {
  for (int i = 0; i < NMEA0183_Sentence_Count; ++i)
    if (sentence == NMEA0183_Sentences[i].Sentence) return i + 1;
  return -1;
}

// Guards the range so that callers can pass the -1 from GetIndexSentence straight in and get -1
// back.
int GetIndexDataField(int sentence_no, const std::string& upper_field) {
  if (sentence_no < 1 || sentence_no > NMEA0183_Sentence_Count) return -1;
  const auto& fields = NMEA0183_Objects_Map[static_cast<size_t>(sentence_no - 1)].Fields;
  // Only the stored names are trimmed and upper-cased; `upper_field` is compared as given, so the
  // caller must upper-case it. For example, "latitude" fails while "LATITUDE" matches GGA field 1.
  for (size_t i = 0; i < fields.size(); ++i)
    if (Upper_Case(Trim(fields[i].Field)) == upper_field) return static_cast<int>(i);
  return -1;
}

// A channel under an older name, such as "RS485 1", returns "" here; Older_Serial_Channels holds
// the mapping to the current name.
std::string Get_Serial_Channel(const std::string& channel) {
  return Among(SerialChannel_SL(), channel) ? channel : std::string();
}

// Disabled sentences return "" even though GetIndexSentence finds them.
std::string Get_Sentence(const std::string& sentence) {
  return Among(Enabled_Sentences(), sentence) ? sentence : std::string();
}

// Unlike GetIndexDataField, this matches the name exactly, with no trimming or case folding. It
// does not check whether the sentence is enabled.
std::string Get_DataField(int sentence_no, const std::string& field) {
  if (sentence_no < 1 || sentence_no > NMEA0183_Sentence_Count) return {};
  for (const TFieldSentence& f : NMEA0183_Objects_Map[static_cast<size_t>(sentence_no - 1)].Fields)
    if (f.Field == field) return field;
  return {};
}

// Exact match against PostOpe_SL.
std::string Get_PostOperatin(const std::string& operation) {
  return Among(PostOpe_SL(), operation) ? operation : std::string();
}

// Each pair is (name a file may hold, current item of SerialChannel_SL).
const std::vector<std::pair<std::string, std::string>>& Older_Serial_Channels() {
  static const std::vector<std::pair<std::string, std::string>> older = {{"RS485 1", "RS485 / RS422"}};
  return older;
}

// Built once from the table, in sentence-number order; it is the sentence editor's list.
const std::vector<std::string>& Enabled_Sentences() {
  static const std::vector<std::string> list = [] {
    std::vector<std::string> l;
    for (const TNMEA0183_Sentence& s : NMEA0183_Sentences)
      if (s.Enabled) l.push_back(s.Sentence);
    return l;
  }();
  return list;
}

// A sorted copy for the older editor's list. std::sort compares bytes, so "$PJELA" comes before
// every letter-named sentence.
const std::vector<std::string>& Enabled_Sentences_Sorted() {
  static const std::vector<std::string> list = [] {
    std::vector<std::string> l = Enabled_Sentences();
    std::sort(l.begin(), l.end());
    return l;
  }();
  return list;
}

// Names come in field-index order, so names[i] is field index i for GetIndexDataField. The
// sentence editor takes its per-row DataField items from this list.
std::vector<std::string> Field_Names(const std::string& sentence) {
  std::vector<std::string> names;
  const int n = GetIndexSentence(sentence);
  if (n < 0) return names;
  for (const TFieldSentence& f : NMEA0183_Objects_Map[static_cast<size_t>(n - 1)].Fields) names.push_back(f.Field);
  return names;
}

// The field is upper-cased but not trimmed before matching. An unknown sentence gives s = -1,
// which GetIndexDataField answers with -1, so the s - 1 index below is only reached for a valid
// sentence.
std::optional<int32_t> Field_Dimension(const std::string& sentence, const std::string& field) {
  const int s = GetIndexSentence(sentence);
  const int f = GetIndexDataField(s, Upper_Case(field));
  if (f < 0) return std::nullopt;
  return NMEA0183_Objects_Map[static_cast<size_t>(s - 1)].Fields[static_cast<size_t>(f)].Dimension;
}

}  // namespace iiot
