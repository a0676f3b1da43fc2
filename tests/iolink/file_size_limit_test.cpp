// Files larger than any real project file or device description are refused
// before they are read, with a message naming the file and its size; memory
// that runs out while a file is loaded is that file's error, never a crash.
// The 4 GiB files are sparse (they take no disk space) and are read in a
// child process whose address space may grow by 1 GiB only, so that a reader
// that tried to take them whole would fail there.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/ULanguage.h"
#include "iolink/UIODD_Catalog.h"
#include "iolink/UIOLink_IODD_Decode.h"
#include "iolink/UIOLink_StaDef_Warning.h"
#include "platform/Messages.h"
#include "platform/Xml_File.h"
#include "support/Test_Support.h"

namespace {

constexpr off_t kHuge = off_t{4} << 30;  // 4 GiB
const std::string kHuge_Text = "4294967296 bytes";

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A sparse file of `size` bytes that starts like a document.
void Make_Sparse(const std::string& path, off_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  const std::string head = "<IODevice>";
  ASSERT_EQ(::write(fd, head.data(), head.size()), static_cast<ssize_t>(head.size()));
  ASSERT_EQ(::ftruncate(fd, size), 0);
  ::close(fd);
}

}  // namespace

TEST(File_Size_Limit, A_File_Above_The_Limit_Is_Refused_Before_It_Is_Read) {
  testsupport::Temp_Dir dir;
  const std::string path = dir.file("ParGen.xml");
  Make_Sparse(path, static_cast<off_t>(plat::Max_File_Size) + 1);
  std::string content = "kept", reason;
  EXPECT_FALSE(plat::Read_File(path, content, &reason));
  EXPECT_EQ(content, "kept");
  EXPECT_TRUE(Contains(reason, std::to_string(plat::Max_File_Size + 1) + " bytes")) << reason;
  const std::string message = plat::Cannot_Read_Message(path, reason);
  EXPECT_TRUE(Contains(message, "\"" + path + "\"")) << message;

  // At the limit itself the file is read whole.
  Make_Sparse(path, static_cast<off_t>(plat::Max_File_Size));
  EXPECT_TRUE(plat::Read_File(path, content, &reason)) << reason;
  EXPECT_EQ(content.size(), plat::Max_File_Size);
}

// One byte over the limit, the standard definitions are refused by their
// size: the warning keeps its words and says beside them which file has how
// many bytes. An import of such a file says the same.
TEST(File_Size_Limit, Standard_Definitions_One_Byte_Over_The_Limit_Are_Refused_With_Their_Size) {
  Fill_Texts_Part1();
  Fill_Texts_Part2();
  Fill_Texts_Part3();
  testsupport::Temp_Dir dir;
  const std::string folder = dir.path() + "/";
  const std::string file = "IODD-StandardDefinitions1.1.xml";
  const std::string one_over = std::to_string(plat::Max_File_Size + 1) + " bytes";
  Make_Sparse(folder + file, static_cast<off_t>(plat::Max_File_Size) + 1);

  TIODD iodd;
  iodd.StandardDef_Path = folder;
  iodd.Decode_IODD(testsupport::Fixture("iodd/edge_device.xml"), false, false);
  EXPECT_TRUE(iodd.StandardDef_Missing());
  EXPECT_TRUE(plat::Is_Too_Large_Reason(iodd.StandardDef_Error())) << iodd.StandardDef_Error();
  EXPECT_TRUE(Contains(iodd.StandardDef_Error(), one_over)) << iodd.StandardDef_Error();

  Reset_StandardDef_Warnings();
  plat::Message_Recorder rec;
  EXPECT_TRUE(Warn_Missing_StandardDef(iodd));
  ASSERT_EQ(rec.count(), 1u);
  const std::string& shown = rec.messages[0].text;
  EXPECT_TRUE(shown.starts_with(Missing_StandardDef_Text(folder, file) + "\n")) << shown;
  EXPECT_TRUE(Contains(shown, "\"" + folder + file + "\"") && Contains(shown, one_over)) << shown;
  Reset_StandardDef_Warnings();

  // At the limit itself the size is no reason (the sparse file is refused as
  // not well-formed).
  Make_Sparse(folder + file, static_cast<off_t>(plat::Max_File_Size));
  TIODD at_limit;
  at_limit.StandardDef_Path = folder;
  at_limit.Decode_IODD(testsupport::Fixture("iodd/edge_device.xml"), false, false);
  EXPECT_TRUE(at_limit.StandardDef_Missing());
  EXPECT_TRUE(Contains(at_limit.StandardDef_Error(), "not well-formed")) << at_limit.StandardDef_Error();

  // The catalog's import names the file and why.
  const std::string source = dir.file("big.xml");
  Make_Sparse(source, static_cast<off_t>(plat::Max_File_Size) + 1);
  testsupport::Temp_Dir catalog;
  std::string error;
  EXPECT_EQ(Import_IODD(source, catalog.path(), nullptr, &error), TImport_Result::Failed);
  EXPECT_TRUE(Contains(error, source) && Contains(error, one_over)) << error;
  EXPECT_FALSE(std::filesystem::exists(catalog.file("big.xml")));
}

// AddressSanitizer reserves more address space than the 1 GiB limit of this
// test allows: the normal build runs it.
#ifndef ARBOLYN_TEST_ASAN
TEST(File_Size_Limit, Huge_Project_File_And_Catalog_Description_Under_A_Small_Address_Space) {
  testsupport::Temp_Dir dir;
  const std::string project_file = dir.file("IOLink_SetAccess.xml");
  Make_Sparse(project_file, kHuge);
  const std::string catalog = dir.file("IODD_Catalog");
  std::filesystem::create_directory(catalog);
  const std::string huge_iodd = catalog + "/huge.xml";
  Make_Sparse(huge_iodd, kHuge);
  testsupport::Write_Text(catalog + "/small.xml",
                          testsupport::Read_Text(testsupport::Fixture("iodd/edge_device.xml")));
  const std::string stadef = testsupport::Fixture("iodd/stadef") + "/";

  // A child whose address space may grow by 1 GiB: far too little for a
  // reader that tried to take a 4 GiB file whole.
  const std::string report = testsupport::In_Address_Limited_Child(1ul << 30, [&]() -> std::string {
    pugi::xml_document doc;
    std::string reason;
    if (plat::Xml_Load(doc, project_file, &reason)) return "the huge project file loaded";
    const std::string message = plat::Cannot_Read_Message(project_file, reason);
    if (!Contains(message, project_file) || !Contains(message, kHuge_Text)) return "project file: " + message;

    TIODD iodd;
    if (iodd.Decode_IODD(huge_iodd, true, false)) return "the huge IODD decoded";
    if (!Contains(iodd.Decode_Error(), kHuge_Text)) return "IODD: " + iodd.Decode_Error();

    std::vector<std::string> refused;
    const std::vector<TCatalog_Row> rows = Read_IODD_Catalog(catalog, stadef, &refused);
    if (rows.size() != 1 || rows[0].File_Name != "small.xml") return "the catalog lost its other description";
    if (refused.size() != 1) return "the catalog refused " + std::to_string(refused.size()) + " files";
    if (!Contains(refused[0], huge_iodd) || !Contains(refused[0], kHuge_Text)) return "catalog: " + refused[0];
    return "";
  });
  EXPECT_EQ(report, "");
}
#endif
