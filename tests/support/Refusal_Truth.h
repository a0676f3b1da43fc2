#pragma once
// Whether a refusal of a project file tells the truth about the file in
// front of the user. Given a refusal message alone, the checker finds every
// statement
//   The project file "<file>" holds a value that does not fit: ENTRY, ATTR = V (the field holds H)
// (and "ATTR is blank (...)"; the range message's "ENTRY, FIELD = V (the
// field holds A to B)" alike), loads the file named (it must be on disk when
// the check runs) and says what is not true of it:
// - ENTRY names an element the file holds: in the IO-Link channel file
//   "channel 2" (the port's IODD_File element; processDataCondition the
//   text of its ProcessData's element), "channel 2, process-data-in row 3"
//   (parameter, process-data-in, process-data-out, event: the n-th element
//   child of the port's list); in the I/O hub file "analog input 4",
//   "digital input 2"; in a rule file "row 4 of <section>" ("A/B": B under
//   A, under the root) or "row 4" (under the root); in ParGen.xml "the key
//   <Key>" (the root's child element, its text the field "value"); in the
//   OPC UA client file "server 2 (<address>)" and "server 2 (<address>),
//   read variable 3 ("<name>")", the address and name as the file holds them;
// - that element holds ATTR with exactly the text V ("is blank": ATTR is
//   missing or blank; the field "element" of a list's row: the element's
//   name);
// - where H is "A to B" (whole numbers; "except ..." and ", ..." after them
//   taken), V is not a whole number (decimal, optional sign, no blanks)
//   inside A to B, nor one of the exceptions excluded from it; where H is
//   "byte B or a later one, ...", V is not a whole number of at least B.
// The other forms it knows:
// - "... does not fit where the editor places it: ENTRY, ATTR = X in the
//   file, placed at Y" ("ATTR is blank in the file, placed at Y", "ATTR is
//   missing from the file, placed at Y", or plain "ATTR = V"): the file's
//   entry holds X (blank, no such attribute); the range part applies to Y;
//   the same after "holds a value that does not fit" with "read as Y" in
//   place of "placed at Y" (a reader holds the file's text as Y);
// - "... lacks an entry its device gives, and the value the editor gives it
//   does not fit: ENTRY, ATTR = V (the field holds H)": ENTRY names no row
//   ("row N"); only the range part applies to V;
// - ParGen.xml "the key K is missing, read as X (the field holds H)": the
//   root has no element K; the range part applies to X;
// - the hub's "digital input 9 (the hub has 8 digital inputs)": the file
//   holds that row, beyond the number the hub has;
// - the channel file's "ENTRY, Position = P and BitLength = L: the item ends
//   at byte E, past the input area of N bytes.": the entry holds both texts,
//   and E lies past N.
// A field no attribute holds is read only where it is one of Derived_Fields
// (the range part applies, the entry must still resolve); an entry that
// says where the value came from in the words of Known_Sources is not looked
// up. Any other statement after the lead-in "holds a value that does not
// fit" (an entry the checker cannot resolve, a form it does not know) is
// itself an untruth, so that a new form cannot slip by unchecked.

#include <string>

namespace testsupport {

// The untruths of `message` about the files it names, one a line, each
// naming the file, the entry and what the message says against what the
// file holds; "" when every statement holds (and for a message without one).
std::string Refusal_Untruths(const std::string& message);

}  // namespace testsupport
