#pragma once
// What every section reader and serializer of the configuration image uses:
// loading its project file and putting its bytes into a bank buffer.

#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace image {

// Loads a project XML file for a reader into `doc`, read and checked once.
// False when the file does not exist; throws Image_Error naming the file
// when it exists but cannot be read.
bool Load_Project_Xml(const std::string& path, pugi::xml_document& doc);
// The same for a reader that parses the file's bytes itself: its whole
// content in `text`.
bool Read_Project_File(const std::string& path, std::string& text);

// Copies `bytes` to buffer[offset...] after checking them against `limit`
// and the buffer; returns the offset behind them. `what` names the section in
// the error message.
uint32_t Put_Section_Bytes(const std::vector<uint8_t>& bytes, uint32_t offset, std::vector<uint8_t>& buffer,
                           uint32_t limit, const std::string& what);

}  // namespace image
