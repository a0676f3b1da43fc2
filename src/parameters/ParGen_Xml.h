#pragma once
// Parsing of ParGen.xml text, shared by the form loader and the small reader.

#include <pugixml.hpp>
#include <string>

namespace pargen {

// Parses `text` as the platform loader does, but keeps an element text made of
// blanks only. False, with `error` (when given) saying why, when the text is
// not well-formed or has no root element.
bool Parse_ParGen_Text(pugi::xml_document& doc, const std::string& text, std::string* error);

}  // namespace pargen
