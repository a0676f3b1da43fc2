#pragma once
// The scan of an OPC UA server for its variables, without a window. The
// search itself is done by an external program in the program folder, which
// answers in a text file beside it; here it is started (directly, never
// through a shell), waited for in steps that a timer drives, stopped on
// cancel, and its answer parsed.
//
// The answer holds one variable a line:
//   Name: <name> Type: <data type> Value: <value> NodeId: ns=<n>;i=<n> [Access: <1|2|3>]
// (the identifier also as s=<text>, g=<guid> or b=<text>); each value ends at
// the next blank. Lines that do not read so are skipped.

#include <string>
#include <vector>

#include "iiot/OPC_UA_Client_Model.h"
#include "platform/Process.h"

namespace iiot {

inline constexpr const char* Search_Program_Name = "search_program.exe";
inline constexpr const char* Search_Result_Name = "search.txt";
// Longest server address handed to the search program.
inline constexpr size_t Search_Address_Max = 255;
// Largest answer file read (far above 1024 variables a line each).
inline constexpr long long Search_Result_Max_Bytes = 4 * 1024 * 1024;

// One variable found: `node` holds its display name, namespace index,
// identifier kind and identifier, and data type; `access` 1 read, 2 write,
// 3 both.
struct OPC_UA_Found_Var {
  TOPC_UA_Variable node;
  int access = 3;
};

// One line of the answer; false when it does not read as one variable.
bool Parse_Search_Line(const std::string& line, OPC_UA_Found_Var& found);
// Every variable of the answer's text, at most OPC_UA_Max_Vars.
std::vector<OPC_UA_Found_Var> Parse_Search_Result(const std::string& text);

// The scan table's row for a found variable: number, Read, Write (from the
// access level), name, node type, identifier, data type, namespace, access.
std::vector<std::string> Scan_Row_Cells(const OPC_UA_Found_Var& found, int row);
// The access level as the table's last column shows it.
std::string Access_Text(int access);

// The limits dialog's check: 0 when it passes, else the message number
// (4610 minimum, 4611 maximum, 4612 maximum below minimum).
int Check_Scan_Limits(const std::string& min_text, const std::string& max_text);
// A limit as the caller reads it: `fallback` when the text is no number.
int Scan_Limit_Value(const std::string& text, int fallback);

// The arguments of the search program: the address (cut to
// Search_Address_Max bytes, never inside a character), min and max.
std::vector<std::string> Search_Arguments(const std::string& address, int min, int max);

// True when the search program is in `folder`.
bool Search_Program_Present(const std::string& folder);

// The wait: a first step `start_ms` after the window showed; then steps of
// `step_ms`; the answer file is looked for at the first step of each pass
// of `steps_per_pass`; it is read at the end of the pass in which it was
// seen; after `max_passes` passes the scan gives up.
struct OPC_UA_Scan_Timing {
  int start_ms = 100;
  int step_ms = 20;
  int steps_per_pass = 51;
  int max_passes = 301;
};

class OPC_UA_Scan_Job {
 public:
  enum class State {
    Idle,       // not started
    Waiting,    // the program runs; call Step every step_ms
    Done,       // Found() holds the variables (possibly none)
    Failed,     // Error() says why; nothing found
    Cancelled   // stopped by the user; nothing found
  };

  explicit OPC_UA_Scan_Job(std::string folder, OPC_UA_Scan_Timing timing = {});
  ~OPC_UA_Scan_Job();
  OPC_UA_Scan_Job(const OPC_UA_Scan_Job&) = delete;
  OPC_UA_Scan_Job& operator=(const OPC_UA_Scan_Job&) = delete;

  // Deletes an old answer file, then starts the program with
  // Search_Arguments. No program: Done at once with nothing found. An old
  // answer that cannot be deleted, or a program that cannot start: Failed.
  State Start(const std::string& address, int min, int max);
  // One step of the wait.
  State Step();
  // Ends the wait at once and stops the program; nothing is handed back.
  void Cancel();

  State Current() const { return state_; }
  const std::vector<OPC_UA_Found_Var>& Found() const { return found_; }
  const std::string& Error() const { return error_; }
  const OPC_UA_Scan_Timing& Timing() const { return timing_; }
  std::string Result_Path() const;
  std::string Program_Path() const;
  // True when the last Done came from the bound running out.
  bool Timed_Out() const { return timed_out_; }

 private:
  void Finish_With_File();

  std::string folder_;
  OPC_UA_Scan_Timing timing_;
  State state_ = State::Idle;
  plat::Started_Program program_;
  std::vector<OPC_UA_Found_Var> found_;
  std::string error_;
  int pass_ = 0;
  int step_ = 0;
  bool seen_ = false;
  bool timed_out_ = false;
};

}  // namespace iiot
