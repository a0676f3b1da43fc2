// The OPC UA client editor's check and automatic positions.

#include <gtest/gtest.h>

#include "iiot/OPC_UA_Client_Check.h"
#include "rules/support/Rule_Test.h"

using namespace iiot;

namespace {

// Builds an enabled read variable named "v" with Time 1000; with Int16, Variable and Position 0 it
// passes the check, so each case changes only the field it tests.
TOPC_UA_Variable Read_Var(const char* type, const char* var_array, const char* start, const char* len,
                          const char* position) {
  TOPC_UA_Variable v;
  v.Enable = true;
  v.DispalyName = "v";
  v.Set_VarType(type);
  v.VarArray = var_array;
  v.Start = start;
  v.Len = len;
  v.Time = "1000";
  v.Position = position;
  return v;
}

// Builds an enabled write variable named "w" with OnTimer "N"; with Int16 and Position 0 it
// passes, and the cases below vary its OnTimer, Time, Len or StartBit.
TOPC_UA_Variable Write_Var(const char* type, const char* len, const char* position) {
  TOPC_UA_Variable v;
  v.Enable = true;
  v.DispalyName = "w";
  v.Set_VarType(type);
  v.Len = len;
  // With OnTimer "N" the cases below show Time "0" passing and "-1" refused; with OnTimer "Y" a
  // Time left unset is refused as empty.
  v.OnTimer = "N";
  v.Position = position;
  return v;
}

}  // namespace

// Each case is one server's read and write lists and the single message Check_OPC_UA_Client
// returns: the first failure, with server and variable numbered from 1, or an empty string when
// every variable passes.
TEST(OPCUAClientCheck, FirstFailureWithExactTexts) {
  // Called first, so the messages compared below are the built-in texts.
  ruletest::Builtin_Texts();
  struct Case {
    std::vector<TOPC_UA_Variable> reads, writes;
    std::string message;
  };
  // Only Enable and a name are set. In the read table the empty Var/Array is reported before the
  // empty Position, while in the write table the empty Position is the first failure.
  TOPC_UA_Variable only_name;
  only_name.Enable = true;
  only_name.DispalyName = "x";
  only_name.StartBit = "";
  // The same empty variable, disabled, passes: the check skips disabled variables.
  TOPC_UA_Variable disabled = only_name;
  disabled.Enable = false;
  // OnTimer "Y" with no Time set gets the empty-Time message.
  TOPC_UA_Variable timed = Write_Var("Int16", "", "0");
  timed.OnTimer = "Y";
  TOPC_UA_Variable untimed = Write_Var("Int16", "", "0");
  // Without the timer, "-1" is still refused while "0" passes, so zero is the lowest Time accepted
  // here.
  untimed.Time = "-1";
  TOPC_UA_Variable untimed_zero = untimed;
  untimed_zero.Time = "0";
  TOPC_UA_Variable bad_bit = Write_Var("Int16", "", "0");
  // StartBit 8 is one past the 0 to 7 range of a byte's bits.
  bad_bit.StartBit = "8";
  // The first case fails only its second variable, so the message says Read Variable 2; 0 and 1499
  // bound Position. An Int32 single value passes with empty Start and Length, a String single
  // value does not. " array " with blanks counts as an array, and its Length bound 32767 is 65535
  // divided by the 2 bytes of Int16. A write String needs Str Length 1 to 100: 0 fails, and 100
  // passes on a ByteString.
  const Case cases[] = {
      {{Read_Var("Int16", "Variable", "", "", "0"), Read_Var("Int16", "Variable", "", "", "1500")}, {},
       "Error in Server Number 1 in Read Variable 2!! Position must be between 0 and 1499"},
      {{Read_Var("Int16", "Variable", "", "", "1499")}, {}, ""},
      {{disabled}, {}, ""},
      {{only_name}, {}, "Error in Server Number 1 in Read Variable 1!! Var/Array cannot be empty"},
      {{}, {only_name}, "Error in Server Number 1 in Write Variable 1!! Position cannot be empty"},
      {{Read_Var("Int32", "Variable", "", "", "0")}, {}, ""},
      {{Read_Var("String", "Variable", "", "", "0")}, {},
       "Error in Server Number 1 in Read Variable 1!! Start byte is Wrong (a whole number from 0 to 65535)"},
      {{Read_Var("String", "Array", "0", "1", "0")}, {},
       "Error in Server Number 1 in Read Variable 1!! The String and ByteString cannot be Array"},
      {{Read_Var("Int16", " array ", "0", "-1", "0")}, {},
       "Error in Server Number 1 in Read Variable 1!! Length is Wrong (a whole number from 0 to 32767)"},
      {{}, {Write_Var("String", "0", "0")},
       "Error in Server Number 1 in Write Variable 1!! Str Length must be between 1 and 100"},
      {{}, {Write_Var("ByteString", "100", "0")}, ""},
      {{}, {Write_Var("Int16", "", "1500")},
       "Error in Server Number 1 in Write Variable 1!! Position must be between 0 and 1499"},
      {{}, {timed}, "Error in Server Number 1 in Write Variable 1!! Time cannot be empty"},
      {{}, {untimed}, "Error in Server Number 1 in Write Variable 1!! Time must be major to 0"},
      {{}, {untimed_zero}, ""},
      {{}, {bad_bit}, "Error in Server Number 1 in Write Variable 1!! StartBit must be between 0 and 7"},
  };
  // A fresh single server per case, so every message names Server Number 1.
  for (const Case& c : cases) {
    std::vector<TOPC_UA_Server> servers(1);
    servers[0].Var_List_R = c.reads;
    servers[0].Var_List_W = c.writes;
    EXPECT_EQ(Check_OPC_UA_Client(servers), c.message);
  }
  // The second server is named as such.
  std::vector<TOPC_UA_Server> two(2);
  // Server 1 has no variables and passes. The non-numeric Position "x" of server 2 gets the range
  // message, not the empty one.
  two[1].Var_List_W = {Write_Var("Int16", "", "x")};
  EXPECT_EQ(Check_OPC_UA_Client(two),
            "Error in Server Number 2 in Write Variable 1!! Position must be between 0 and 1499");
}

// The node identifier and the namespace index are refused when the model
// cannot hold them unchanged, in both tables, after the other checks of the
// variable; their extremes pass. A disabled variable is not checked.
TEST(OPCUAClientCheck, NodeIdentifierAndNameSpaceOutOfRangeAreRefused) {
  ruletest::Builtin_Texts();
  struct Case {
    const char* node_type;
    const char* node_id;
    const char* name_space;
    const char* failure;  // after "Error in Server Number 1 in <Read|Write> Variable 1!! "; empty: passes
  } cases[] = {
      {"Numeric", "0", "0", ""},
      {"Numeric", "4294967295", "65535", ""},
      {"Guid", "00000000-0000-0000-0000-000000000000", "0", ""},
      {"Guid", "ffffffff-FFFF-ffff-FFFF-ffffffffffff", "65535", ""},
      {"String", "-1", "0", ""},
      {"Numeric", "0", "70000", "Name Space Index must be between 0 and 65535"},
      {"Numeric", "0", "65536", "Name Space Index must be between 0 and 65535"},
      {"Numeric", "0", "-1", "Name Space Index must be between 0 and 65535"},
      {"Numeric", "0", "", "Name Space Index must be between 0 and 65535"},
      {"Numeric", "4294967296", "0", "Node ID must be between 0 and 4294967295"},
      {"Numeric", "-1", "0", "Node ID must be between 0 and 4294967295"},
      {"Numeric", "12a", "0", "Node ID must be between 0 and 4294967295"},
      {"Guid", "00000001-12345-0003-0A0B-0C0D0E0F1011", "0",
       "Node ID must be a GUID as XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX (hexadecimal digits)"},
      {"Guid", "1-2", "0", "Node ID must be a GUID as XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX (hexadecimal digits)"},
      {"Guid", "4294967296", "70000",
       "Node ID must be a GUID as XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX (hexadecimal digits)"},
  };
  // Each case runs on a read and on a write variable that otherwise pass, so the node texts are
  // the only failure. A String node id is not range-checked ("-1" passes), GUIDs pass in either
  // letter case, and an empty namespace is refused. In the last case the GUID message wins over
  // namespace 70000, so the Node ID is checked before the namespace.
  for (const Case& c : cases) {
    for (const bool read : {true, false}) {
      TOPC_UA_Variable v = read ? Read_Var("Int16", "Variable", "", "", "0") : Write_Var("Int16", "", "0");
      v.Set_NodeType(c.node_type);
      v.Set_NodeID(c.node_id);
      v.Set_NameSpace(c.name_space);
      std::vector<TOPC_UA_Server> servers(1);
      (read ? servers[0].Var_List_R : servers[0].Var_List_W) = {v};
      // *c.failure tests for an empty C string: an empty failure expects no message, otherwise the
      // prefix naming the table is put before it.
      const std::string expected =
          *c.failure ? std::string("Error in Server Number 1 in ") + (read ? "Read" : "Write") + " Variable 1!! " +
                           c.failure
                     : std::string();
      EXPECT_EQ(Check_OPC_UA_Client(servers), expected) << c.node_type << " " << c.node_id << " " << c.name_space;
      (read ? servers[0].Var_List_R : servers[0].Var_List_W)[0].Enable = false;
      // The same variable, disabled in the server's list, passes whatever its node texts hold.
      EXPECT_EQ(Check_OPC_UA_Client(servers), "") << c.node_id;
    }
  }
  // The other checks of the variable come first.
  TOPC_UA_Variable v = Read_Var("Int16", "Variable", "", "", "1500");
  // Both Position 1500 and namespace 70000 fail, but the check stops at its first failure.
  v.Set_NameSpace("70000");
  std::vector<TOPC_UA_Server> servers(1);
  servers[0].Var_List_R = {v};
  EXPECT_EQ(Check_OPC_UA_Client(servers),
            "Error in Server Number 1 in Read Variable 1!! Position must be between 0 and 1499");
}

// Start x size and Length x size of a read variable lie in the image's
// 16-bit fields: one function gives the bound to the check and to the image.
// Every column the image reads is checked, whatever table it stands in.
TEST(OPCUAClientCheck, WhatTheImageHoldsIsWhatPasses) {
  ruletest::Builtin_Texts();
  const std::string read = "Error in Server Number 1 in Read Variable 1!! ";
  const std::string write = "Error in Server Number 1 in Write Variable 1!! ";
  // A GUID whose second group has five digits instead of four.
  TOPC_UA_Variable guid = Read_Var("Int16", "Variable", "", "", "0");
  guid.Set_NodeType("Guid");
  guid.Set_NodeID("12345678-12345-1234-1234-123456789ABC");
  // A node type that is none of the four the message lists.
  TOPC_UA_Variable bogus_node = Read_Var("Int16", "Variable", "", "", "0");
  bogus_node.Set_NodeType("Bogus");
  TOPC_UA_Variable bogus_type = Read_Var("Int16", "Variable", "", "", "0");
  // Word is not among the var types the message lists.
  bogus_type.Set_VarType("Word");
  TOPC_UA_Variable long_time = Read_Var("Int16", "Variable", "", "", "0");
  // 2147483648 is one past the largest 32-bit signed value. It is refused with the same message as
  // a negative Time, for a read here and for a write below.
  long_time.Time = "2147483648";
  TOPC_UA_Variable untimed = Write_Var("Int16", "", "0");
  untimed.Time = "2147483648";
  // "Vector" is neither Variable nor Array.
  TOPC_UA_Variable bad_array = Read_Var("Int16", "Vector", "", "", "0");
  // Start and Length bounds are 65535 divided by the type's size. For Int32 (4 bytes) the bound is
  // 16383: 16383 x 4 = 65532 fits and 16384 x 4 = 65536 does not. For Guid (16 bytes) it is 4095.
  // For Int8 and a single String or ByteString it is 65535. "0x10" and "$10" are refused because
  // only decimal digits count, while the blanks around " 12 " are accepted.
  const struct {
    std::vector<TOPC_UA_Variable> reads, writes;
    std::string message;
  } cases[] = {
      {{Read_Var("Int32", "Array", "16383", "16383", "0")}, {}, ""},
      {{Read_Var("Int32", "Array", "20000", "1", "0")}, {},
       read + "Start byte is Wrong (a whole number from 0 to 16383)"},
      {{Read_Var("Int32", "Array", "0", "16384", "0")}, {}, read + "Length is Wrong (a whole number from 0 to 16383)"},
      {{Read_Var("Guid", "Array", "4095", "4095", "0")}, {}, ""},
      {{Read_Var("Guid", "Array", "4096", "1", "0")}, {}, read + "Start byte is Wrong (a whole number from 0 to 4095)"},
      {{Read_Var("Int8", "array", "65535", "65535", "0")}, {}, ""},
      {{Read_Var("ByteString", "Variable", "65535", "65535", "0")}, {}, ""},
      {{Read_Var("String", "Variable", "0", "65536", "0")}, {},
       read + "Length is Wrong (a whole number from 0 to 65535)"},
      {{Read_Var("String", "Variable", "0x10", "1", "0")}, {},
       read + "Start byte is Wrong (a whole number from 0 to 65535)"},
      // A single value of another type maps its whole value: Start and Length are not read.
      {{Read_Var("Int32", "Variable", "x", "-1", "0")}, {}, ""},
      {{bad_array}, {}, read + "Var/Array must be one of Variable or Array"},
      {{Read_Var("String", "Array", "0", "1", "0")}, {}, read + "The String and ByteString cannot be Array"},
      {{Read_Var("Int16", "Variable", "", "", " 12 ")}, {}, ""},
      {{Read_Var("Int16", "Variable", "", "", "$10")}, {}, read + "Position must be between 0 and 1499"},
      {{long_time}, {}, read + "Time must be major to 0"},
      {{}, {untimed}, write + "Time must be major to 0"},
      {{guid}, {}, read + "Node ID must be a GUID as XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX (hexadecimal digits)"},
      {{bogus_node}, {}, read + "Node Type must be one of Numeric, String, Guid or ByteString"},
      {{bogus_type}, {},
       read + "Var Type must be one of Boolean, Int8, UInt8, Int16, UInt16, Int32, UInt32, Int64, UInt64, Float, "
              "Double, String, DateTime, Guid or ByteString"},
  };
  // Each case runs on one fresh server.
  for (const auto& c : cases) {
    std::vector<TOPC_UA_Server> servers(1);
    servers[0].Var_List_R = c.reads;
    servers[0].Var_List_W = c.writes;
    EXPECT_EQ(Check_OPC_UA_Client(servers), c.message);
  }
}

// Auto_Position(servers, i) lays server i's variables end to end from the first free byte after
// the servers before it, counting reads and writes apart.
TEST(OPCUAClientCheck, AutoPositionsDoNotOverlap) {
  std::vector<TOPC_UA_Server> servers(3);
  // Server 1 ends at 14: the Int32 at 10 takes 4 bytes, which lies beyond the Boolean at 0.
  servers[0].Var_List_R = {Read_Var("Int32", "Variable", "", "", "10"), Read_Var("Boolean", "Variable", "", "", "0")};
  servers[2].Var_List_R = {Read_Var("Float", "Variable", "", "", ""), Read_Var("String", "Variable", "0", "0", ""),
                           Read_Var("DateTime", "Variable", "", "", "")};
  servers[2].Var_List_W = {Write_Var("Int16", "", "")};
  // Server 2 empty: server 3 starts behind server 1.
  Auto_Position(servers, 2);
  // The Float takes 14 to 18, the String with Length 0 takes 20 bytes from 18 to 38, and the
  // DateTime starts at 38.
  EXPECT_EQ(servers[2].Var_List_R[0].Position, "14");
  EXPECT_EQ(servers[2].Var_List_R[1].Position, "18");
  EXPECT_EQ(servers[2].Var_List_R[2].Position, "38");
  // No server before it has write variables, so its writes start at 0.
  EXPECT_EQ(servers[2].Var_List_W[0].Position, "0");
  // The same variables as server 2.
  servers[1] = servers[2];
  // Server 2 now holds the same lists and also follows server 1 at 14, so its positions come out
  // the same; server 3 is not recomputed.
  Auto_Position(servers, 1);
  EXPECT_EQ(servers[1].Var_List_R[0].Position, "14");
  EXPECT_EQ(servers[1].Var_List_R[1].Position, "18");
  EXPECT_EQ(servers[1].Var_List_R[2].Position, "38");
  // A string of 30 bytes and an array of 3 Int32 take what the image maps.
  servers[0].Var_List_R = {Read_Var("String", "Variable", "0", "30", ""), Read_Var("Int32", "Array", "0", "3", ""),
                           Read_Var("Int8", "Variable", "", "", "")};
  // The String of Length 30 takes 0 to 30, three Int32 take 12 bytes up to 42, and the Int8 sits
  // at 42.
  Auto_Position(servers, 0);
  EXPECT_EQ(servers[0].Var_List_R[0].Position, "0");
  EXPECT_EQ(servers[0].Var_List_R[1].Position, "30");
  EXPECT_EQ(servers[0].Var_List_R[2].Position, "42");
  int64_t r = -1, w = -1;
  // Start_Position gives the first free read and write byte for server index 1: 42 plus the Int8's
  // 1 byte is 43, and writes start at 0.
  Start_Position(servers, 1, r, w);
  EXPECT_EQ(r, 43);
  EXPECT_EQ(w, 0);
  // An array takes all its bytes, never a 16-bit cut of them (20000 Int32 are 80000 bytes).
  servers[0].Var_List_R = {Read_Var("Int32", "Array", "0", "20000", ""), Read_Var("Int8", "Variable", "", "", "")};
  // The array is placed although the check would refuse its Length. 20000 x 4 = 80000 bytes, where
  // a 16-bit cut would give 14464.
  Auto_Position(servers, 0);
  EXPECT_EQ(servers[0].Var_List_R[1].Position, "80000");
  // Mapped_Bytes gives the same 80000 the position advanced by.
  EXPECT_EQ(Mapped_Bytes(servers[0].Var_List_R[0], true), 80000);
  Auto_Position(servers, 5);  // no such server: nothing happens
  // GetLenVarType matches the type name in any letter case and gives 0 for an unknown name.
  EXPECT_EQ(GetLenVarType("guid"), 16);
  EXPECT_EQ(GetLenVarType("x"), 0);
}
