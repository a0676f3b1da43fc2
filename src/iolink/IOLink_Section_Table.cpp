/*
 * Builds the Update step's warning that names, in table order, each IO-Link port written without
 * its IODD.
 */
#include "iolink/IOLink_Section_Table.h"

namespace image {

std::string Missing_IODD_Warning(const IOLink_Channels& t) {
  if (t.missing_iodds.empty()) return std::string();
  std::string list;
  for (const IOLink_Missing_IODD& m : t.missing_iodds) {
    if (!list.empty()) list += ", ";
    // For two entries this gives, for example, channel 2 ("a.xml"), channel 5 ("b.xml"), inside
    // the fixed sentence below.
    list += "channel " + std::to_string(m.port) + " (\"" + m.file_name + "\")";
  }
  return "The IODD files of these IO-Link channels are not in the project's IODD folder: " + list +
         ". These channels are written with their pins and time-out only, without bit rate, cycle time, "
         "parameters, process data and events.";
}

}  // namespace image
