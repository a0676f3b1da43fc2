#pragma once
// The MIB tools the tests run over an exported SNMP MIB: smilint (smitools)
// and net-snmp's snmptranslate, both over the IETF modules that erlang-snmp
// ships (Debian's free packages carry none for net-snmp).
//
// Each run gets a fresh folder of its own for the tools' home, configuration
// and persistent state, so that a machine where net-snmp never ran (it then
// creates its persistent folder and says so on standard error) gives the same
// result as any later run. Only standard output is compared; standard error
// goes into the failure message.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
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

// What a tool printed, each stream apart.
struct Tool_Output {
  std::string out;  // standard output
  std::string err;  // standard error
};

inline std::ostream& operator<<(std::ostream& os, const Tool_Output& t) {
  return os << "stdout:\n" << t.out << "stderr:\n" << t.err;
}

// Runs a shell command line in a state of its own: HOME, net-snmp's
// configuration and persistent folders all point into `state` (created
// fresh by the caller), and no MIB list of the machine or the user applies.
inline Tool_Output Run_Tool(const Temp_Dir& state, const std::string& line) {
  namespace fs = std::filesystem;
  fs::create_directories(state.file("home"));
  fs::create_directories(state.file("conf"));
  fs::create_directories(state.file("persist"));
  const std::string err_file = state.file("stderr.txt");
  const std::string env = "HOME='" + state.file("home") + "' SNMPCONFPATH='" + state.file("conf") +
                          "' SNMP_PERSISTENT_DIR='" + state.file("persist") + "' MIBS= MIBDIRS= ";
  Tool_Output result;
  if (FILE* p = popen((env + line + " 2>'" + err_file + "'").c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) result.out.append(buf, n);
    pclose(p);
  } else {
    result.err = "the shell could not be started";
    return result;
  }
  result.err = Read_Text(err_file);
  fs::remove(err_file);
  return result;
}

// An smitools program run over `file` with SMIPATH on the standard modules.
inline Tool_Output Smi_Tool(const std::string& command, const std::string& file) {
  Temp_Dir state;
  return Run_Tool(state, "SMIPATH='" + Standard_MIB_Path() + "' " + command + " '" + file + "'");
}

// What `smilint -l 3 -s` says of `file` (nothing for a clean module). smilint
// reports its findings on standard error, so both streams count here.
inline std::string Smilint(const std::string& file) {
  if (Standard_MIB_Path().empty()) return "no MIB folders of erlang-snmp";
  const Tool_Output t = Smi_Tool("smilint -l 3 -s", file);
  return t.out + t.err;
}

// The numeric OID that net-snmp gives SNMPv2-MIB::sysDescr.0 with the module
// of `file` loaded beside the standard modules, the module first and then
// SNMPv2-MIB, and SNMPv2-MIB first: ".1.3.6.1.2.1.1.1.0" twice, one a line,
// on standard output when the module leaves the standard tree alone. The
// tool's warnings are in `err`. `snmptranslate` is the program run (a
// stand-in for a test, else the one on the PATH).
inline Tool_Output Standard_OID_Beside(const std::string& file, const std::string& snmptranslate = "snmptranslate") {
  const std::string path = Standard_MIB_Path();
  if (path.empty()) return {"", "no MIB folders of erlang-snmp"};
  std::string text = Read_Text(file);
  std::istringstream first(text);
  std::string module;
  first >> module;  // "<MODULE> DEFINITIONS ::= BEGIN"
  // The module alone in a folder of its own (net-snmp reads every file of a
  // folder on its path).
  Temp_Dir dir;
  std::filesystem::create_directory(dir.file("mibs"));
  Write_Text(dir.file("mibs/" + module + ".mib"), text);
  const std::string tool = "'" + snmptranslate + "' -M '" + path + ":" + dir.file("mibs") + "' -On ";
  Tool_Output a = Run_Tool(dir, tool + "-m '" + module + ":SNMPv2-MIB' SNMPv2-MIB::sysDescr.0");
  Tool_Output b = Run_Tool(dir, tool + "-m 'SNMPv2-MIB:" + module + "' SNMPv2-MIB::sysDescr.0");
  return {a.out + b.out, a.err + b.err};
}

inline const char* const Standard_SysDescr_Twice = ".1.3.6.1.2.1.1.1.0\n.1.3.6.1.2.1.1.1.0\n";

}  // namespace testsupport
