#pragma once
// Names and stored words of the IO-Link channel file IOLink_SetAccess.xml,
// shared by the channel editor's reader and writer (UIO_Link_File.cpp) and by
// the raw reader of the other subsystems (IOLink_Channel_File.h). The stored
// words are fixed: they never follow the user-interface language. What each
// number that reaches the image may hold is declared beside these names, in
// IOLink_File_Domains.h.
//
// <IO-Link>                                  root, then the version comment
//   <IO-Link_Channels>
//     <Channel>                              one per port, in port order
//       <IODD_File FileName=".." Pin4Mode=".." ../>
//       <Variables><Variable Index=".." ../>..</Variables>
//       <ProcessData>
//         <processDataCondition>n</processDataCondition>
//         <ProcessDataIn><PD_Record ..><PD_RangeValues>..</PD_RangeValues></PD_Record>..</ProcessDataIn>
//         <ProcessDataOut>..</ProcessDataOut>
//       </ProcessData>
//       <Events><Event Code=".." ../>..</Events>
//     </Channel>
//   </IO-Link_Channels>
// </IO-Link>

// The sizes of the gateway's input and output areas that the file's
// positions lie in: each area's size unless the X family's EtherNet/IP sizes
// apply, and those sizes when ParGen.xml holds no number.
inline constexpr int Protocol_Max_Byte_Default = 1438;
inline constexpr int Protocol_Max_Byte_EtherNetIP_Default = 496;

namespace iolink_file {

// Elements.
inline constexpr const char Root[] = "IO-Link";
inline constexpr const char Channel_List[] = "IO-Link_Channels";
inline constexpr const char Channel[] = "Channel";
inline constexpr const char IODD_File[] = "IODD_File";
inline constexpr const char Variables[] = "Variables";
inline constexpr const char Variable[] = "Variable";
inline constexpr const char ProcessData[] = "ProcessData";
inline constexpr const char processDataCondition[] = "processDataCondition";
inline constexpr const char ProcessDataIn[] = "ProcessDataIn";
inline constexpr const char ProcessDataOut[] = "ProcessDataOut";
inline constexpr const char PD_Record[] = "PD_Record";
inline constexpr const char PD_RangeValues[] = "PD_RangeValues";
inline constexpr const char PD_RangeValue_Bool[] = "PD_RangeValue_Bool";
inline constexpr const char PD_RangeValue_Integer[] = "PD_RangeValue_Integer";
inline constexpr const char PD_RangeValue_Float[] = "PD_RangeValue_Float";
inline constexpr const char Events[] = "Events";
inline constexpr const char Event[] = "Event";

// Attributes of IODD_File: the port's device and pins.
inline constexpr const char FileName[] = "FileName";
inline constexpr const char VendorID[] = "VendorID";
inline constexpr const char VendorName[] = "VendorName";
inline constexpr const char DeviceID[] = "DeviceID";
inline constexpr const char DeviceName[] = "DeviceName";
inline constexpr const char Pin4Mode[] = "Pin4Mode";
inline constexpr const char Type[] = "Type";  // X family: "1" class A, "0" class B
// The X family's Type of a class-A and a class-B port.
inline constexpr const char Class_A_Type[] = "1";
inline constexpr const char Class_B_Type[] = "0";
inline constexpr const char ReadPin2[] = "ReadPin2";
inline constexpr const char Pin2Pos[] = "Pin2Pos";
inline constexpr const char Pin2Bit[] = "Pin2Bit";
inline constexpr const char Pin2Inv[] = "Pin2Inv";
inline constexpr const char Pin2InType[] = "Pin2InType";
inline constexpr const char Pin2Mne[] = "Pin2Mne";
inline constexpr const char Pin4Pos[] = "Pin4Pos";
inline constexpr const char Pin4Bit[] = "Pin4Bit";
inline constexpr const char Pin4Inv[] = "Pin4Inv";
inline constexpr const char Pin4Mne[] = "Pin4Mne";
inline constexpr const char TimeOut[] = "TimeOut";  // also of Event
inline constexpr const char MaxCurrent[] = "MaxCurrent";
inline constexpr const char ResetOnInvalidData[] = "ResetOnInvalidData";

// Attributes of Variable (and, where they share a name, of PD_Record and
// Event).
inline constexpr const char Enable[] = "Enable";
inline constexpr const char Index[] = "Index";
inline constexpr const char SubIndex[] = "SubIndex";
inline constexpr const char Value[] = "Value";
inline constexpr const char Position[] = "Position";
inline constexpr const char Bit[] = "Bit";
inline constexpr const char Time[] = "Time";
inline constexpr const char On_CMD[] = "On_CMD";
inline constexpr const char On_Change[] = "On_Change";
inline constexpr const char On_Timer[] = "On_Timer";
inline constexpr const char Length[] = "Length";
inline constexpr const char Access[] = "Access";
inline constexpr const char ReadTime[] = "ReadTime";
inline constexpr const char ReadPos[] = "ReadPos";
inline constexpr const char ReadBit[] = "ReadBit";
inline constexpr const char Total_bit_length[] = "Total_bit_length";
inline constexpr const char SubindexAccessSupported[] = "SubindexAccessSupported";
inline constexpr const char Bit_offset[] = "Bit_offset";
inline constexpr const char Name[] = "Name";
inline constexpr const char VarType[] = "VarType";

// Attributes of PD_Record besides those above.
inline constexpr const char VariableId[] = "VariableId";
inline constexpr const char BitLength[] = "BitLength";
inline constexpr const char Gradient[] = "Gradient";
inline constexpr const char Offset[] = "Offset";
inline constexpr const char UnitCode[] = "UnitCode";
inline constexpr const char BitOffset[] = "BitOffset";

// Attributes of the range values (with Value and Name).
inline constexpr const char ValueType[] = "ValueType";
inline constexpr const char LowerValue[] = "LowerValue";
inline constexpr const char UpperValue[] = "UpperValue";

// Attributes of Event besides those above.
inline constexpr const char Code[] = "Code";
inline constexpr const char Mnemonic[] = "Mnemonic";

// Stored words.
inline constexpr const char True_Word[] = "True";    // Variable, Event, range-value flags
inline constexpr const char False_Word[] = "False";
inline constexpr const char Yes_Word[] = "Y";        // ReadPin2, Pin2Inv, Pin4Inv, ResetOnInvalidData
inline constexpr const char No_Word[] = "N";
inline constexpr const char Pin4_IOLink[] = "IO-Link";  // Pin4Mode
inline constexpr const char Pin4_DIn[] = "DIn";
inline constexpr const char Pin4_DOut[] = "DOut";
inline constexpr const char Pin4_Disable[] = "Disable";

}  // namespace iolink_file
