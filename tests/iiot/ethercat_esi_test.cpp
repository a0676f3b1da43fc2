// The ESI export: data types and PDO numbers, the export data from ParGen.xml
// and the process data file, the document's lines (PDOs, padding, sync
// manager address, identity), escaping, and the file as written: CR LF,
// well-formed for xmllint, names read back through XPath, failures that
// name the file and keep the old one.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/UMaker_Identity.h"
#include "iiot/EtherCAT_ESI.h"
#include "image/USaveBincc.h"
#include "parameters/ParGen_Read.h"
#include "platform/Messages.h"
#include "support/Active_Project.h"
#include "support/Test_Support.h"

using namespace testsupport;

namespace {

std::string Var(const std::string& type, const std::string& name, const std::string& length = "1",
                const std::string& enable = "Y") {
  return "<row Enable=\"" + enable + "\" Type=\"" + type + "\" Length=\"" + length + "\" Name=\"" + name +
         "\" InitValue=\"\" Position=\"0\" BitStart=\"0\" Group=\"\" Mnemonic=\"\"/>";
}

std::string Slave_File(const std::string& stom, const std::string& mtos = "") {
  return "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>" + stom +
         "</EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave>" + mtos +
         "</EtherCAT_Master_To_Slave></EtherCAT_Slave_Variables></EtherCAT_Slave>";
}

std::string ParGen(const std::vector<std::pair<std::string, std::string>>& keys) {
  std::string s = "<Par_Gen>";
  for (const auto& [k, v] : keys) s += "<" + k + ">" + v + "</" + k + ">";
  return s + "</Par_Gen>";
}

// The export of an active project (the model's program).
struct Export {
  Active_Project project{19};
  const std::string pargen = ParGen_File;
  const std::string slave = EtherCAT_Slave_File;
  const std::string out = project.file("out.xml");
  std::string error;
  // Writes the given project files ("" leaves a file out) and exports.
  bool Run(int model, const std::string& pargen_text, const std::string& slave_text) {
    if (!pargen_text.empty()) Write_Text(pargen, pargen_text);
    if (!slave_text.empty()) Write_Text(slave, slave_text);
    Device_Model = model;
    return iiot::Build_ESI_File(model, out, error);
  }
  std::string Text() const { return Read_Text(out); }
};

// xmllint's exit code and standard output.
struct Lint {
  int code = -1;
  std::string output;
};
Lint Xmllint(const std::string& args, const std::string& file) {
  Lint r;
  const std::string command = "xmllint " + args + " '" + file + "' 2>&1";
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  const int status = ::pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (!r.output.empty() && r.output.back() == '\n') r.output.pop_back();  // --xpath ends its value with one
  return r;
}

void Expect_Well_Formed(const std::string& file) {
  const Lint lint = Xmllint("--noout", file);
  EXPECT_EQ(lint.code, 0) << "xmllint: " << lint.output;
  EXPECT_TRUE(lint.output.empty()) << lint.output;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(ESI, TypeNamesAndPdoNumbers) {
  struct Case {
    const char* type;
    int64_t bytes;
    const char* esi;
    int64_t bits;
  } cases[] = {{"Bool", 1, "BIT", 1},         {" bool ", 1, "BIT", 1},       {"Int8", 1, "SINT", 8},
               {"Int16", 2, "INT", 16},       {"Int32", 4, "DINT", 32},      {"UInt8", 1, "USINT", 8},
               {"UINT16", 2, "UINT", 16},     {"UInt32", 3, "UDINT", 32},    {"Float32", 4, "REAL", 32},
               {"Array", 4, "ARRAY [0..3] OF BYTE", 32}, {"String", 10, "STRING(10)", 88},
               {"", 7, "BIT", 1},             {"Word", 2, "BIT", 1}};
  for (const Case& c : cases) {
    int64_t length = c.bytes;
    EXPECT_EQ(iiot::ESI_Type_Name(c.type, length), c.esi) << c.type;
    EXPECT_EQ(length, c.bits) << c.type;
  }
  EXPECT_EQ(iiot::PDO_Number_Text(0), "000");
  EXPECT_EQ(iiot::PDO_Number_Text(12), "012");
  EXPECT_EQ(iiot::PDO_Number_Text(123), "123");
  EXPECT_EQ(iiot::PDO_Number_Text(1234), "1234");
}

TEST(ESI, IdentityValues) {
  EXPECT_EQ(Maker_EtherCAT_Vendor_ID().size(), 8u);
  EXPECT_EQ(Maker_Icon_16x14().size(), 690u);
  EXPECT_EQ(Maker_Icon_16x14().find_first_not_of("0123456789ABCDEF"), std::string::npos);
  EXPECT_EQ(Maker_Icon_16x14().substr(0, 4), "424D");  // a bitmap file
  EXPECT_EQ(Maker_EtherCAT_Product_Code(19, false), "00000429");
  EXPECT_NE(Maker_EtherCAT_Product_Code(10000, true), Maker_EtherCAT_Product_Code(10000, false));
  EXPECT_EQ(Maker_EtherCAT_Product_Code(11000, true), Maker_EtherCAT_Product_Code(10000, true));
}

TEST(ESI, IdentityFromParGen) {
  Export e;
  ASSERT_TRUE(e.Run(19,
                    ParGen({{"EtherCAT_Slave_Name", "Pump 1"},
                            {"EtherCAT_Slave_Revision_Number", "10"},
                            {"EtherCAT_Slave_Node_Address", "192"}}),
                    ""))
      << e.error;
  const std::string t = e.Text();
  EXPECT_NE(t.find("\r\n        <Type ProductCode=\"#x00000429\" RevisionNo=\"#x0A\">Pump 1</Type>\r\n"),
            std::string::npos);
  EXPECT_NE(t.find("\r\n          <ConfigData>800F00CC8813ff00C00000800000</ConfigData>\r\n"), std::string::npos);
  EXPECT_NE(t.find("<Id>#x" + Maker_EtherCAT_Vendor_ID() + "</Id>"), std::string::npos);
  EXPECT_EQ(Count(t, "Qalvex Slaves"), 4u);
  EXPECT_EQ(Count(t, "<ImageData16x14>" + Maker_Icon_16x14() + "</ImageData16x14>"), 3u);
  // No process data file: no PDO, the outputs right behind 0x1000.
  EXPECT_EQ(t.find("Pdo"), std::string::npos);
  EXPECT_NE(t.find("<Sm StartAddress=\"#x1000\" ControlByte=\"#x64\""), std::string::npos);
  // Every line ends in CR LF, the last one too; no bare LF.
  EXPECT_EQ(t.rfind("</EtherCATInfo>\r\n"), t.size() - 17);
  EXPECT_EQ(Count(t, "\n"), Count(t, "\r\n"));
  EXPECT_EQ(t.rfind("<?xml version=\"1.0\"?>\r\n<EtherCATInfo ", 0), 0u);
  Expect_Well_Formed(e.out);

  // Without ParGen.xml: a new project's values (node address 1, name
  // "devicename1", revision 0), at every export.
  Export bare;
  ASSERT_TRUE(bare.Run(19, "", "")) << bare.error;
  EXPECT_NE(bare.Text().find("<ConfigData>800F00CC8813ff00010000800000</ConfigData>"), std::string::npos);
  EXPECT_NE(bare.Text().find("RevisionNo=\"#x00\">devicename1</Type>"), std::string::npos);
  // A file without the keys: what Set Communication shows for a missing
  // element, as the image gives the gateway.
  Export keyless;
  ASSERT_TRUE(keyless.Run(19, ParGen({}), "")) << keyless.error;
  EXPECT_NE(keyless.Text().find("<ConfigData>800F00CC8813ff00010000800000</ConfigData>"), std::string::npos);
  EXPECT_NE(keyless.Text().find("RevisionNo=\"#x00\">devicename1</Type>"), std::string::npos);
  // Not numbers, or beyond what Set Communication takes: refused, never
  // written as a default; the largest node address it takes is written as
  // it is.
  Export odd;
  for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
           {"EtherCAT_Slave_Revision_Number", "x"}, {"EtherCAT_Slave_Node_Address", "y"},
           {"EtherCAT_Slave_Node_Address", "193"}}) {
    EXPECT_FALSE(odd.Run(19, ParGen({{key, value}}), "")) << key << " " << value;
    EXPECT_NE(odd.error.find("the key " + key + ", value = " + value), std::string::npos) << odd.error;
  }
  ASSERT_TRUE(odd.Run(19, ParGen({{"EtherCAT_Slave_Node_Address", "192"}}), ""));
  EXPECT_NE(odd.Text().find("ff00C00000800000"), std::string::npos);
}

TEST(ESI, A_Value_That_Does_Not_Fit_Its_Field_Stops_The_Export) {
  struct Case {
    const char* key;
    const char* value;
  };
  const Case cases[] = {{"EtherCAT_Slave_Node_Address", "65536"},
                        {"EtherCAT_Slave_Node_Address", "-1"},
                        {"EtherCAT_Slave_Revision_Number", "4294967296"},
                        {"EtherCAT_Slave_Revision_Number", "-1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.value);
    Export e;
    Write_Text(e.out, "old");
    EXPECT_FALSE(e.Run(19, ParGen({{c.key, c.value}}), ""));
    EXPECT_NE(e.error.find("\"" + e.pargen + "\""), std::string::npos) << e.error;
    EXPECT_NE(e.error.find(std::string("the key ") + c.key + ", value = " + c.value), std::string::npos) << e.error;
    EXPECT_NE(e.error.find("No ESI file was written."), std::string::npos) << e.error;
    EXPECT_EQ(Read_Text(e.out), "old");
  }
}

// The export takes every revision Set Communication accepts (0 to
// 4294967295): the largest is written whole, and xmllint reads it back.
TEST(ESI, The_Largest_Revision_Set_Communication_Accepts_Is_Exported) {
  for (const int model : {10000, 11000, 19}) {
    for (const auto& [value, hex] : std::vector<std::pair<std::string, std::string>>{
             {"4294967295", "FFFFFFFF"}, {"2147483648", "80000000"}, {"0", "00"}}) {
      SCOPED_TRACE(std::to_string(model) + " " + value);
      Export e;
      ASSERT_TRUE(e.Run(model, ParGen({{"EtherCAT_Slave_Revision_Number", value}}), "")) << e.error;
      Expect_Well_Formed(e.out);
      const Lint lint = Xmllint("--xpath 'string(//Device/Type/@RevisionNo)'", e.out);
      EXPECT_EQ(lint.code, 0) << lint.output;
      EXPECT_EQ(lint.output, "#x" + hex);
    }
  }
}

TEST(ESI, PartnerEditionAndFourPortVariants) {
  Export e;
  ASSERT_TRUE(e.Run(11000, ParGen({{"Select_Device_Select_Device", "QRN-4E-52T"}}), ""));
  EXPECT_EQ(Count(e.Text(), "Mivano Slaves"), 4u);
  EXPECT_NE(e.Text().find("<Name>Mivano</Name>"), std::string::npos);
  EXPECT_NE(e.Text().find("ProductCode=\"#x" + Maker_EtherCAT_Product_Code(11000, true)), std::string::npos);
  ASSERT_TRUE(e.Run(10000, ParGen({{"Select_Device_Select_Device", "GW52X8EB"}}), ""));
  EXPECT_NE(e.Text().find("ProductCode=\"#x" + Maker_EtherCAT_Product_Code(10000, false)), std::string::npos);
  // The partner edition's name, in any letter case, is the X family's variant of its place (GW52X4EK).
  ASSERT_TRUE(e.Run(10000, ParGen({{"Select_Device_Select_Device", "qrn-4e-52t"}}), ""));
  EXPECT_NE(e.Text().find("ProductCode=\"#x" + Maker_EtherCAT_Product_Code(10000, true)), std::string::npos);
  // A 4-port variant of an Ethernet fieldbus is no 4-port EtherCAT variant.
  ASSERT_TRUE(e.Run(10000, ParGen({{"Select_Device_Select_Device", "GW52X4MK"}}), ""));
  EXPECT_NE(e.Text().find("ProductCode=\"#x" + Maker_EtherCAT_Product_Code(10000, false)), std::string::npos);
  // Model 19 takes its own code whatever the variant.
  ASSERT_TRUE(e.Run(19, ParGen({{"Select_Device_Select_Device", "GW52X4EB"}}), ""));
  EXPECT_NE(e.Text().find("ProductCode=\"#x00000429\""), std::string::npos);
}

TEST(ESI, BitsArePaddedToWholeBytes) {
  Export e;
  ASSERT_TRUE(e.Run(19, "", Slave_File(Var("Bool", "a") + Var("Bool", "b") + Var("Int8", "off", "1", "N") +
                                       Var("Bool", "c") + Var("Int16", "d", "2"))));
  const std::string t = e.Text();
  const size_t pad = t.find("\t\t\t\t\t<Entry>\r\n\t\t\t\t\t\t<Index>#x0</Index>\r\n\t\t\t\t\t\t<SubIndex>0</SubIndex>\r\n"
                            "\t\t\t\t\t\t<BitLen>5</BitLen>\r\n\t\t\t\t\t</Entry>\r\n\r\n");
  ASSERT_NE(pad, std::string::npos);
  EXPECT_LT(t.find("<Index>#x6002</Index>"), pad);
  EXPECT_GT(t.find("<Index>#x6003</Index>\r\n            <SubIndex>0</SubIndex>\r\n            <BitLen>16</BitLen>"),
            pad);
  EXPECT_NE(t.find("<DataType>INT</DataType>"), std::string::npos);
  EXPECT_EQ(t.find("#x6004"), std::string::npos);
  EXPECT_NE(t.find("<Sm StartAddress=\"#x100C\""), std::string::npos);  // 3 input bytes
  EXPECT_NE(t.find("<TxPdo Mandatory=\"true\" Fixed=\"true\" Sm=\"3\">\r\n          <Index>#x1A00</Index>\r\n"
                   "          <Name>Inputs_000</Name>\r\n\r\n"),
            std::string::npos);
  Expect_Well_Formed(e.out);

  // Eight Bools then an Int8: no padding; a Bool last: 7 bits.
  std::string eight;
  for (int i = 0; i < 8; ++i) eight += Var("Bool", "b");
  ASSERT_TRUE(e.Run(19, "", Slave_File(eight + Var("Int8", "x"), Var("Bool", "last"))));
  EXPECT_EQ(Count(e.Text(), "<Index>#x0</Index>"), 1u);
  EXPECT_NE(e.Text().find("<BitLen>7</BitLen>"), std::string::npos);
  // 8 bits + Int8: 2 bytes -> 0x1000 + (9 div 4) * 4.
  EXPECT_NE(e.Text().find("<Sm StartAddress=\"#x1008\""), std::string::npos);
  // Nine Bools: two bytes of inputs.
  ASSERT_TRUE(e.Run(19, "", Slave_File(eight + Var("Bool", "b"))));
  EXPECT_NE(e.Text().find("<Sm StartAddress=\"#x1008\""), std::string::npos);
  // A String of 10 adds 10 bytes.
  ASSERT_TRUE(e.Run(19, "", Slave_File(Var("String", "s", "10"))));
  EXPECT_NE(e.Text().find("<BitLen>88</BitLen>"), std::string::npos);
  EXPECT_NE(e.Text().find("<DataType>STRING(10)</DataType>"), std::string::npos);
  EXPECT_NE(e.Text().find("<Sm StartAddress=\"#x1020\""), std::string::npos);  // (30 + 3) div 4 * 4 = 32
}

TEST(ESI, SixteenEntriesAPdo) {
  Export e;
  std::string outputs;
  for (int i = 0; i < 17; ++i) outputs += Var("UInt8", "o" + std::to_string(i));
  ASSERT_TRUE(e.Run(19, "", Slave_File("", outputs)));
  const std::string t = e.Text();
  EXPECT_EQ(Count(t, "<RxPdo Mandatory=\"true\" Fixed=\"true\" Sm=\"2\">"), 2u);
  EXPECT_EQ(Count(t, "</RxPdo>"), 2u);
  const size_t first = t.find("<Index>#x1600</Index>\r\n          <Name>Outputs_000</Name>");
  const size_t second = t.find("<Index>#x1601</Index>\r\n          <Name>Outputs_001</Name>");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  EXPECT_LT(t.find("<Index>#x700F</Index>"), second);
  EXPECT_GT(t.find("<Index>#x7010</Index>"), second);
  EXPECT_EQ(t.find("TxPdo"), std::string::npos);
  Expect_Well_Formed(e.out);
  std::string sixteen;
  for (int i = 0; i < 16; ++i) sixteen += Var("UInt8", "o");
  ASSERT_TRUE(e.Run(19, "", Slave_File("", sixteen)));
  EXPECT_EQ(Count(e.Text(), "</RxPdo>"), 1u);
}

TEST(ESI, NamesAreEscapedAndReadBack) {
  Export e;
  ASSERT_TRUE(e.Run(19, ParGen({{"EtherCAT_Slave_Name", "Pump &amp; &lt;Co&gt;"}}),
                    Slave_File(Var("Int8", "A&amp;B &lt;1&gt;") + Var("Int8", "Température") +
                                   Var("Int8", "ctl&#x1;x"))));
  Expect_Well_Formed(e.out);
  const Lint first = Xmllint("--xpath \"string(//TxPdo/Entry[1]/Name)\"", e.out);
  EXPECT_EQ(first.output, "A&B <1>");
  const Lint second = Xmllint("--xpath \"string(//TxPdo/Entry[2]/Name)\"", e.out);
  EXPECT_EQ(second.output, "Température");
  const Lint third = Xmllint("--xpath \"string(//TxPdo/Entry[3]/Name)\"", e.out);
  EXPECT_EQ(third.output, "ctlx");  // U+0001 has no place in XML 1.0
  EXPECT_EQ(Xmllint("--xpath \"string(//Device/Type)\"", e.out).output, "Pump & <Co>");
}

// The export reads the process data file as the image does: a value the
// editor's OK refuses stops it with one message naming the file, the row and
// the attribute with its value, and no file is written.
TEST(ESI, A_Value_The_Editor_Refuses_Stops_The_Export) {
  const std::string row = "row 1 of EtherCAT_Slave_Variables/EtherCAT_Slave_To_Master, ";
  const struct {
    std::string stom;
    std::string message;
  } cases[] = {
      {Var("Word", "w", "2"), row + "Type = Word (the field holds one of Bool, Int8"},
      {Var("Boolean", "b"), row + "Type = Boolean (the field holds one of Bool, Int8"},
      {Var("Array", "a", "0"), row + "Length = 0 (the field holds 1 to 255)"},
      {Var("String", "s", "x"), row + "Length = x (the field holds 1 to 255)"},
      {Var("Int16", "i", "abc"), row + "Length = abc (the field holds 0 to 255)"},
      {"<row Enable=\"Y\" Type=\"Int16\" Length=\"2\" Name=\"i\" InitValue=\"abc\"/>",
       row + "InitValue = abc (the field holds -32768 to 65535)"},
      {"<row Enable=\"Y\" Type=\"String\" Length=\"2\" Name=\"s\" InitValue=\"ABC\"/>",
       row + "InitValue = ABC (the field holds a text of at most 2 characters)"},
      {"<row Enable=\"Y\" Type=\"Int8\" Length=\"1\" Name=\"p\" Position=\"4294967296\"/>",
       row + "Position = 4294967296 (the field holds 0 to 4294967295)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stom);
    Export e;
    Write_Text(e.out, "old");
    EXPECT_FALSE(e.Run(19, "", Slave_File(c.stom)));
    EXPECT_NE(e.error.find("\"" + e.slave + "\""), std::string::npos) << e.error;
    EXPECT_NE(e.error.find(c.message), std::string::npos) << e.error;
    EXPECT_NE(e.error.find("No ESI file was written."), std::string::npos) << e.error;
    EXPECT_EQ(Read_Text(e.out), "old");
  }
  // A disabled row is not read; Master To Slave rows are read alike.
  Export e;
  EXPECT_TRUE(e.Run(19, "", Slave_File(Var("Word", "w", "x", "N")))) << e.error;
  EXPECT_FALSE(e.Run(19, "", Slave_File("", Var("Array", "a", "256"))));
  EXPECT_NE(e.error.find("row 1 of EtherCAT_Slave_Variables/EtherCAT_Master_To_Slave, Length = 256"),
            std::string::npos)
      << e.error;
  // The largest values the declarations take are exported as they are.
  ASSERT_TRUE(e.Run(19, "", Slave_File(Var("Array", "a", "255") + Var("String", "s", "$FF")))) << e.error;
  EXPECT_NE(e.Text().find("<DataType>ARRAY [0..254] OF BYTE</DataType>"), std::string::npos);
  EXPECT_NE(e.Text().find("<DataType>STRING(255)</DataType>"), std::string::npos);
}

TEST(ESI, FailuresNameTheFileAndKeepTheOldOne) {
  Export e;
  Write_Text(e.out, "old");
  EXPECT_FALSE(e.Run(19, "", "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master/>"
                             "</EtherCAT_Slave_Variables></EtherCAT_Slave>"));
  EXPECT_NE(e.error.find(e.slave), std::string::npos) << e.error;
  EXPECT_NE(e.error.find("EtherCAT_Master_To_Slave"), std::string::npos) << e.error;
  EXPECT_EQ(e.Text(), "old");
  EXPECT_FALSE(e.Run(19, "", "<EtherCAT_Slave>"));
  EXPECT_NE(e.error.find(e.slave), std::string::npos) << e.error;
  EXPECT_EQ(e.Text(), "old");
  Write_Text(e.slave, Slave_File(""));
  EXPECT_FALSE(e.Run(19, "<Par_Gen>", ""));
  EXPECT_NE(e.error.find(e.pargen), std::string::npos) << e.error;
  EXPECT_EQ(e.Text(), "old");
  // A file that cannot be written: the message names it.
  Write_Text(e.pargen, ParGen({}));
  std::string error;
  const std::string target = e.project.file("missing/folder/out.xml");
  EXPECT_FALSE(iiot::Build_ESI_File(19, target, error));
  EXPECT_NE(error.find(target), std::string::npos) << error;
}

// A project the build refuses exports nothing: the export says the build's
// words, then its own sentence. The build's limits count too: an EtherCAT
// section that does not fit its bank (a variable name of 300,000
// characters, which the process data editor takes) is refused by the build,
// and so by the export.
TEST(ESI, The_Build_Refuses_What_The_Export_Refuses) {
  Export e;
  const std::string long_name(300000, 'n');
  for (const int model : {19, 10000}) {
    SCOPED_TRACE(model);
    Write_Text(e.out, "old");
    if (model == 10000)
      Write_Text(e.pargen, ParGen({{"Select_Device_Select_Device", "GW52X8EB"},
                                   {"Select_Protocol_Select_Protocol", "EtherCAT Slave"}}));
    Write_Text(e.slave, Slave_File(Var("Bool", long_name)));
    Device_Model = model;
    plat::Message_Recorder shown;
    ASSERT_FALSE(Create_Bin_Memory()) << "the build takes the section";
    const std::string closing = " No configuration image was written.";
    const std::string build = shown.last();
    ASSERT_TRUE(build.ends_with(closing)) << build;
    EXPECT_NE(build.find("The EtherCAT section does not fit into its bank"), std::string::npos) << build;
    EXPECT_FALSE(e.Run(model, "", ""));
    EXPECT_EQ(e.error, build.substr(0, build.size() - closing.size()) + " No ESI file was written.");
    EXPECT_EQ(e.Text(), "old");
    // The same name, short enough: both take it.
    Write_Text(e.slave, Slave_File(Var("Bool", long_name.substr(0, 64))));
    EXPECT_TRUE(Create_Bin_Memory());
    EXPECT_TRUE(e.Run(model, "", "")) << e.error;
  }
}
