#pragma once
// XML document helpers for every project, settings and description file.
//
// Loading keeps comments; the root is the first element of the document,
// whatever comes before it (declaration, comments, processing instructions).
// Saving writes no declaration and goes through a temporary file that is
// renamed over the target, so a failure never leaves half a file.

#include <pugixml.hpp>
#include <string>

namespace plat {

// Loads `path` into `doc`. Returns false when the file is missing or not
// well-formed; `error` (optional) then holds a short reason.
bool Xml_Load(pugi::xml_document& doc, const std::string& path, std::string* error = nullptr);

// Parses XML text held in memory, with the same rules as Xml_Load.
bool Xml_Load_String(pugi::xml_document& doc, const std::string& text, std::string* error = nullptr);

// The first element child of the document (empty node when there is none).
pugi::xml_node Xml_Root(const pugi::xml_document& doc);

// Starts a new document: root element `root_name` and, when `sw_version` is
// not empty, the comment "SW_VERSION = <sw_version>" as the node after it.
pugi::xml_node Xml_New(pugi::xml_document& doc, const std::string& root_name,
                       const std::string& sw_version = std::string());

// How a document is written: indented with two blanks and one node a line,
// or raw (no indentation and no line breaks: the rule files' form).
enum class Xml_Format { Indented, Raw };

// Serialises without declaration.
std::string Xml_To_String(const pugi::xml_document& doc, Xml_Format format = Xml_Format::Indented);

// Writes the document whole (temporary file, then rename). `mode` is the
// permission of a newly created file (e.g. 0600 for files with passwords).
bool Xml_Save(const pugi::xml_document& doc, const std::string& path, std::string* error = nullptr,
              unsigned mode = 0644, Xml_Format format = Xml_Format::Indented);

// Before a file that cannot be read is replaced: copies an existing `path`
// that `readable` refuses (by default: that does not load as XML) to
// "<path>.bak". A ".bak" holding another earlier file is kept: the copy then
// goes to the first free "<path>.bak1", "<path>.bak2", ...; the same content
// is kept once. Nothing happens for a missing or readable file. False with
// `error` when the copy cannot be written.
using Text_Check = bool (*)(const std::string& text);
bool Keep_Unreadable_File(const std::string& path, std::string* error = nullptr, Text_Check readable = nullptr);

// Writes `content` to `path` whole: temporary file in the same folder, flushed,
// then renamed over the target. The target is untouched on failure.
bool Write_File_Atomic(const std::string& path, const std::string& content, std::string* error = nullptr,
                       unsigned mode = 0644);

// Reads a whole file as bytes. False when it cannot be opened.
bool Read_File(const std::string& path, std::string& content);

// A text as it may stand in an element or attribute of a document written
// by hand: & < > " ' escaped, characters that XML 1.0 forbids (and broken
// UTF-8) left out.
std::string Xml_Escape(const std::string& value);

}  // namespace plat
