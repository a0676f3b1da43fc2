#pragma once
// In-memory model of one IO-Link device description (IODD) together with the
// standard definitions it refers to, and its reader.
//
// A TIODD is made for one operation: create it, set StandardDef_Path, call
// Decode_IODD once in the mode needed, read it, let it go. The model owns
// every object it holds; the few non-owning lists are marked as such.
// Decode_IODD never throws: any failure is reported by its Boolean result.
//
// The model's own operations are in UIOLink_IODD_Model.cpp, the XML reader in
// UIOLink_IODD_Read.cpp, the merge of the standard definitions in
// UIOLink_IODD_StdDef.cpp and the collection of the role menus' values in
// UIOLink_IODD_Menus.cpp.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include <pugixml.hpp>

class TIODD;

enum TProfileRevision { prPR10, prPR11 };
enum TAccessRights { arRO, arRW, arWO };
enum TActualSimpleDataType {
  asdtNONE,
  asdtBooleanT,
  asdtUIntegerT,
  asdtIntegerT,
  asdtFloat32T,
  asdtStringT,
  asdtOctetStringT,
  asdtTimeT,
  asdtTimeSpanT
};
enum TActualComplexDataType { acdtNONE, acdtArrayT, acdtRecordT };
enum TVariableType { vtVariable, vtStdVarRef };

// Display names: "None", "BooleanT", ... ; a value outside the enumeration
// gives "UIntegerT" (simple) or "ArrayT" (complex).
std::string Simple_Type_Name(int t);
std::string Complex_Type_Name(int t);

// Largest element count of an array that the reader accepts; larger counts
// in a file are cut down to it.
constexpr int IODD_Max_Array_Count = 65535;
// Deepest chain of sub-menus that the menu collection follows.
constexpr int IODD_Max_Menu_Depth = 64;
// Most values (and most entries per role menu) that the menu collection keeps.
constexpr size_t IODD_Max_Menu_Values = 262144;

// ---------------------------------------------------------------------------
// Document information, header, identity

struct TDocumentInfo {
  std::string Version, ReleaseDate, Copyright;
};

struct TProfileHeader {
  std::string ProfileIdentification;
  TProfileRevision ProfileRevision = prPR10;
  std::string ProfileName, ProfileSource, ProfileClassID, ISO15745Part, ISO15745Edition, ProfileTechnology;
};

struct TDeviceVariant {
  std::string ProductId, DeviceSymbol, DeviceIcon;
  std::string Name, Description;  // text ids
};

struct TDeviceIdentity {
  std::string VendorId, VendorName, DeviceId;  // as written in the file
  std::string VendorText, VendorUrl;           // text ids
  std::string VendorLogo;                      // file name
  std::string DeviceName, DeviceFamily;        // text ids
  std::vector<std::unique_ptr<TDeviceVariant>> DeviceVariant_List;
};

struct TFeatures {
  bool BlockParameter = false, DataStorage = false;
  bool SAL_LocalUserInterface = false, SAL_DataStorage = false, SAL_Parameter = false,
       SAL_LocalParameterization = false;
};

// ---------------------------------------------------------------------------
// Data types

struct TBooleanValueT {
  bool Value = false;
  std::string Name;  // text id
};

struct TIntegerValueRangeT {
  bool ValueType = false;  // true: single value, false: range
  int64_t Value = 0, LowerValue = 0, UpperValue = 0;
  std::string Name;
};

struct TFloat32ValueRangeT {
  bool ValueType = false;
  float Value = 0, LowerValue = 0, UpperValue = 0;
  std::string Name;
};

using TSingleValue = std::variant<TBooleanValueT, TIntegerValueRangeT, TFloat32ValueRangeT>;

struct TSimpleDataType {
  bool IsSimpleDataRef = false;  // only names another data type (DataTypeId)
  std::string DataTypeId;
  TActualSimpleDataType ActualSimpleDataType = asdtNONE;
  std::string Id;
  int BitLength = 0;    // UIntegerT, IntegerT
  int FixedLength = 0;  // StringT, OctetStringT: octets * 8
  std::string Encodig;  // StringT
  std::vector<TSingleValue> SingleValueRange;

  std::string Get_ActualSimpleDataType(const TIODD* aIODD, bool VarRef) const;
  std::string Get_Length(const TIODD* aIODD, bool VarRef) const;
  int GetLengthData() const;
};

// A simple type, or the simple type it names (standard definitions first,
// then the file); null when absent or not simple.
const TSimpleDataType* Resolve_Simple_Type(const TIODD* aIODD, const TSimpleDataType* s);

struct TRecordItem {
  int SubIndex = 0;
  int BitOffset = 0;
  TAccessRights AccessRightRestriction = arRO;  // never set by the reader
  bool AccessRightResPresent = false;
  std::string Name, Description;  // text ids
  std::unique_ptr<TSimpleDataType> SimpleTD;

  std::string GetAccessRightRestrictionStr() const;
};

struct TComplexDataType {
  TActualComplexDataType ActualComplexDataType = acdtNONE;
  std::string Id;
  bool SubIndexAccessSupPresent = false;
  bool SubIndexAccessSup = true;
  int Count = 0;      // arrays
  int BitLength = 0;  // records
  // Arrays: the element type (none or one); records: the items in order.
  std::vector<std::unique_ptr<TSimpleDataType>> Arr_Element;
  std::vector<std::unique_ptr<TRecordItem>> Arr_RecItem;

  TSimpleDataType* Element_Type() const { return Arr_Element.empty() ? nullptr : Arr_Element.front().get(); }
  std::string Get_ActualComplexDataType() const { return Complex_Type_Name(ActualComplexDataType); }
  // True when the file states that sub-index access is not supported.
  bool SubIndex_Access_Unsupported() const { return SubIndexAccessSupPresent && !SubIndexAccessSup; }
};

struct TDataType {
  bool IsSimpleDataType = true;
  bool IsDataTypeRef = false;
  std::string Ref_DataTypeId;
  std::unique_ptr<TSimpleDataType> SimpleDataType;
  std::unique_ptr<TComplexDataType> ComplexDataType;

  int GetLengthData() const { return SimpleDataType ? SimpleDataType->GetLengthData() : 0; }
  // The own id: of the simple type, else of the complex type ("" for a reference).
  const std::string& Own_Id() const;
};

struct TDataTypeCollection {
  std::vector<std::unique_ptr<TDataType>> ListDataType;

  int GetDTIndex(const std::string& id) const;
  TDataType* Get_DataType(const std::string& id) const;

 private:
  // id -> first position; rebuilt when the list has grown or shrunk (entries
  // are not changed in place once they are in the list).
  mutable std::unordered_map<std::string, int> FIndex;
  mutable size_t FIndexed = 0;
};

// ---------------------------------------------------------------------------
// Variables

struct TRecordItemInfo {
  int Subindex = 0;
  std::string DefaultValue;
  bool ModifiesOtherVariables = false, ExcludedFromDataStorage = false;
};

struct TStdRecordItemInfo {
  int Subindex = 0;
  std::string DefaultValue;
};

struct TVariable {
  TVariableType VarType = vtVariable;
  std::string Id;
  TAccessRights AccessRights = arRW;
  bool Dynamic_V = false, ModifiesOtherVariables = false, ExcludedFromDataStorage = false;
  int Index = 1;
  std::string DefaultValue;
  std::unique_ptr<TDataType> DataType;  // absent for a standard-variable reference
  std::vector<std::unique_ptr<TRecordItemInfo>> RecordItemInfoList;
  std::string Name, Description;  // text ids
  int FixedLengthRestriction = -1;
  std::vector<std::unique_ptr<TStdRecordItemInfo>> StdRecordItemRefList;

  TDataType* GetDataTypeRef(const TIODD* aIODD, bool VarRef) const;
  std::string Get_DataType(const TIODD* aIODD, bool VarRef) const;
  std::string Get_Length(const TIODD* aIODD, bool VarRef) const;
  std::string Get_SubIndAccSup(const TIODD* aIODD, bool VarRef) const;
  std::string Get_AccessRights() const;
  TVariable* Get_Index_Var_Ref(const TIODD* aIODD) const;

 private:
  // The data type itself, or the one it names (per VarRef); null when none.
  const TDataType* Resolved_Type(const TIODD* aIODD, bool VarRef) const;
};

struct TVariableCollection {
  std::vector<std::unique_ptr<TVariable>> Var_List;     // the file's variables
  std::vector<std::unique_ptr<TVariable>> StdVar_List;  // standard-variable references

  TVariable* Get_Variables_IDs(const std::string& VarIDs) const;
  TVariable* Get_Variables(const std::string& Index, const std::string& SubIndex, const TIODD* IODD) const;
};

// ---------------------------------------------------------------------------
// Process data

struct TCondition {
  std::string VariableId, SubIndex;
  int Value = 0;
};

struct TProcessDataInOut {
  std::string Id;
  int BitLength = 0;
  std::string Name;  // text id
  std::unique_ptr<TDataType> DataType = std::make_unique<TDataType>();

  std::string Get_DataTypeStr(const TIODD* aIODD) const;
  TDataType* GetDataType(const TIODD* aIODD) const;
  // Scaling of the value as the menus give it.
  std::string Get_Gradient(const TIODD* aIODD, bool SimpleDataType, bool ProcessDataIn,
                           const std::string& SubIndex) const;
  std::string Get_Offset(const TIODD* aIODD, bool SimpleDataType, bool ProcessDataIn,
                         const std::string& SubIndex) const;
  std::string Get_UnitCode(const TIODD* aIODD, bool SimpleDataType, bool ProcessDataIn,
                           const std::string& SubIndex) const;
};

struct TProcessData {
  std::string Id;
  std::unique_ptr<TCondition> Condition;
  std::unique_ptr<TProcessDataInOut> ProcessDataIn, ProcessDataOut;
};

struct TProcessDataCollection {
  std::vector<std::unique_ptr<TProcessData>> ProcessData_List;
};

// ---------------------------------------------------------------------------
// Events

struct TEventData {
  int Code = -1;
  std::string EventType;
  std::string Name, Description;  // text ids
};

struct TEventCollection {
  // Not owning: entries of the standard definitions' Event_List of the same model.
  std::vector<TEventData*> StdEventRef_List;
  std::vector<std::unique_ptr<TEventData>> Event_List;
};

// ---------------------------------------------------------------------------
// User-interface menus

struct TMenuButton {
  std::string buttonValue;
  std::string Description, ActionStartMessage;  // text ids
  int64_t GetBtnValue() const;
};

struct TMenuVariableRef {
  std::string VariableId, Gradient, Offset, UnitCode, AccessRightRestriction, DisplayFormat;
  std::unique_ptr<TMenuButton> Button;
  std::string Get_AccessRights() const;
};

struct TMenuRecordItemRef {
  std::string VariableId, SubIndex, Gradient, Offset, UnitCode, AccessRightRestriction, DisplayFormat;
  std::unique_ptr<TMenuButton> Button;
  std::string Get_AccessRights() const;
};

struct TMenuref {
  std::string MenuId;
  bool ConditionPresent = false;
  std::string CondVarId, CondSubInd, CondValue;
};

// One entry of a menu; its kind is told by the alternative it holds.
using TMenuEntry = std::variant<TMenuVariableRef, TMenuRecordItemRef, TMenuref>;

struct TMenu {
  std::string Id;
  std::string Name;  // text id
  std::vector<TMenuEntry> MenuVariableRef_List;
};

// A device value read from the menus: empty, Boolean, integer, float, text or
// octet string.
using TMenuValue = std::variant<std::monostate, bool, int64_t, double, std::string, std::vector<uint8_t>>;

struct TMenuSetVar {
  std::string VariableID;
  std::string SubIndex;  // empty for a whole variable
  bool Condition = false;
  TVariable* RealVar = nullptr;      // not owning
  TSimpleDataType* SDT = nullptr;    // not owning
  TMenuValue Value;
  int BitLenght = 0;
  bool SubIndexAccessSup = true;
  int SubIndexAccessSupLen = 0;
  int SubIndexAccSupBitOffset = 0;
  bool WriteVar = false;
  TMenuValue WriteValue;
};

struct TMenuBtnVar {
  int IndexVar = -1;
  int64_t btnValue = 0;
};

// An entry of a role menu's display list: a value or a button (not owning).
struct TMenuObjRef {
  TMenuSetVar* Var = nullptr;
  TMenuBtnVar* Btn = nullptr;
};

struct TMenuSet {
  std::string Ident_MenuId, Param_MenuId, Obser_MenuId, Diagn_MenuId;
  std::vector<std::unique_ptr<TMenuSetVar>> ListVar;
  std::vector<std::unique_ptr<TMenuBtnVar>> ListBtn;
  std::vector<TMenuObjRef> ListObjIdent, ListObjParam, ListObjObser, ListObjDiagn;
};

struct TMenuCollection {
  std::vector<std::unique_ptr<TMenu>> Menu_List;

  TMenu* Find_Menu(const std::string& id) const;
  static TDataType* GetDataType(const TVariable* V, const TIODD* a);
  static TSimpleDataType* GetSimpleDataType(const TVariable* V, int SubIndex, const TIODD* a);
};

struct TUserInterface {
  TMenuCollection MenuCollection;
};

struct TDeviceFunction {
  TFeatures Features;
  TDataTypeCollection DataTypeCollection;
  TVariableCollection VariableCollection;
  TProcessDataCollection ProcessDataCollection;
  TEventCollection EventCollection;
  TUserInterface UserInterface;
};

struct TProfileBody {
  TDeviceIdentity DeviceIdentity;
  TDeviceFunction DeviceFunction;
};

// ---------------------------------------------------------------------------
// Texts and physical layer

struct TExtTextCol {
  std::string Lang_Code_Primary;
  std::vector<std::string> List_Ids;
  std::vector<std::string> PriLang_Values;

  void Erase_All();
  // Position of ID (letter case ignored, first wins); -1 when absent.
  int Find_ID(const std::string& ID) const;
  bool Get_Value_From_ID(const std::string& ID, std::string& Value) const;
  void Add(const std::string& id, const std::string& value);
  // Builds the look-up that Find_ID uses while List_Ids keeps its size; the
  // reader calls it after filling the lists. Without it (or after Add),
  // Find_ID walks the list. Copies share the look-up; it never changes.
  void Index_Ids();

 private:
  std::shared_ptr<const std::vector<int32_t>> FId_Index;
  size_t FIndexed = 0;
};

struct TPhysicalLayer {
  std::string BitRate;  // such as "COM2"
  std::string MinCycleTime;
  bool SIOSupported = false;
  std::string MSequenceCapability;

  int Get_BitRate() const;
  int Get_MinCycleTime() const;
};

// ---------------------------------------------------------------------------
// The root

class TIODD {
 public:
  TIODD() = default;
  TIODD(const TIODD&) = delete;
  TIODD& operator=(const TIODD&) = delete;

  pugi::xml_document Xml1;  // the device description
  // The standard definitions, for a caller of the Read_SD_* readers. A decode
  // leaves it empty: it reads each version of a standard-definition file
  // once per process and copies the result into the model.
  pugi::xml_document Xml2;

  const std::string& IODD_FileName() const { return FIODD_FileName; }
  // Folder of the standard-definition files, ending with a path separator.
  std::string StandardDef_Path;

  TDocumentInfo DocumentInfo;
  TProfileHeader ProfileHeader;
  TProfileBody ProfileBody;
  TExtTextCol ExtTextCol;
  TPhysicalLayer PhysicalLayer;

  TExtTextCol SD_ExtTextCol;
  TDataTypeCollection SD_DataTypeCollection;
  TVariableCollection SD_VariableCollection;
  TEventCollection SD_EventCollection;

  // Present after a decode with menus of a file with a UserInterface element.
  std::unique_ptr<TMenuSet> MenuSRSet;

  // Reads the file. Simple: device identity and texts only. Menu_Decode
  // (full decode only): also collects the role menus' values. Never throws;
  // false when the file is missing, not well-formed or lacks the required
  // elements. A TIODD is decoded once.
  bool Decode_IODD(const std::string& IODD_FileName, bool Simple_Decode, bool Menu_Decode);
  // The same from XML text held in memory (file name only recorded).
  bool Decode_IODD_Text(const std::string& text, const std::string& IODD_FileName, bool Simple_Decode,
                        bool Menu_Decode);

  // Why the last Decode_IODD failed (empty after success).
  const std::string& Decode_Error() const { return FDecode_Error; }
  // True once the last decode read its file as well-formed XML (also when it
  // then refused the content).
  bool Well_Formed() const { return FWell_Formed; }

  // Texts of the primary language.
  std::string GetDesc_ExtTextCol(bool StdDef, const std::string& Text) const;
  std::string GetDesc_ExtTextCol2(const std::string& Text) const;

  // Standard definitions.
  TEventData* Get_Event_SD(int Code) const;
  int Find_Var_SD(const std::string& ID) const;
  static int Find_DataType(const std::string& ID_DataType, const TDataTypeCollection& DTC);
  // File name of the standard definitions for the profile revision read.
  std::string StandardDef_File() const;
  // True after a full decode that found no usable standard-definition file
  // (StandardDef_Path + StandardDef_File() missing, damaged or of another
  // kind): the IODD was read without the standard parts it refers to.
  bool StandardDef_Missing() const { return FStandardDef_Missing; }
  // Why the file there could not be used (its size, the parser's words, its
  // root element); empty when it is not there at all.
  const std::string& StandardDef_Error() const { return FStandardDef_Error; }

  // Element readers (used by Decode_IODD; public for the standard definitions
  // and for tests).
  bool Read_DocumentInfo();
  bool Read_ProfileHeader();
  void Read_StandardDef();
  bool Read_ProfileBody(bool Simple_Decode, bool Menu_Decode);
  bool Read_ExternalTextCollection();
  void Read_CommNetworkProfile();

  bool Read_SD_ExternalTextCollection();
  bool Read_SD_DatatypeCollection();
  bool Read_SD_VariableCollection();
  bool Read_SD_EventCollection();

  bool Read_DataType(pugi::xml_node XmlDT, TDataType& App_DT);
  void Decode_SimpleDataType(pugi::xml_node main_xml, const std::string& DataType, TSimpleDataType& app_SDT);
  void Read_SingleValueRange(pugi::xml_node XmlSVR, TSimpleDataType& app_SDT);
  bool Read_Variable(pugi::xml_node XmlVar, TVariable& App_Var, bool& VarRef);
  bool Read_RecordItemInfo(pugi::xml_node XmlRII, TRecordItemInfo& App_RII);
  bool Read_ProcessData(pugi::xml_node XmlPD, TProcessData& App_PD);
  // A standard-event reference sets Shared to the standard event it names.
  bool Read_Event(pugi::xml_node XmlEVE, TEventData& App_Event, bool& EventRef, TEventData*& Shared);

  bool Read_ProfileBody_DeviceIdentity(pugi::xml_node ProBody);
  bool Read_ProfileBody_DeviceFunction_Features(pugi::xml_node DevFun);
  bool Read_ProfileBody_DeviceFunction_DataTypeCollection(pugi::xml_node DevFun);
  bool Read_ProfileBody_DeviceFunction_VariableCollection(pugi::xml_node DevFun);
  bool Read_ProfileBody_DeviceFunction_ProcessDataCollection(pugi::xml_node DevFun);
  bool Read_ProfileBody_DeviceFunction_EventCollection(pugi::xml_node DevFun);
  bool Read_ProfileBody_DeviceFunction_UserInterface(pugi::xml_node DevFun, bool Menu_Decode);
  bool Read_ProfileBody_DeviceFunction_UserInterface_MenuCollection(pugi::xml_node UserInt);
  bool Read_Menu(pugi::xml_node XmlMC, TMenu& App_Menu);
  bool Read_ProfileBody_DeviceFunction_UserInterface_SpecialistRoleMenuSet(pugi::xml_node UserInt);
  bool Read_ProfileBody_DeviceFunction_UserInterface_SRMS_GetVar();
  void Read_ProfileBody_DeviceFunction_UserInterface_Variables_Default();

 private:
  bool Decode_Loaded(bool Simple_Decode, bool Menu_Decode);
  pugi::xml_node Device() const;

  std::string FIODD_FileName;
  std::string FDecode_Error;
  bool FDecoded = false;
  bool FWell_Formed = false;
  bool FStandardDef_Missing = false;
  std::string FStandardDef_Error;
};

// Text helpers shared by the IODD users, over the program's converters
// (common/UConverters.h): integers in the platform's syntax; decimals with "."
// or "," whatever the user's regional settings, finite and within the range
// of a 32-bit float.
namespace iodd {
std::string Trim(std::string_view s);
std::string Upper(std::string_view s);
bool Parse_Int(std::string_view s, int64_t& out);    // 64 bits
bool Parse_Int32(std::string_view s, int& out);      // within 32 bits
bool Parse_Float(std::string_view s, double& out);   // exponent allowed
}  // namespace iodd
