#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/Messages.h"
#include "platform/Xml_File.h"
#include "support/Test_Support.h"

using testsupport::Read_Text;
using testsupport::Temp_Dir;
using testsupport::Write_Text;

TEST(XmlFile, RootIsFirstElementWhateverComesBefore) {
  struct Case {
    const char* text;
    const char* root;
  } cases[] = {
      {"<Conf_Settings><A>1</A></Conf_Settings>", "Conf_Settings"},
      {"<?xml version=\"1.0\"?>\n<Conf_Settings/>", "Conf_Settings"},
      {"<!-- note -->\n<Other><A/></Other><!--SW_VERSION = 1.000-->", "Other"},
      {"<?xml version='1.0' encoding='UTF-8'?><?pi x?><!--c--><Root/>", "Root"},
  };
  for (const auto& c : cases) {
    pugi::xml_document doc;
    std::string err;
    ASSERT_TRUE(plat::Xml_Load_String(doc, c.text, &err)) << c.text << ": " << err;
    EXPECT_STREQ(plat::Xml_Root(doc).name(), c.root) << c.text;
  }
}

TEST(XmlFile, DamagedOrEmptyInputFailsWithReason) {
  for (const char* text : {"", "<A><B></A>", "<!-- only a comment -->", "not xml"}) {
    pugi::xml_document doc;
    std::string err;
    EXPECT_FALSE(plat::Xml_Load_String(doc, text, &err)) << text;
    EXPECT_FALSE(err.empty());
  }
  pugi::xml_document doc;
  std::string err;
  EXPECT_FALSE(plat::Xml_Load(doc, "/nonexistent/dir/file.xml", &err));
}

TEST(XmlFile, A_Path_That_Is_No_Regular_File_Stops_The_Load_Naming_It) {
  Temp_Dir dir;
  const std::string folder = dir.file("ModbusM_SetAccess.xml");
  std::filesystem::create_directory(folder);
  const std::string fifo = dir.file("pipe.xml");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // a reader must not wait for a writer
  for (const std::string& path : {folder, fifo, std::string("/dev/null")}) {
    pugi::xml_document doc;
    std::string err;
    EXPECT_FALSE(plat::Xml_Load(doc, path, &err));
    EXPECT_EQ(err, "The project file \"" + path + "\" is not a regular file.");
    EXPECT_TRUE(plat::Is_Not_Regular_File_Message(err));
    EXPECT_EQ(plat::Cannot_Read_Message(path, err), err);
  }
  // A link to a regular file is read through.
  Write_Text(dir.file("real.xml"), "<A/>");
  std::filesystem::create_symlink(dir.file("real.xml"), dir.file("link.xml"));
  pugi::xml_document doc;
  EXPECT_TRUE(plat::Xml_Load(doc, dir.file("link.xml")));
  // Other failures keep their reason.
  std::string err;
  EXPECT_FALSE(plat::Xml_Load(doc, dir.file("missing.xml"), &err));
  EXPECT_FALSE(plat::Is_Not_Regular_File_Message(err));
  EXPECT_EQ(plat::Cannot_Read_Message("p.xml", err), "The project file \"p.xml\" cannot be read: " + err + ".");
}

TEST(XmlFile, SaveWritesNoDeclarationAndVersionCommentAfterRoot) {
  Temp_Dir dir;
  pugi::xml_document doc;
  pugi::xml_node root = plat::Xml_New(doc, "ParGen", "1.001");
  root.append_child("Ethernet_IP4").text().set("10");
  ASSERT_TRUE(plat::Xml_Save(doc, dir.file("ParGen.xml")));
  std::string text = Read_Text(dir.file("ParGen.xml"));
  EXPECT_EQ(text, "<ParGen><Ethernet_IP4>10</Ethernet_IP4></ParGen><!--SW_VERSION = 1.001-->");
  EXPECT_EQ(text.find("<?xml"), std::string::npos);
  EXPECT_LT(text.find("</ParGen>"), text.find("<!--SW_VERSION = 1.001-->"));

  // Comments survive a load and save.
  pugi::xml_document again;
  ASSERT_TRUE(plat::Xml_Load(again, dir.file("ParGen.xml")));
  EXPECT_EQ(plat::Xml_To_String(again), text);
}

TEST(XmlFile, FailedWriteLeavesTheOldFileWhole) {
  Temp_Dir dir;
  std::string path = dir.file("a.xml");
  Write_Text(path, "<Old/>");
  std::string err;
  {
    // A full disk: the write fails part way.
    testsupport::File_Size_Limit full(2);
    EXPECT_FALSE(plat::Write_File_Atomic(path, "<New/>", &err));
  }
  EXPECT_FALSE(err.empty());
  EXPECT_EQ(Read_Text(path), "<Old/>");
  // No temporary file is left.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  // A missing folder fails too, and creates nothing.
  EXPECT_FALSE(plat::Write_File_Atomic(dir.file("missing/b.xml"), "x", &err));
}

TEST(XmlFile, FileModeIsApplied) {
  Temp_Dir dir;
  ASSERT_TRUE(plat::Write_File_Atomic(dir.file("secret.xml"), "<A/>", nullptr, 0600));
  auto perms = std::filesystem::status(dir.file("secret.xml")).permissions();
  EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(Messages, RecorderCapturesAndAnswersFromQueue) {
  plat::Message_Recorder rec;
  rec.answers = {plat::Msg_Answer::No, plat::Msg_Answer::Cancel};
  plat::Show_Error("Error! Project not Valid");
  EXPECT_EQ(plat::Ask_Question("Overwrite?", plat::Msg_Buttons::Yes_No_Cancel), plat::Msg_Answer::No);
  EXPECT_EQ(plat::Ask_Question("Again?"), plat::Msg_Answer::Cancel);
  EXPECT_EQ(plat::Ask_Question("Third?"), plat::Msg_Answer::Yes);  // default answer
  ASSERT_EQ(rec.count(), 4u);
  EXPECT_EQ(rec.messages[0].kind, plat::Msg_Kind::Error);
  EXPECT_EQ(rec.messages[0].text, "Error! Project not Valid");
  EXPECT_EQ(rec.messages[1].kind, plat::Msg_Kind::Question);
}

// What the writer writes reads back the same: a carriage return in a text
// (which the parser would read as a line feed) is written as a character
// reference, as are carriage returns, tabs and line feeds in attribute
// values. A comment is written as it stands.
TEST(XmlFile, CarriageReturnsTabsAndLineFeedsReadBackAsWritten) {
  const struct {
    const char* text;
    const char* attribute;
  } cases[] = {
      {"a\rb", "x\ry"},
      {"\r\n", "\r\n"},
      {"line 1\r\nline 2\r", "tab\there\nand\rthere"},
      {"\r", "\t"},
      {"1 < 2 & \"3\" > 'r'\r", "<&>\"'\r"},
  };
  Temp_Dir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    pugi::xml_document doc;
    pugi::xml_node root = plat::Xml_New(doc, "Par_Gen", "1.0");
    pugi::xml_node e = root.append_child("Key");
    e.text().set(c.text);
    e.append_attribute("a").set_value(c.attribute);
    root.append_child("Other").text().set("plain");
    const std::string written = plat::Xml_To_String(doc);
    EXPECT_EQ(written.find('\r'), std::string::npos) << written;

    const std::string path = dir.file("ParGen.xml");
    ASSERT_TRUE(plat::Xml_Save(doc, path));
    pugi::xml_document back;
    std::string reason;
    ASSERT_TRUE(plat::Xml_Load(back, path, &reason)) << reason;
    EXPECT_STREQ(plat::Xml_Root(back).child("Key").text().get(), c.text);
    EXPECT_STREQ(plat::Xml_Root(back).child("Key").attribute("a").value(), c.attribute);
    EXPECT_STREQ(plat::Xml_Root(back).child("Other").text().get(), "plain");
    EXPECT_EQ(plat::Xml_To_String(back), written);
    // The root's children but one, written without a document of their own: as a document of their copies.
    pugi::xml_document copies;
    copies.append_copy(root.child("Key"));
    EXPECT_EQ(plat::Xml_Children_To_String(root, "Other"), plat::Xml_To_String(copies));
  }

  // A carriage return in a comment or a CDATA section is left as it is.
  pugi::xml_document doc;
  pugi::xml_node root = plat::Xml_New(doc, "R");
  root.append_child(pugi::node_comment).set_value("a\rb");
  root.append_child(pugi::node_cdata).set_value("c\rd");
  root.append_child(pugi::node_pcdata).set_value("e\rf");
  EXPECT_EQ(plat::Xml_To_String(doc), "<R><!--a\rb--><![CDATA[c\rd]]>e&#13;f</R>");
  EXPECT_EQ(plat::Xml_Children_To_String(doc, "Other"), plat::Xml_To_String(doc));
}

// The same bytes from a file and from memory: the same verdict, the same
// reason and (when they load) the same document, whatever the file's last byte is and in
// every encoding the parser tells apart (a text of another encoding is
// converted, a UTF-8 one parsed where it was read).
TEST(XmlFile, A_File_Loads_As_The_Same_Bytes_In_Memory_Do) {
  const std::string z(1, '\0');
  const std::string cases[] = {
      "<R/>x", "<R/>\nx", "<R><a/></R>z", "<a></a" + z + "junk>", "<R/>" + z + "junk", "<R/>", "<R/>\n",
      "<R>", "<", "", "x", "<R><a/></R", "<R a='1'/><", "<R/><!-- c -->", "<R/><!-- c --",
      "\xEF\xBB\xBF<R/>x",
      // Shorter than what the parser looks at to tell the encoding.
      "\xFF\xFE<", "<" + z + "R",
      // UTF-16 with and without a byte order mark, and one byte too many.
      "\xFF\xFE<" + z + "R" + z + "/" + z + ">" + z, "\xFF\xFE<" + z + "R" + z + "/" + z + ">" + z + "x",
      "<" + z + "R" + z + "/" + z + ">" + z + "x" + z, z + "<" + z + "R" + z + "/" + z + ">x",
      // Latin-1 by its declaration, with and without a character beyond ASCII.
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><R a=\"\xE9\"/>x",
      "<?xml version=\"1.0\" encoding=\"latin1\"?><R/>x", "<?xml version=\"1.0\" encoding=\"latin1\"?><R/>",
      "<?xml version=\"1.0\" encoding=\"latin1\"", "<?xml ",
  };
  Temp_Dir dir;
  const std::string path = dir.file("doc.xml");
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(::testing::PrintToString(bytes));
    Write_Text(path, bytes);
    pugi::xml_document from_file, from_text;
    std::string file_reason = "-", text_reason = "-";
    const bool file_ok = plat::Xml_Load(from_file, path, &file_reason);
    EXPECT_EQ(file_ok, plat::Xml_Load_String(from_text, bytes, &text_reason));
    EXPECT_EQ(file_reason, text_reason);
    if (file_ok) EXPECT_EQ(plat::Xml_To_String(from_file), plat::Xml_To_String(from_text));
  }
  // The four that once loaded from a file.
  for (const std::string& bytes : {cases[0], cases[1], cases[2], cases[3]}) {
    Write_Text(path, bytes);
    pugi::xml_document doc;
    EXPECT_FALSE(plat::Xml_Load(doc, path)) << ::testing::PrintToString(bytes);
  }
}
