#pragma once
// Checks every GSDML the tests write: the references inside the document hold,
// and a copy goes to the folder that the xmllint test reads afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <pugixml.hpp>

namespace gsdmltest {

// Parses `path` (BOM and declaration allowed) and checks: every
// ModuleItemRef/@ModuleItemTarget names a ModuleItem/@ID, every
// DataItem/@Length is 1 or more, every TextId used has its Text. Copies the
// file to the xmllint folder under `copy_name`.
inline void Check_Gsdml(const std::string& path, const std::string& copy_name, pugi::xml_document& doc) {
  const pugi::xml_parse_result r = doc.load_file(path.c_str(), pugi::parse_default | pugi::parse_comments);
  ASSERT_TRUE(r) << path << ": " << r.description();
  std::set<std::string> modules, texts;
  for (const pugi::xpath_node& n : doc.select_nodes("//ModuleItem")) modules.insert(n.node().attribute("ID").value());
  for (const pugi::xpath_node& n : doc.select_nodes("//PrimaryLanguage/Text"))
    texts.insert(n.node().attribute("TextId").value());
  for (const pugi::xpath_node& n : doc.select_nodes("//ModuleItemRef"))
    EXPECT_TRUE(modules.count(n.node().attribute("ModuleItemTarget").value()))
        << n.node().attribute("ModuleItemTarget").value();
  for (const pugi::xpath_node& n : doc.select_nodes("//DataItem"))
    EXPECT_GE(n.node().attribute("Length").as_int(0), 1);
  for (const pugi::xpath_node& n : doc.select_nodes("//*[@TextId]"))
    EXPECT_TRUE(texts.count(n.node().attribute("TextId").value())) << n.node().attribute("TextId").value();
#ifdef ARBOLYN_GSDML_OUT
  std::filesystem::create_directories(ARBOLYN_GSDML_OUT);
  std::filesystem::copy_file(path, std::string(ARBOLYN_GSDML_OUT) + "/" + copy_name + ".xml",
                             std::filesystem::copy_options::overwrite_existing);
#endif
}

}  // namespace gsdmltest
