/*
 * Classes a port either by its number or by its stored Type, and reads pin 2 only on a class-A
 * port.
 */
#include "iolink/IOLink_Port_Classes.h"

#include "iolink/IOLink_File_Names.h"
#include "common/UConverters.h"

namespace iolink_file {

bool Class_A_Port(const Port_Classes& classes, int port, const pugi::xml_node& iodd_file) {
  if (!classes.by_type) return port > classes.class_b;
  const pugi::xml_attribute type = iodd_file.attribute(Type);
  // A port with no Type attribute counts as class A; a stored Type is class A only when it trims
  // to "1".
  return !type || Trimmed(type.value()) == Class_A_Type;
}

bool Reads_Pin2(bool class_a, std::string_view read_pin2) {
  return class_a && Spells_Item(read_pin2, Yes_Word);
}

}  // namespace iolink_file
