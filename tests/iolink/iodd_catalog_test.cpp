// Listing and importing the device descriptions of the IODD catalog folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "iolink/UIODD_Catalog.h"
#include "support/Test_Support.h"

using testsupport::Fixture;
using testsupport::Read_Text;
using testsupport::Temp_Dir;
using testsupport::Write_Text;

namespace {

// Folder of the standard-definition files with a trailing slash, passed as the second argument of
// every Read_IODD_Catalog call in this file.
std::string StaDef() { return Fixture("iodd/stadef") + "/"; }

// Writes the text of a fixture under iodd/ into dir under a new name, so one fixture can stand in
// for files of other names, cases or extensions.
void Copy(const std::string& fixture, const Temp_Dir& dir, const std::string& name) {
  Write_Text(dir.file(name), Read_Text(Fixture("iodd/" + fixture)));
}

// Letter case of the extension does not matter, and a bare ".xml" still counts; a longer
// extension, a missing dot or an empty name does not.
TEST(Iodd_Catalog, XmlNamesInAnyLetterCase) {
  const struct {
    const char* name;
    bool xml;
  } cases[] = {{"a.xml", true}, {"A.XML", true}, {"b.Xml", true}, {".xml", true},
               {"a.xmlx", false}, {"axml", false}, {"a.txt", false}, {"", false}};
  for (const auto& c : cases) EXPECT_EQ(Is_Xml_File_Name(c.name), c.xml) << c.name;
}

// Seven entries, two rows: the text file, the folder named like an XML file, the malformed file,
// the external text file and the standard-definition file are all left out.
TEST(Iodd_Catalog, ListsOnlyDeviceDescriptions) {
  Temp_Dir dir;
  Copy("edge_device.xml", dir, "b_valid.xml");
  Copy("menus_device.xml", dir, "A_UPPER.XML");
  Copy("not_well_formed.xml", dir, "broken.xml");
  Copy("external_texts.xml", dir, "texts-DE.xml");
  Copy("stadef/IODD-StandardDefinitions1.1.xml", dir, "stadef.xml");
  Copy("edge_device.xml", dir, "device.txt");
  std::filesystem::create_directory(dir.file("folder.xml"));

  // Both rows pin the expected order, with A_UPPER.XML ahead of b_valid.xml.
  const std::vector<TCatalog_Row> rows = Read_IODD_Catalog(dir.path(), StaDef());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].File_Name, "A_UPPER.XML");
  EXPECT_EQ(rows[0].Vendor, "Menu Vendor");
  EXPECT_EQ(rows[0].Device_Name, "Menu Device");
  EXPECT_EQ(rows[1].File_Name, "b_valid.xml");
  EXPECT_EQ(rows[1].Vendor, "Test Vendor");
  EXPECT_EQ(rows[1].Device_Name, "Edge Device");  // the text of the device-name text id
}

// An empty folder and a path that does not exist both give an empty list rather than an error.
TEST(Iodd_Catalog, EmptyOrMissingFolderListsNothing) {
  Temp_Dir dir;
  EXPECT_TRUE(Read_IODD_Catalog(dir.path(), StaDef()).empty());
  EXPECT_TRUE(Read_IODD_Catalog(dir.file("absent"), StaDef()).empty());
}

TEST(Iodd_Catalog, RealExternalLanguageFileIsSkipped) {
  const std::string src = testsupport::Shared_Fixture("iodd/devices/CGI-PD30CTDR10BPxxIO-20210501-IODD1.1-DE.xml");
  const std::string dev = testsupport::Shared_Fixture("iodd/devices/IO-Link-01-BasicDevice-20240824-IODD1.1.xml");
  ARBOLYN_NEED_SHARED_FIXTURES();
  Temp_Dir dir;
  Write_Text(dir.file("CGI-DE.xml"), Read_Text(src));
  Write_Text(dir.file("basic.xml"), Read_Text(dev));
  // Only basic.xml is listed; the German language file copied as CGI-DE.xml is not taken for a
  // device.
  const auto rows = Read_IODD_Catalog(dir.path(), testsupport::Shared_Fixture("iodd/stadef") + "/");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].File_Name, "basic.xml");
  EXPECT_EQ(rows[0].Vendor, "IO-Link Community");
  EXPECT_EQ(rows[0].Device_Name, "Basic Device");
}

TEST(Iodd_Catalog, RealDeviceFolderListsEveryDevice) {
  const std::string dir = testsupport::Shared_Fixture("iodd/devices");
  ARBOLYN_NEED_SHARED_FIXTURES();
  const auto rows = Read_IODD_Catalog(dir, testsupport::Shared_Fixture("iodd/stadef") + "/");
  ASSERT_EQ(rows.size(), 15u);  // 16 files, one of them an external language file
  // No listed file carries the external-language suffix.
  for (const TCatalog_Row& r : rows) EXPECT_EQ(r.File_Name.find("-DE.xml"), std::string::npos) << r.File_Name;
  // The first and last rows fix the order of the whole listing.
  EXPECT_EQ(rows[0].File_Name, "Balluff-BCS_R08RRE-PIM80C-20150206-IODD1.1.xml");
  EXPECT_EQ(rows[0].Vendor, "BALLUFF");
  EXPECT_EQ(rows[0].Device_Name, "BCS R08RRE");
  EXPECT_EQ(rows.back().File_Name, "ifm-000176_V1011-20140911-IODD1.1.xml");
  EXPECT_EQ(rows.back().Vendor, "ifm electronic gmbh");
  EXPECT_EQ(rows.back().Device_Name, "TD2**7");
}

// Each callback bumps asked and then yields its constant through the comma operator, so asked
// counts how often an existing file prompted a question.
TEST(Iodd_Catalog, ImportCopiesAndAsksBeforeReplacing) {
  Temp_Dir src, cat;
  Copy("edge_device.xml", src, "new.xml");
  int asked = 0;
  // The catalog is empty, so the file is copied without any question.
  EXPECT_EQ(Import_IODD(src.file("new.xml"), cat.path(), [&] { return ++asked, true; }), TImport_Result::Copied);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(Read_Text(cat.file("new.xml")), Read_Text(src.file("new.xml")));

  Write_Text(src.file("new.xml"), "changed");
  // The file now exists; answering false keeps the earlier copy, which still matches the fixture.
  EXPECT_EQ(Import_IODD(src.file("new.xml"), cat.path(), [&] { return ++asked, false; }), TImport_Result::Kept);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Read_Text(cat.file("new.xml")), Read_Text(Fixture("iodd/edge_device.xml")));

  // Answering true overwrites it with the changed source.
  EXPECT_EQ(Import_IODD(src.file("new.xml"), cat.path(), [&] { return ++asked, true; }), TImport_Result::Copied);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(Read_Text(cat.file("new.xml")), "changed");
}

// A missing source and a missing catalog folder both give Failed with a non-empty message; no
// callback is passed, since no question arises.
TEST(Iodd_Catalog, FailedImportIsReportedAndLeavesNoFile) {
  Temp_Dir src, cat;
  std::string error;
  EXPECT_EQ(Import_IODD(src.file("missing.xml"), cat.path(), nullptr, &error), TImport_Result::Failed);
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(std::filesystem::exists(cat.file("missing.xml")));

  Copy("edge_device.xml", src, "new.xml");
  error.clear();
  EXPECT_EQ(Import_IODD(src.file("new.xml"), cat.file("no_such_folder"), nullptr, &error), TImport_Result::Failed);
  EXPECT_FALSE(error.empty());
}

}  // namespace
