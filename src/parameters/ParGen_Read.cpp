#include "parameters/ParGen_Read.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

#include "parameters/ParGen_Xml.h"
#include "platform/Xml_File.h"

namespace {

void Collect(const pugi::xml_document& doc, std::map<std::string, std::string>& values) {
  pugi::xml_node root = plat::Xml_Root(doc);
  for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
    if (n.type() != pugi::node_element) continue;
    values.emplace(n.name(), n.child_value());  // emplace keeps the first one
  }
}

}  // namespace

bool ParGen_Reader::Load(const std::string& path, std::string* reason) {
  values_.clear();
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (reason) *reason = "file not found: " + path;
    return false;
  }
  std::string text;
  if (!plat::Read_File(path, text)) {
    if (reason) *reason = "cannot open " + path;
    return false;
  }
  std::string err;
  if (!Load_String(text, &err)) {
    if (reason) *reason = "cannot read " + path + ": " + err;
    return false;
  }
  return true;
}

bool ParGen_Reader::Load_String(const std::string& xml_text, std::string* reason) {
  values_.clear();
  pugi::xml_document doc;
  if (!pargen::Parse_ParGen_Text(doc, xml_text, reason)) return false;
  Collect(doc, values_);
  return true;
}

std::string ParGen_Reader::Get(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  return it == values_.end() ? def : it->second;
}

long long ParGen_Reader::Get_Int(const std::string& key, long long def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const std::string& s = it->second;
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return def;
  size_t e = s.find_last_not_of(" \t\r\n");
  std::string t = s.substr(b, e - b + 1);
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(t.c_str(), &end, 10);
  if (errno != 0 || end == t.c_str() || *end != '\0') return def;
  return v;
}

bool ParGen_Reader::Get_Check(const std::string& key, bool def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  return it->second == "1";
}
