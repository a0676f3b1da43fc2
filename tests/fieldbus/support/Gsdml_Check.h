#pragma once
// Checks every GSDML the tests write: the references inside the document hold,
// and a copy goes to the folder that the xmllint test reads afterwards.

#include <filesystem>
#include <set>
#include <string>

#include <pugixml.hpp>

namespace gsdmltest {

// Parses `path` (BOM and declaration allowed) into `doc` and lists what is
// wrong, "" when nothing: every ModuleItemRef/@ModuleItemTarget names a
// ModuleItem/@ID, every DataItem/@Length is 1 or more, every TextId used has
// its Text. Copies the file to the xmllint folder as `copy_name`.xml.
inline std::string Gsdml_Problems(const std::string& path, const std::string& copy_name, pugi::xml_document& doc) {
  const pugi::xml_parse_result r = doc.load_file(path.c_str(), pugi::parse_default | pugi::parse_comments);
  if (!r) return path + ": " + r.description();
  std::string problems;
  std::set<std::string> modules, texts;
  for (const pugi::xpath_node& n : doc.select_nodes("//ModuleItem")) modules.insert(n.node().attribute("ID").value());
  for (const pugi::xpath_node& n : doc.select_nodes("//PrimaryLanguage/Text"))
    texts.insert(n.node().attribute("TextId").value());
  for (const pugi::xpath_node& n : doc.select_nodes("//ModuleItemRef"))
    if (!modules.count(n.node().attribute("ModuleItemTarget").value()))
      problems += std::string("no module ") + n.node().attribute("ModuleItemTarget").value() + "; ";
  for (const pugi::xpath_node& n : doc.select_nodes("//DataItem"))
    if (n.node().attribute("Length").as_int(0) < 1)
      problems += std::string("data item of length ") + n.node().attribute("Length").value() + "; ";
  for (const pugi::xpath_node& n : doc.select_nodes("//*[@TextId]"))
    if (!texts.count(n.node().attribute("TextId").value()))
      problems += std::string("no text ") + n.node().attribute("TextId").value() + "; ";
#ifdef ARBOLYN_GSDML_OUT
  std::filesystem::create_directories(ARBOLYN_GSDML_OUT);
  std::filesystem::copy_file(path, std::string(ARBOLYN_GSDML_OUT) + "/" + copy_name + ".xml",
                             std::filesystem::copy_options::overwrite_existing);
#endif
  return problems;
}

}  // namespace gsdmltest
