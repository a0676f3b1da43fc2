#pragma once
// The hand edits of a ParGen.xml element that the tests and the differential
// fuzz target of the file try: the stored text changed as a person editing
// the file changes it. Beside them, a person leaves an element out.

#include <string>
#include <vector>

namespace testsupport {

// The texts an element holding `text` is edited to: with blanks around it,
// in other letters (the case of each letter swapped), the words and numbers
// typed for a ticked box ("true", "2", "01", " 1"), a text that is no item
// ("Zz9"), and items of lists that a variant or a model may lack (a fieldbus
// protocol, with blanks around too; the variants of the other edition, of
// the EtherCAT variants and of another model's IO-Link side).
inline std::vector<std::string> ParGen_Hand_Edits(const std::string& text) {
  std::string other_letters = text;
  for (char& c : other_letters) {
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 32);
    else if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c + 32);
  }
  return {" " + text + " ", other_letters, "true", "2", "01", " 1", "Zz9", "EtherCAT Slave", " EtherNet/IP Slave ",
          "GW52X8EK", "QRN-4M-58V", "GW52422-A1-8A"};
}

}  // namespace testsupport
