#pragma once
// XML document helpers for every project, settings and description file.
//
// Loading keeps comments; the root is the first element of the document,
// whatever comes before it (declaration, comments, processing instructions).
// Saving writes no declaration and goes through the program's one safe
// writer (Safe_File.h), so a failure never leaves half a file.

#include <cstdint>
#include <pugixml.hpp>
#include <string>

#include "platform/Safe_File.h"

namespace plat {

// Loads `path` into `doc`. Returns false when the file is missing, is not a
// regular file or is not well-formed; `error` (optional) then holds a short
// reason, or for a folder, a device or another non-regular file the whole
// message of Not_Regular_File_Message.
bool Xml_Load(pugi::xml_document& doc, const std::string& path, std::string* error = nullptr);

// Parses XML text held in memory, with the same rules as Xml_Load.
bool Xml_Load_String(pugi::xml_document& doc, const std::string& text, std::string* error = nullptr);

// Both loaders (and the IODD reader) refuse, beyond what is not well-formed,
// what the parser would let through in silence: a second element at the top
// level, text other than blanks outside the root element, and an element
// with the same attribute name twice. Comments, the declaration and
// processing instructions outside the root are fine. The document must have
// been parsed with Xml_Strict_Parse among its flags (without it the parser
// drops text outside the root unseen). False with a short reason in `error`
// ("it has ...") when the document has one of these.
inline constexpr unsigned Xml_Strict_Parse = pugi::parse_fragment;
bool Xml_Check_Strict(const pugi::xml_document& doc, std::string* error = nullptr);

// The first element child of the document (empty node when there is none).
pugi::xml_node Xml_Root(const pugi::xml_document& doc);

// Starts a new document: root element `root_name` and, when `sw_version` is
// not empty, the comment "SW_VERSION = <sw_version>" as the node after it.
pugi::xml_node Xml_New(pugi::xml_document& doc, const std::string& root_name,
                       const std::string& sw_version = std::string());

// How a document is written: raw (no indentation and no line breaks: the
// form of every project file), or indented with two blanks and one node a
// line.
enum class Xml_Format { Raw, Indented };

// Serialises without declaration. A carriage return in a text is written as
// the character reference "&#13;" (as pugixml writes it in attribute values),
// so that the text reads back as it was.
std::string Xml_To_String(const pugi::xml_document& doc, Xml_Format format = Xml_Format::Raw);
// The same for the children of `node`, but for its child elements named
// `skip`: the text a document of copies of them would give, without copying.
std::string Xml_Children_To_String(const pugi::xml_node& node, const char* skip, Xml_Format format = Xml_Format::Raw);

// Writes the document whole through Write_File_Atomic. `mode` is the file's
// permission (e.g. 0600 for files with passwords).
bool Xml_Save(const pugi::xml_document& doc, const std::string& path, std::string* error = nullptr,
              unsigned mode = 0644, Xml_Format format = Xml_Format::Raw);

// Before a file that cannot be read is replaced: copies an existing `path`
// that `readable` refuses (by default: that does not load as XML) to
// "<path>.bak". A ".bak" holding another earlier file is kept: the copy then
// goes to the first free "<path>.bak1", "<path>.bak2", ...; the same content
// is kept once; a name taken by a symbolic link is replaced, never written
// through. The copy is readable by the owner only. Nothing happens for a
// missing or readable file. False with `error` when `path` is no regular file
// or the copy cannot be written.
using Text_Check = bool (*)(const std::string& text);
bool Keep_Unreadable_File(const std::string& path, std::string* error = nullptr, Text_Check readable = nullptr);

// The most bytes a file that the program reads may have (project files,
// IODDs, language and settings files; the largest real IODD is a few hundred
// KB). A larger file is refused before it is read.
inline constexpr uint64_t Max_File_Size = uint64_t{64} << 20;

// Checks the size of the file open on `fd` against Max_File_Size; false with
// Too_Large_Reason in `error` when it is larger. Every reader checks the
// descriptor it reads from, never a name that could meanwhile be another file.
bool Size_Within_Limit(int fd, std::string* error = nullptr);
// The reason for a file of `size` bytes:
//   it has <size> bytes, more than the <Max_File_Size> bytes a file read by this program may have
std::string Too_Large_Reason(uint64_t size);
bool Is_Too_Large_Reason(const std::string& reason);
// The reason for memory that ran out while a file was read or parsed.
std::string Out_Of_Memory_Reason();

// Reads a whole file as bytes (a link is followed). False when it cannot be
// opened or read, is not a regular file, is larger than Max_File_Size (then
// refused before a byte is read) or memory runs out; `error` (optional) then
// holds a short reason, or the whole message of Not_Regular_File_Message.
// The file is opened once and its size checked on the descriptor; a file
// that grows while it is read is refused as soon as more than Max_File_Size
// bytes have come, and no more than that is read.
bool Read_File(const std::string& path, std::string& content, std::string* error = nullptr);

// Reads `path` as Read_File does and parses the bytes read with `flags` into
// `doc`, which takes them over (UTF-8 text is parsed where it was read, with
// no copy). The parser sees every byte of the file, the last one included:
// `result` is what it gives for the same bytes held in memory (load_buffer,
// as Xml_Load_String parses them). False with Read_File's reason in `error`
// when the file could not be read; otherwise true, with the parser's verdict
// in `result` (the caller applies its own checks, e.g. Xml_Check_Strict).
bool Xml_Parse_File(pugi::xml_document& doc, const std::string& path, unsigned flags,
                    pugi::xml_parse_result& result, std::string* error = nullptr);

// The message with which the loaders above stop when `path` is a folder, a
// device or another file that is not a regular file:
//   The project file "<path>" is not a regular file.
// A reader shows it as it stands; such a path is neither read nor replaced.
std::string Not_Regular_File_Message(const std::string& path);
bool Is_Not_Regular_File_Message(const std::string& error);

// What a reader says when `path` did not load for `reason`:
//   The project file "<path>" cannot be read: <reason>.
// or the loader's own message for a path that is no regular file.
std::string Cannot_Read_Message(const std::string& path, const std::string& reason);

// A text as it may stand in an element or attribute of a document written
// by hand: & < > " ' escaped, characters that XML 1.0 forbids (and broken
// UTF-8) left out.
std::string Xml_Escape(const std::string& value);

}  // namespace plat
