#pragma once
// The class (A or B) of an IO-Link port and whether it reads pin 2, one rule
// for the channel editor's model and every reader of the channel file
// (IOLink_SetAccess.xml): the X family and its partner edition store each
// port's class in its Type ("1", or no Type, class A; "0", a blank, or a
// text the editor shows as class B; IOLink_File_Domains.h reads it); the
// other models give their IO-Link variant's class-B ports the first
// numbers. Pin 2 is read only on a class-A port whose ReadPin2 is "Y" (in
// either letter case, blanks around it): a
// class-B port keeps its stored choice (it shows again when the port
// becomes class A) but takes no place and is not read.

#include <string_view>

#include <pugixml.hpp>

namespace iolink_file {

// How a model classes its IO-Link ports.
struct Port_Classes {
  bool by_type = false;  // each port's stored Type (the X family and its partner edition)
  int class_b = 0;       // else: ports 1 to class_b are class B (the variant's), the others class A
};

// Port `port` (from 1), whose IODD_File element is `iodd_file` (empty: none
// stored), is of class A.
bool Class_A_Port(const Port_Classes& classes, int port, const pugi::xml_node& iodd_file);

// A port reads pin 2: it is of class A and its ReadPin2 spells "Y".
bool Reads_Pin2(bool class_a, std::string_view read_pin2);

}  // namespace iolink_file
