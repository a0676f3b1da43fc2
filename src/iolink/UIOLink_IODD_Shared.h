#pragma once
// What the files of the IODD reader share; not for other users. The model's
// own operations are in UIOLink_IODD_Model.cpp, the XML reader in
// UIOLink_IODD_Read.cpp, the standard definitions in UIOLink_IODD_StdDef.cpp
// and the collection of the role menus' values in UIOLink_IODD_Menus.cpp.

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "iolink/UIOLink_IODD_Decode.h"
#include "platform/Xml_File.h"

namespace iodd_shared {

// How device descriptions and standard definitions are parsed: comments are
// not needed by any reader; text outside the root is kept so that the
// strict check (plat::Xml_Check_Strict) sees it.
inline constexpr unsigned kIoddParse = pugi::parse_default | plat::Xml_Strict_Parse;

// Calls f(child) for each element child of `parent` (comments and text are
// skipped).
template <typename F>
inline void For_Elements(pugi::xml_node parent, F&& f) {
  for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) f(c);
}

// Each element below `parent` read into a new item; the items `read` accepts are kept.
template <class T, class Read>
inline void Read_Each(pugi::xml_node parent, std::vector<std::unique_ptr<T>>& list, Read read) {
  For_Elements(parent, [&](pugi::xml_node n) {
    auto item = std::make_unique<T>();
    if (read(n, *item)) list.push_back(std::move(item));
  });
}

// The texts of an ExternalTextCollection element into `col`: the ids and
// values of its PrimaryLanguage (only its Text elements when
// `only_text_elements`), indexed for look-up. UIOLink_IODD_Read.cpp.
void Read_Texts(pugi::xml_node etc, TExtTextCol& col, bool only_text_elements);

// The variables below `parent`: references to standard variables apart from
// the file's own. UIOLink_IODD_Read.cpp.
void Read_Variables(TIODD& iodd, pugi::xml_node parent, TVariableCollection& col);

// The simple type a data-type name resolves to: the standard definitions
// first, then the file; null when absent or not simple.
inline TSimpleDataType* Named_Simple_Type(const TIODD* a, const std::string& id) {
  if (!a) return nullptr;
  TDataType* dt = a->SD_DataTypeCollection.Get_DataType(id);
  if (!dt) dt = a->ProfileBody.DeviceFunction.DataTypeCollection.Get_DataType(id);
  return dt ? dt->SimpleDataType.get() : nullptr;
}

// A simple type, or the one it names.
inline TSimpleDataType* Resolve_Simple(const TIODD* a, TSimpleDataType* s) {
  if (!s) return nullptr;
  if (s->IsSimpleDataRef) return Named_Simple_Type(a, s->DataTypeId);
  return s;
}

}  // namespace iodd_shared
