/*
 * Parses ParGen.xml text into a pugixml document that keeps comments, the declaration and
 * blank-only element text, and refuses text that is malformed, has no root, or fails the
 * platform's strict check.
 */
#include "parameters/ParGen_Xml.h"

#include "platform/Xml_File.h"

namespace pargen {

bool Parse_ParGen_Text(pugi::xml_document& doc, const std::string& text, std::string* error) {
  const unsigned flags =
      pugi::parse_default | pugi::parse_comments | pugi::parse_declaration | pugi::parse_ws_pcdata_single |
      plat::Xml_Strict_Parse;
  pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size(), flags);
  if (!r) {
    // The message gives pugixml's description and the byte offset where parsing stopped.
    if (error) *error = std::string(r.description()) + " at offset " + std::to_string(r.offset);
    return false;
  }
  if (!plat::Xml_Root(doc)) {
    if (error) *error = "no root element";
    return false;
  }
  return plat::Xml_Check_Strict(doc, error);
}

}  // namespace pargen
