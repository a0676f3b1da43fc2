/*
 * Parses the external search program's answer into found variables and drives one scan of a
 * server. Start resets the job's shared fields, deletes any old answer file and launches the
 * program. A timer then calls Step, which looks for the answer file at the first step of each pass
 * and, at the end of the pass in which it was seen, reads it through Finish_With_File and
 * Parse_Search_Result. Start must come before Step, and Cancel or the destructor stop the program.
 */
#include "iiot/OPC_UA_Scan.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "common/UConverters.h"
#include "common/URun_Program.h"
#include "platform/Xml_File.h"

namespace iiot {

namespace fs = std::filesystem;

namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The value after `key` at or behind `from`: up to the next blank. Sets
// `from` behind the value; false when the key is not there.
bool Value_After(const std::string& line, const std::string& key, size_t& from, std::string& value) {
  // The search starts at `from`, so keys are found only in the order asked; e.g. "Name: A Type: X"
  // with key "Name: " gives "A" and sets `from` to 7.
  const size_t k = line.find(key, from);
  if (k == std::string::npos) return false;
  size_t b = k + key.size();
  size_t e = b;
  while (e < line.size() && !Blank(line[e])) ++e;
  value = line.substr(b, e - b);
  from = e;
  return true;
}

bool All_Digits(const std::string& s) {
  // At most 10 digits keeps stoull from overflowing; a 10-digit value above its limit is refused
  // by the range checks that follow.
  if (s.empty() || s.size() > 10) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// "ns=<n>;i=<n>" (or s=, g=, b=) into the node.
bool Parse_Node_Id(const std::string& text, TOPC_UA_Variable& node) {
  // rfind at position 0 only tests the prefix; e.g. "ns=2;i=85" gives ns "2", id "i=85" and value
  // "85".
  if (text.rfind("ns=", 0) != 0) return false;
  const size_t semi = text.find(';');
  if (semi == std::string::npos) return false;
  const std::string ns = text.substr(3, semi - 3);
  if (!All_Digits(ns) || std::stoull(ns) > 0xFFFF) return false;
  const std::string id = text.substr(semi + 1);
  // The identifier needs a kind letter, '=' and at least one character, so "i=" alone is refused.
  if (id.size() < 3 || id[1] != '=') return false;
  const std::string value = id.substr(2);
  switch (id[0]) {
    case 'i':
      if (!All_Digits(value) || std::stoull(value) > 0xFFFFFFFFull) return false;
      // The kind is set before Set_NodeID because the identifier is stored by the current kind; s=
      // and b= texts are taken as given.
      node.Set_NodeType("Numeric");
      break;
    case 's': node.Set_NodeType("String"); break;
    case 'g':
      if (!Is_OPC_UA_Guid_Text(value)) return false;
      node.Set_NodeType("Guid");
      break;
    case 'b': node.Set_NodeType("ByteString"); break;
    default: return false;
  }
  node.Set_NodeID(value);
  // stoul cannot fail or overflow here: ns was checked above as digits no larger than 0xFFFF.
  node.nameSpaceIndex = static_cast<uint16_t>(std::stoul(ns));
  return true;
}

}  // namespace

// Keys are searched in order from `at`, and `f` is built locally, so `found` is left untouched
// when a line is refused.
bool Parse_Search_Line(const std::string& line, OPC_UA_Found_Var& found) {
  size_t at = 0;
  std::string name, type, value, node_id, access;
  if (!Value_After(line, "Name: ", at, name) || name.empty()) return false;
  if (!Value_After(line, "Type: ", at, type)) return false;
  if (!Value_After(line, "Value: ", at, value)) return false;
  if (!Value_After(line, "NodeId: ", at, node_id)) return false;
  OPC_UA_Found_Var f;
  // Without an Access key, the access level keeps its default of 3; a present key must be 1, 2 or
  // 3.
  if (Value_After(line, "Access: ", at, access)) {
    if (access != "1" && access != "2" && access != "3") return false;
    f.access = access[0] - '0';
  }
  bool known_type = false;
  // The type is compared after Upper_Case on both sides, so its case does not matter.
  for (const char* t : OPC_UA_Var_Type_Names()) known_type = known_type || Upper_Case(type) == Upper_Case(t);
  if (!known_type) return false;
  if (!Parse_Node_Id(node_id, f.node)) return false;
  f.node.DispalyName = name;
  f.node.Set_VarType(type);
  found = std::move(f);
  return true;
}

std::vector<OPC_UA_Found_Var> Parse_Search_Result(const std::string& text) {
  std::vector<OPC_UA_Found_Var> found;
  std::istringstream in(text);
  std::string line;
  // Only parsed lines count toward OPC_UA_Max_Vars; once that many are found, the rest of the text
  // is not read.
  while (found.size() < static_cast<size_t>(OPC_UA_Max_Vars) && std::getline(in, line)) {
    OPC_UA_Found_Var f;
    if (Parse_Search_Line(line, f)) found.push_back(std::move(f));
  }
  return found;
}

std::string Access_Text(int access) {
  if (access == 1) return "Read";
  if (access == 2) return "Write";
  // Any other value, 3 or 0 included, shows as both.
  return "Read/Write";
}

std::vector<std::string> Scan_Row_Cells(const OPC_UA_Found_Var& found, int row) {
  // Access 0 ticks both; otherwise bit 0 reads and bit 1 writes.
  const bool read = found.access == 0 || (found.access & 1) != 0;
  const bool write = found.access == 0 || (found.access & 2) != 0;
  return {std::to_string(row),
          read ? "Y" : "N",
          write ? "Y" : "N",
          found.node.DispalyName,
          found.node.NodeType(),
          found.node.NodeID(),
          found.node.VarType(),
          std::to_string(found.node.nameSpaceIndex),
          Access_Text(found.access)};
}

int Scan_Limit_Value(const std::string& text, int fallback) {
  const auto v = Parse_Int(Trim(text));
  return v ? *v : fallback;
}

int Check_Scan_Limits(const std::string& min_text, const std::string& max_text) {
  const auto min = Parse_Int(Trim(min_text));
  // Checks run in order, so the first failing limit's number is returned; e.g. min "5" and max "3"
  // pass both range checks and give 4612.
  if (!min || *min < 1 || *min > OPC_UA_Max_Vars) return 4610;
  const auto max = Parse_Int(Trim(max_text));
  if (!max || *max < 1 || *max > OPC_UA_Max_Vars) return 4611;
  if (*max < *min) return 4612;
  return 0;
}

std::vector<std::string> Search_Arguments(const std::string& address, int min, int max) {
  size_t n = std::min(address.size(), Search_Address_Max);
  // Never cut a UTF-8 character in two.
  while (n > 0 && n < address.size() && (static_cast<unsigned char>(address[n]) & 0xC0) == 0x80) --n;
  return {address.substr(0, n), std::to_string(min), std::to_string(max)};
}

bool Search_Program_Present(const std::string& folder) {
  std::error_code ec;
  // With the error_code overload, an unreadable folder reads as no program instead of throwing.
  return fs::is_regular_file(fs::path(folder) / Search_Program_Name, ec);
}

// ---- OPC_UA_Scan_Job ------------------------------------------------------------

OPC_UA_Scan_Job::OPC_UA_Scan_Job(std::string folder, OPC_UA_Scan_Timing timing)
    : folder_(std::move(folder)), timing_(timing) {}

OPC_UA_Scan_Job::~OPC_UA_Scan_Job() { program_.Stop(); }

std::string OPC_UA_Scan_Job::Result_Path() const { return (fs::path(folder_) / Search_Result_Name).string(); }

std::string OPC_UA_Scan_Job::Program_Path() const { return (fs::path(folder_) / Search_Program_Name).string(); }

OPC_UA_Scan_Job::State OPC_UA_Scan_Job::Start(const std::string& address, int min, int max) {
  // Every field is reset, and a program still running from an earlier scan is stopped, so the same
  // job can scan again.
  program_.Stop();
  found_.clear();
  error_.clear();
  pass_ = step_ = 0;
  seen_ = timed_out_ = false;
  // An answer left by an earlier scan must never be taken for this one's.
  std::error_code ec;
  const fs::path result = Result_Path();
  // symlink_status also catches a dangling link, which status would report as not found.
  if (fs::symlink_status(result, ec).type() != fs::file_type::not_found) {
    if (!fs::remove(result, ec) || ec) {
      error_ = "The old scan result " + result.string() + " cannot be deleted" +
               (ec ? " (" + ec.message() + ")" : std::string()) + "; the scan did not start.";
      return state_ = State::Failed;
    }
  }
  if (!Search_Program_Present(folder_)) return state_ = State::Done;
  std::string reason;
  program_ = Run_Program_Stoppable(Program_Path(), Search_Arguments(address, min, max), folder_, &reason);
  // Failed only when nothing runs and a reason was given; otherwise Step finds a program that has
  // already ended.
  if (!program_.Running() && reason.size()) {
    error_ = "The search program " + Program_Path() + " cannot be started (" + reason + ").";
    return state_ = State::Failed;
  }
  return state_ = State::Waiting;
}

OPC_UA_Scan_Job::State OPC_UA_Scan_Job::Step() {
  // Only Waiting advances; ticks after the scan has ended change nothing.
  if (state_ != State::Waiting) return state_;
  // With the defaults, the file is looked for every 51 steps (1020 ms at 20 ms) and the scan gives
  // up after 301 passes, about 307 s.
  if (step_ == 0) {
    std::error_code ec;
    if (!seen_) seen_ = fs::exists(Result_Path(), ec);
    // A program that ended without an answer gives none later either.
    if (!seen_ && !program_.Running()) {
      found_.clear();
      return state_ = State::Done;
    }
  }
  if (++step_ < timing_.steps_per_pass) return state_;
  step_ = 0;
  // seen_ stays true once set, so the file is read at the end of the pass in which it was seen.
  if (seen_) {
    Finish_With_File();
    return state_;
  }
  // Running out of passes ends in Done with nothing found, told apart by Timed_Out.
  if (++pass_ >= timing_.max_passes) {
    program_.Stop();
    timed_out_ = true;
    return state_ = State::Done;
  }
  return state_;
}

void OPC_UA_Scan_Job::Finish_With_File() {
  const std::string path = Result_Path();
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  std::string text;
  // status follows links; a directory or a missing file is refused.
  if (ec || !fs::is_regular_file(st)) {
    error_ = "The scan result " + path + " cannot be read (not a regular file).";
  } else if (const auto size = fs::file_size(path, ec); ec || size > static_cast<uintmax_t>(Search_Result_Max_Bytes)) {
    error_ = "The scan result " + path + " cannot be read (" +
             (ec ? ec.message() : "larger than " + std::to_string(Search_Result_Max_Bytes) + " bytes") + ").";
  } else if (std::string reason; !plat::Read_File(path, text, &reason)) {
    error_ = "The scan result " + path + " cannot be read (" + reason + ").";
  } else if (text.size() > static_cast<size_t>(Search_Result_Max_Bytes)) {
    // It grew after it was looked at: what was read is what counts.
    error_ = "The scan result " + path + " cannot be read (larger than " + std::to_string(Search_Result_Max_Bytes) +
             " bytes).";
    text.clear();
  }
  // Whatever the program still does, this scan is over.
  program_.Stop();
  // error_ was cleared by Start, so any text here comes from the checks above.
  if (!error_.empty()) {
    found_.clear();
    state_ = State::Failed;
    return;
  }
  found_ = Parse_Search_Result(text);
  state_ = State::Done;
}

void OPC_UA_Scan_Job::Cancel() {
  program_.Stop();
  found_.clear();
  // From Done or Failed the state is kept, but found_ is still emptied.
  if (state_ == State::Waiting || state_ == State::Idle) state_ = State::Cancelled;
}

}  // namespace iiot
