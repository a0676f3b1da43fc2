#pragma once
// The MIB tools the tests run over an exported SNMP MIB: smilint (smitools)
// and net-snmp's snmptranslate, both over the IETF modules that erlang-snmp
// ships (Debian's free packages carry none for net-snmp).

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/Test_Support.h"

namespace testsupport {

// erlang-snmp's MIB folder (SNMPv2-SMI, -TC, -CONF, SNMPv2-MIB) with its v1
// folder (RFC1155-SMI) as a search path "a:b"; empty when not installed.
inline std::string Standard_MIB_Path() {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/usr/lib/erlang/lib", ec)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("snmp-", 0) == 0 && std::filesystem::exists(e.path() / "mibs" / "SNMPv2-SMI.mib"))
      return (e.path() / "mibs").string() + ":" + (e.path() / "mibs" / "v1").string();
  }
  return {};
}

// Output of a shell command line (standard error included).
inline std::string Command_Output(const std::string& line) {
  std::string out;
  if (FILE* p = popen((line + " 2>&1").c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// What `smilint -l 3 -s` says of `file` (nothing for a clean module).
inline std::string Smilint(const std::string& file) {
  const std::string path = Standard_MIB_Path();
  if (path.empty()) return "no MIB folders of erlang-snmp";
  return Command_Output("SMIPATH='" + path + "' smilint -l 3 -s '" + file + "'");
}

// The numeric OID that net-snmp gives SNMPv2-MIB::sysDescr.0 with the module
// of `file` loaded beside the standard modules, the module first and then
// SNMPv2-MIB, and SNMPv2-MIB first: ".1.3.6.1.2.1.1.1.0" twice, one a line,
// when the module leaves the standard tree alone. Any warning of the tool
// shows in the text.
inline std::string Standard_OID_Beside(const std::string& file) {
  const std::string path = Standard_MIB_Path();
  if (path.empty()) return "no MIB folders of erlang-snmp";
  std::string text = Read_Text(file);
  std::istringstream first(text);
  std::string module;
  first >> module;  // "<MODULE> DEFINITIONS ::= BEGIN"
  // The module alone in a folder of its own (net-snmp reads every file of a
  // folder on its path), and no configuration of the machine or the user.
  Temp_Dir dir;
  Write_Text(dir.file(module + ".mib"), text);
  std::filesystem::create_directory(dir.file("conf"));
  const std::string tool = "SNMPCONFPATH='" + dir.file("conf") + "' MIBS= MIBDIRS= snmptranslate -M '" + path + ":" +
                           dir.path() + "' -On ";
  return Command_Output(tool + "-m '" + module + ":SNMPv2-MIB' SNMPv2-MIB::sysDescr.0") +
         Command_Output(tool + "-m 'SNMPv2-MIB:" + module + "' SNMPv2-MIB::sysDescr.0");
}

inline const char* const Standard_SysDescr_Twice = ".1.3.6.1.2.1.1.1.0\n.1.3.6.1.2.1.1.1.0\n";

}  // namespace testsupport
