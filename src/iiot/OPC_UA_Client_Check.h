#pragma once
// The OPC UA client editor's check before saving and its automatic positions,
// on the model alone.

#include <optional>
#include <string>
#include <vector>

#include "iiot/OPC_UA_Client_Columns.h"
#include "iiot/OPC_UA_Client_Model.h"

namespace iiot {

// The check of OK: empty when every server passes, else the message of the
// first failure (servers and variables counted from 1). Each enabled
// variable's cells are taken through the declarations of its table's columns
// (OPC_UA_Client_Columns.h), Start and Length through the span the image
// holds, as the image reads them.
std::string Check_OPC_UA_Client(const std::vector<TOPC_UA_Server>& servers);
// The same, with where it failed: for readers outside the editor that name
// the value.
struct OPC_UA_Client_Failure {
  std::string message;  // the editor's
  int server = 0;       // from 1
  bool read = true;     // the read list (else the write list)
  int variable = 0;     // from 1
  int col = 0;          // the refused column of its table
  std::string cell;     // its text
  Value_Domain domain;  // what the column holds there
};
std::optional<OPC_UA_Client_Failure> Find_OPC_UA_Client_Failure(const std::vector<TOPC_UA_Server>& servers);

// Bytes a data type takes in the automatic positions (strings 20, unknown 0).
int GetLenVarType(const std::string& type);
// Bytes the image maps for a variable (its Tot): an array's elements times
// its type's size, a String's or ByteString's bytes, else the type's size
// (also where the check refuses the Length).
int64_t Mapped_Bytes(const TOPC_UA_Variable& v, bool read);

// The first read and write positions of server `index`: behind the highest
// end of every earlier server's variables.
void Start_Position(const std::vector<TOPC_UA_Server>& servers, int index, int64_t& sp_read, int64_t& sp_write);
// Gives every variable of server `index` its position, one behind the other.
void Auto_Position(std::vector<TOPC_UA_Server>& servers, int index);

}  // namespace iiot
