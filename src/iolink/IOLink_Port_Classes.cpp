#include "iolink/IOLink_Port_Classes.h"

#include "iolink/IOLink_File_Names.h"

namespace iolink_file {

namespace {

// The text without the blanks around it.
std::string_view Trimmed(std::string_view t) {
  size_t b = 0, e = t.size();
  while (b < e && static_cast<unsigned char>(t[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(t[e - 1]) <= ' ') --e;
  return t.substr(b, e - b);
}

}  // namespace

bool Class_A_Port(const Port_Classes& classes, int port, const pugi::xml_node& iodd_file) {
  if (!classes.by_type) return port > classes.class_b;
  const pugi::xml_attribute type = iodd_file.attribute(Type);
  return !type || Trimmed(type.value()) == "1";
}

bool Reads_Pin2(bool class_a, std::string_view read_pin2) {
  const std::string_view y = Trimmed(read_pin2);
  return class_a && y.size() == 1 && (y[0] == 'Y' || y[0] == 'y');
}

}  // namespace iolink_file
