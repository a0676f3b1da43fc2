// The file reader against the string reader: the same bytes from a file and
// from memory give the same verdict, the same message and, when they load,
// the same document. With the loaders' own parse options (Xml_Load against
// Xml_Load_String) and with the bare options of the live view's identity
// read (Xml_Parse_File against the parser's load_buffer). A difference
// aborts, with both sides printed.
#include <cstdio>
#include <cstdlib>

#include "Fuzz_Support.h"
#include "platform/Xml_File.h"

namespace {

void Differ(const char* what, const std::string& file, const std::string& text) {
  std::fprintf(stderr, "the file and the string reader differ in %s:\n  file:   %s\n  string: %s\n", what, file.c_str(),
               text.c_str());
  std::abort();
}

std::string Verdict(const pugi::xml_parse_result& r) {
  return std::string(r.description()) + " at offset " + std::to_string(r.offset) + ", encoding " +
         std::to_string(static_cast<int>(r.encoding));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::Bytes(data, size);
  const std::string path = fuzz::Scratch_Folder() + "/doc.xml";
  fuzz::Write_File(path, bytes);

  pugi::xml_document from_file, from_text;
  std::string file_reason, text_reason;
  const bool file_ok = plat::Xml_Load(from_file, path, &file_reason);
  const bool text_ok = plat::Xml_Load_String(from_text, bytes, &text_reason);
  if (file_ok != text_ok) Differ("the verdict", file_ok ? "loaded" : file_reason, text_ok ? "loaded" : text_reason);
  if (file_reason != text_reason) Differ("the message", file_reason, text_reason);
  if (file_ok) {
    const std::string a = plat::Xml_To_String(from_file), b = plat::Xml_To_String(from_text);
    if (a != b) Differ("the document", a, b);
  }

  const unsigned bare = pugi::parse_minimal | plat::Xml_Strict_Parse;
  pugi::xml_parse_result file_result;
  if (!plat::Xml_Parse_File(from_file, path, bare, file_result, &file_reason)) Differ("reading", file_reason, "read");
  const pugi::xml_parse_result text_result = from_text.load_buffer(bytes.data(), bytes.size(), bare);
  if (Verdict(file_result) != Verdict(text_result))
    Differ("the bare parse", Verdict(file_result), Verdict(text_result));
  if (file_result) {
    const std::string a = plat::Xml_To_String(from_file), b = plat::Xml_To_String(from_text);
    if (a != b) Differ("the bare document", a, b);
  }
  return 0;
}
