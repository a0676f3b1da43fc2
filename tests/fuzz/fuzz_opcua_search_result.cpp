// The answer file of the OPC UA search program, as the scan reads it: every
// variable found gives its row of the scan table, and its identifier read
// back is the one found.
#include <string>
#include <vector>

#include "Fuzz_Support.h"
#include "iiot/OPC_UA_Scan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet_Messages();
  const std::string text = fuzz::Bytes(data, size);
  const std::vector<iiot::OPC_UA_Found_Var> found = iiot::Parse_Search_Result(text);
  if (found.size() > static_cast<size_t>(iiot::OPC_UA_Max_Vars)) __builtin_trap();
  int row = 0;
  for (const iiot::OPC_UA_Found_Var& f : found) {
    const std::vector<std::string> cells = iiot::Scan_Row_Cells(f, ++row);
    if (cells.size() != 9 || cells[3].empty()) __builtin_trap();
    // A found identifier survives the way into a variable of the editor.
    iiot::TOPC_UA_Variable v;
    v.Set_NodeType(f.node.NodeType());
    v.Set_NodeID(f.node.NodeID());
    if (v.NodeID() != f.node.NodeID()) __builtin_trap();
  }
  return 0;
}
