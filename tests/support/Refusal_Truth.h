#pragma once
// Whether a refusal of a project file tells the truth about the file in
// front of the user. Given a message alone, the checker reads every
// statement that follows "The project file "<file>" " (and the sentences
// of the channel editor about the gateway's areas), loads the file named
// (it must be on disk as the reader read it when the check runs), and says
// what is not true of it. The file is read as the project's own readers
// read it: a rule file through its editor's descriptor (the editor of that
// project file, or of its root and sections), the channel file as the build
// opens it in the channel editor (the active project, or the folder the
// file stands in, Device_Model the model), the hub file, ParGen.xml and the
// OPC UA client file through their declarations and loaders
// (support/Refusal_Truth_Files.h).
//
// The statements it reads:
// - "holds a value that does not fit: ENTRY, ATTR ... (the field holds H)",
//   the same "where the editor places it", and "lacks an entry its device
//   gives, and the value the editor gives it does not fit: ...". ENTRY names
//   an element the file holds: "channel 2", "channel 2, process-data-in row
//   3" (parameter, process-data-in, process-data-out, event), "analog input
//   4", "digital input 2", "row 4 of <section>" ("A/B": B under A) or "row
//   4", "the key <Key>", "server 2 (<address>)[, read variable 3
//   ("<name>")]" with the file's address and name; "its physical layer" (a
//   device description's value: not looked up). Then:
//     ATTR = V            the file's text, to the letter
//     ATTR is blank       the file gives no text (blank or missing)
//     ATTR is missing from the file
//     ATTR = X in the file, read as Y   (X in quotes where blanks begin or end it;
//     ATTR is blank in the file, read as Y   ATTR is missing from the file, read as Y;
//     "read as blank"): Y is what a reader of the project holds for the
//       text: the editor's value, the number the text reads as, the item it
//       spells, the declared value of a blank or missing attribute
//     ... placed at Y / placed nowhere (where the editor places it): Y is
//       the place the channel editor gives the entry (its save); the model's
//       editor places every position itself
//     ATTR = P and BitLength = L: the item ends at byte E, past the input
//       area of N bytes: the entry holds both texts, they end at E, past N
//   "the key K is missing, read as X": the file lacks K, the window takes X;
//   "digital input 9 (the hub has 8 digital inputs)": beyond the hub's.
//   What the field holds H: a value said not to fit is no whole number
//   inside "A to B" (exceptions taken), nor at or after "byte B or a later
//   one", nor one of "A, B or C", nor a text that spells an item of "one of
//   ..."; "the place the editor gives it, N" is the editor's place and not
//   the file's; "the value its device "D" gives, V" names the port's device
//   and the value the editor holds; "each entry once: row R ..." names an
//   earlier row; a channel beyond "the device variant has N" channels. A
//   value whose field's range hangs on a word of the entry the file gives
//   as no item (the hub's Type, a port's Type, ReadPin2 or Pin4Mode) is
//   judged through a word the file does not give: untrue. The "lacks an
//   entry" form names the entry by its device's keys, never a row; the
//   file's channel names that device and holds no entry of those keys.
// - "holds N values the window shows otherwise:" then reasons and entries:
//   N is the number of entries; each entry's text is the file's; each
//   reason holds of its entries as above. "The file lacks a list its device
//   gives" with "channel 1, Variables (18 entries of the device "dev.xml")",
//   and "lacks a list its device gives: ...": the file lacks the list, names
//   that device, and the editor takes that many entries from it.
// - "holds row N of S, A = "x", B = "y"[ in the file, read as "z"], C is
//   missing from the file[, read as "w"]." (a check of a rule file across
//   columns): each text the file's, each reading a reader's.
// - Counts: "holds N process-data-in items on IO-Link channel C; ..." (the
//   file's elements; enabled parameters: those whose Enable spells True);
//   "lacks K of the N ... of IO-Link channel C: its device "D" gives them
//   [enabled | , in its variant of N items that processDataCondition ...
//   selects]; ..." (the editor's entries and those of them the file holds,
//   the device, the file's processDataCondition as said); "holds more data
//   than the gateway's input area takes: the data ... end at byte E, past
//   its N bytes." (E where the checker lays out the editor's places); "holds
//   more rules than the table has rows (N rules in S for R rows, ...)", "holds
//   N BACnet objects; ...", "holds N rules in S; ...", "holds N enabled
//   objects in S; ...", "holds N frames; ...", "holds more than N enabled
//   Modbus requests; ...", "brings the CAN frames to more than N; ...",
//   "holds more variables than a table has rows (server 1: R read and W
//   write variables, ...)" (the rules or variables the file holds), "gives
//   more rows than the tables have (...)".
// - "has no section S.", "cannot be loaded: row N of S has no attribute
//   A.", "cannot be compiled: in ENTRY the attribute A holds "T"[, read as
//   "H"], which is not valid.", "holds no element X, so no IO-Link channel to
//   import.", "enables some items of variable X of IO-Link channel C and not
//   others: ...", "holds no number at ENTRY, A.", "is read at ...", "is
//   refused.", "is not a regular file.", "cannot be read: <reason>." (the
//   loader's reason for a file it cannot load; for one it loads, a reader's:
//   "in ENTRY, the attribute A is missing", "the element E is missing", a
//   NameSpaceIndex that is no integer).
// - The channel editor's sentences about an area, wherever they stand in a
//   message naming the channel file (its own message: the active project's):
//   "The editor places the data of the IO-Link channels one after the other
//   [(the data of channels ... it keeps at the places the file gives them)]:
//   those of channel C end at byte E, past the N bytes of the gateway's input
//   area [(the data of all channels end at byte T)]. To fit, ... on channel
//   C ..." and "The editor keeps the data of IO-Link channel C at the places
//   the file gives them, ...: channel C, <list> row R holds an item of B bits
//   at byte P, which ends at byte E, past the N bytes ...". C is the first
//   channel whose data pass the area as the checker lays out the editor's
//   places (a kept channel's data at the file's places), E and T where they
//   end, the kept channels those the editor keeps; the row's texts read as P
//   and B. Where the model's editor places the data and a message says they
//   pass an area ("Too many bytes used in ProcessData", a place given past
//   its field) without such a sentence, the sentence is missing: untrue.
// Any other statement after "The project file "<file>" " (an entry the
// checker cannot resolve, a form it does not know) is itself an untruth, so
// that a new form cannot slip by unchecked.

#include <string>

namespace testsupport {

// The untruths of `message` about the files it names, one a line, each
// naming the file, the entry and what the message says against what the
// file holds; "" when every statement holds (and for a message without one).
std::string Refusal_Untruths(const std::string& message);

}  // namespace testsupport
