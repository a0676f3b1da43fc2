#pragma once
// Names and stored words of the I/O hub's project file IO_Configuration.xml,
// shared by the hub editor's reader and writer and by the image, which reads
// the file through the editor's reader: the rows of a section are its
// element children in order, and a word is read through its declaration
// (IOLink_File_Domains.h: the item it spells in any letter case and with
// blanks around it).
// The stored words are fixed: they never follow the user-interface language.
// What each number of an analog input may hold is declared in
// IOLink_File_Domains.h.

namespace io_conf {

// Inputs of the I/O hub (its one variant).
inline constexpr int Hub_Digital_Inputs = 8;
inline constexpr int Hub_Analog_Inputs = 8;

// Root, the version comment after it, the sections and their rows.
inline constexpr const char Root[] = "IO_Set_Access";
inline constexpr const char SW_Version[] = "1.000";
inline constexpr const char Digital_Input[] = "IO_Digital_Input";
inline constexpr const char Analog_Input[] = "IO_Analog_Input";
inline constexpr const char Row[] = "row";

// Attributes of a row.
inline constexpr const char State[] = "State";
inline constexpr const char Action[] = "Action";
inline constexpr const char DryContact[] = "DryContact";
inline constexpr const char Mnemonic[] = "Mnemonic";
inline constexpr const char Type[] = "Type";
inline constexpr const char LowRange[] = "LowRange";
inline constexpr const char HighRange[] = "HighRange";
inline constexpr const char Offset[] = "Offset";  // read by the image only; never written

// Stored words.
inline constexpr const char High[] = "High";
inline constexpr const char Low[] = "Low";
inline constexpr const char Off[] = "Off";
inline constexpr const char On[] = "On";
inline constexpr const char Blink[] = "Blink";
inline constexpr const char True_Word[] = "True";
inline constexpr const char False_Word[] = "False";
inline constexpr const char Current[] = "Current";
inline constexpr const char Voltage[] = "Voltage";
inline constexpr const char InRange[] = "InRange";
inline constexpr const char OutRange[] = "OutRange";

}  // namespace io_conf
