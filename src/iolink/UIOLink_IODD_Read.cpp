// The reader of device descriptions (IODD files): the XML of the file into
// the model, with the standard definitions merged (UIOLink_IODD_StdDef.cpp)
// and, on request, the role menus' values collected (UIOLink_IODD_Menus.cpp).
#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <limits>
#include <new>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "common/UConverters.h"
#include "iolink/UIOLink_IODD_Decode.h"
#include "iolink/UIOLink_IODD_Shared.h"

using namespace iodd_shared;

namespace {

// The namespace URI is compared with the values of xmlns: declarations in Xsi_Type.
const char* const kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";

// Attribute and child look-ups by exact name, first match. The library's own
// look-ups walk its node lists directly, without a call per attribute or child.
pugi::xml_attribute Find_Attr(pugi::xml_node n, const char* name) { return n.attribute(name); }

// Gives a null node when the child is absent. pugixml returns null nodes and empty attributes for
// look-ups on a null node, so chained look-ups on a missing element end up as "".
pugi::xml_node Find_Child(pugi::xml_node n, const char* name) { return n.child(name); }

// Hands the child `name` of `parent` to `read`; false when there is none.
template <class Read>
bool Read_Child(pugi::xml_node parent, const char* name, Read read) {
  // `read` runs only when the child exists; the result tells the caller whether that section was
  // present.
  pugi::xml_node n = Find_Child(parent, name);
  if (!n) return false;
  read(n);
  return true;
}

// Gives "" for a missing attribute or a null node.
std::string Attr(pugi::xml_node n, const char* name) { return Find_Attr(n, name).value(); }

// Only the exact lower-case text "true" counts: "True", "1" or a missing attribute all give false.
bool Attr_Bool(pugi::xml_node n, const char* name) { return std::strcmp(Find_Attr(n, name).value(), "true") == 0; }

// Gives def when the attribute is missing or its value is not an integer in the program's syntax.
int Attr_Int(pugi::xml_node n, const char* name, int def) {
  pugi::xml_attribute a = Find_Attr(n, name);
  if (!a) return def;
  int v = def;
  return iodd::Parse_Int32(a.value(), v) ? v : def;
}

// The 64-bit form of Attr_Int, used for value ranges whose limits may not fit in int.
int64_t Attr_Int64(pugi::xml_node n, const char* name, int64_t def) {
  pugi::xml_attribute a = Find_Attr(n, name);
  if (!a) return def;
  int64_t v = def;
  return iodd::Parse_Int(a.value(), v) ? v : def;
}

// The parsed double is narrowed back to float, and def is returned when the attribute is missing
// or does not parse.
float Attr_Float(pugi::xml_node n, const char* name, float def) {
  pugi::xml_attribute a = Find_Attr(n, name);
  if (!a) return def;
  double v = 0;
  if (!iodd::Parse_Float(a.value(), v)) return def;
  return static_cast<float>(v);
}

// The wanted attributes of one element, read in one pass over its attributes
// (first occurrence of each name); null for an absent one.
template <size_t N>
struct Attr_Set {
  // Each slot stays null until its name is found.
  const char* v[N] = {};
  Attr_Set(pugi::xml_node n, const char* const (&names)[N]) {
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
      const char* an = a.name();
      for (size_t i = 0; i < N; ++i)
        if (!v[i] && an[0] == names[i][0] && std::strcmp(an, names[i]) == 0) {
          v[i] = a.value();
          break;
        }
    }
  }
  // A missing attribute reads as "".
  const char* str(size_t i) const { return v[i] ? v[i] : ""; }
  bool is_true(size_t i) const { return v[i] && std::strcmp(v[i], "true") == 0; }
  // Gives def when the attribute is missing or does not parse.
  int to_int(size_t i, int def) const {
    int r = def;
    return v[i] && iodd::Parse_Int32(v[i], r) ? r : def;
  }
};

// The first child of each wanted name, in one pass over the children.
template <size_t N>
struct Child_Set {
  // A name that is not found keeps its default-constructed null node.
  pugi::xml_node c[N];
  Child_Set(pugi::xml_node n, const char* const (&names)[N]) {
    for (pugi::xml_node k = n.first_child(); k; k = k.next_sibling()) {
      const char* kn = k.name();
      for (size_t i = 0; i < N; ++i)
        if (!c[i] && kn[0] == names[i][0] && std::strcmp(kn, names[i]) == 0) {
          c[i] = k;
          break;
        }
    }
  }
};

// XML names and type names are ASCII: their letter case is folded without
// regard to the user's locale.
char Ascii_Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// True when the element name, trimmed, equals the upper-case word `word`
// without regard to letter case.
bool Name_Is(pugi::xml_node n, const char* word) {
  // Example: the name " datatypeRef" against "DATATYPE" matches eight letters, but then 'R' is
  // neither the end nor a blank, so the result is false.
  const char* p = n.name();
  while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
  const char* w = word;
  for (; *p && *w; ++p, ++w)
    if (Ascii_Upper(*p) != *w) return false;
  // Fails when the word is longer than the name.
  if (*w) return false;
  while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
  return *p == 0;
}

// Attribute textId of the child `child`.
std::string Child_TextId(pugi::xml_node n, const char* child) { return Attr(Find_Child(n, child), "textId"); }

// The xsi:type of an element, whatever prefix the file binds to the XML Schema
// instance namespace; trimmed and upper-cased, empty when missing. The first
// prefixed "type" attribute whose prefix is bound to that namespace counts;
// a prefix is bound by its nearest declaration (the element's own first, then
// its ancestors'), and a file that never declares a prefix takes the customary
// "xsi". One pass over the element's attributes and one over its ancestors',
// whatever the number of prefixed attributes.
std::string Xsi_Type(pugi::xml_node n) {
  // Collects every prefixed "type" attribute. The declaration xmlns:type is skipped, because it
  // binds a prefix named "type" and is not a type attribute.
  std::vector<std::pair<std::string_view, pugi::xml_attribute>> typed;
  for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
    const char* name = a.name();
    const char* colon = std::strchr(name, ':');
    if (!colon || std::strcmp(colon + 1, "type") != 0) continue;
    std::string_view prefix(name, static_cast<size_t>(colon - name));
    if (prefix == "xmlns") continue;
    typed.emplace_back(prefix, a);
  }
  if (typed.empty()) return std::string();
  // Binding of each of these prefixes: -1 undeclared, 1 the XML Schema
  // instance namespace, 0 another one.
  std::unordered_map<std::string_view, int> bound;
  bound.reserve(typed.size());
  for (const auto& t : typed) bound.emplace(t.first, -1);
  // `open` counts the prefixes whose binding is still unknown. The walk stops once every prefix is
  // resolved, or at the first node that is not an element.
  size_t open = bound.size();
  for (pugi::xml_node p = n; p && p.type() == pugi::node_element && open > 0; p = p.parent()) {
    for (pugi::xml_attribute a = p.first_attribute(); a && open > 0; a = a.next_attribute()) {
      const char* name = a.name();
      if (std::strncmp(name, "xmlns:", 6) != 0) continue;
      auto it = bound.find(std::string_view(name + 6));
      // A prefix that is already resolved is skipped, so its nearest declaration decides: the
      // element's own first, then its ancestors outward.
      if (it == bound.end() || it->second >= 0) continue;
      it->second = std::strcmp(a.value(), kXsiNamespace) == 0 ? 1 : 0;
      --open;
    }
  }
  for (const auto& t : typed) {
    // Every prefix was inserted at the line above with -1, so operator[] never adds a new key
    // here.
    const int b = bound[t.first];
    // Example: x:type="RecordT" with x bound to the schema-instance namespace gives "RECORDT".
    // xsi:type with no xmlns:xsi declared anywhere is also accepted. A prefix bound to some other
    // namespace is skipped.
    if (b == 1 || (b < 0 && t.first == "xsi")) {
      std::string v = Trim(t.second.value());
      for (char& c : v) c = Ascii_Upper(c);
      return v;
    }
  }
  return std::string();
}

// Expects the upper-cased form that Xsi_Type returns; "BooleanT" as written in a file would not
// match.
bool Is_Simple_Type_Name(const std::string& t) {
  return t == "BOOLEANT" || t == "UINTEGERT" || t == "INTEGERT" || t == "FLOAT32T" || t == "STRINGT" ||
         t == "OCTETSTRINGT" || t == "TIMET" || t == "TIMESPANT";
}

}  // namespace

// ===========================================================================
// Decoding

pugi::xml_node TIODD::Device() const {
  // Gives a null node unless the root element is IODevice. The children of a null node are null
  // too, so every section reader then finds its section missing.
  pugi::xml_node root = Xml1.document_element();
  return std::strcmp(root.name(), "IODevice") == 0 ? root : pugi::xml_node();
}

namespace {

// After a parse: false with the reason in `error` (the document emptied) when
// it did not parse or is not strictly well-formed.
bool Parsed(const pugi::xml_parse_result& r, pugi::xml_document& doc, std::string& error) {
  // `why` receives the strict check's reason.
  std::string why;
  if (!r) {
    error = r.status == pugi::status_out_of_memory
                ? plat::Out_Of_Memory_Reason()
                : std::string("not well-formed XML: ") + r.description() + " at offset " + std::to_string(r.offset);
  } else if (!plat::Xml_Check_Strict(doc, &why)) {
    error = "not well-formed XML: " + why;
  } else {
    return true;
  }
  // The document is emptied on failure, so a rejected file leaves no nodes for later readers.
  doc.reset();
  return false;
}

}  // namespace

// Decoding is allowed once per object; a second call fails with "already decoded".
bool TIODD::Decode_IODD(const std::string& IODD_FileName, bool Simple_Decode, bool Menu_Decode) {
  FDecode_Error.clear();
  if (FDecoded) {
    FDecode_Error = "already decoded";
    return false;
  }
  std::error_code ec;
  // The error_code overload does not throw, so a missing path, a directory or an unreadable path
  // all end in "file not found".
  if (!std::filesystem::is_regular_file(IODD_FileName, ec)) {
    FDecode_Error = "file not found";
    return false;
  }
  // The flag is set before parsing, so a decode that fails after this point still blocks any
  // further attempt.
  FDecoded = true;
  FIODD_FileName = IODD_FileName;
  try {
    pugi::xml_parse_result r;
    // Xml_Parse_File writes its own reason into FDecode_Error when it fails.
    if (!plat::Xml_Parse_File(Xml1, IODD_FileName, kIoddParse, r, &FDecode_Error)) return false;
    if (!Parsed(r, Xml1, FDecode_Error)) return false;
    FWell_Formed = true;
    return Decode_Loaded(Simple_Decode, Menu_Decode);
  } catch (const std::bad_alloc&) {
    FDecode_Error = plat::Out_Of_Memory_Reason();
  } catch (...) {
    FDecode_Error = "unexpected error";
  }
  return false;
}

// Works like Decode_IODD on text held in memory. No file is checked, and IODD_FileName is only
// recorded.
bool TIODD::Decode_IODD_Text(const std::string& text, const std::string& IODD_FileName, bool Simple_Decode,
                             bool Menu_Decode) {
  FDecode_Error.clear();
  if (FDecoded) {
    FDecode_Error = "already decoded";
    return false;
  }
  FDecoded = true;
  FIODD_FileName = IODD_FileName;
  try {
    if (!Parsed(Xml1.load_buffer(text.data(), text.size(), kIoddParse), Xml1, FDecode_Error)) return false;
    FWell_Formed = true;
    return Decode_Loaded(Simple_Decode, Menu_Decode);
  } catch (const std::bad_alloc&) {
    FDecode_Error = plat::Out_Of_Memory_Reason();
  } catch (...) {
    FDecode_Error = "unexpected error";
  }
  return false;
}

bool TIODD::Decode_Loaded(bool Simple_Decode, bool Menu_Decode) {
  // A simple decode skips the document info, profile header, standard definitions and
  // communication profile, and reads only the device identity of the profile body.
  if (!Simple_Decode) {
    if (!Read_DocumentInfo()) {
      FDecode_Error = "no IODevice/DocumentInfo";
      return false;
    }
    Read_ProfileHeader();
    // The standard definitions are read before the profile body, because its StdVariableRef and
    // StdEventRef elements are resolved against SD_VariableCollection, SD_DataTypeCollection and
    // SD_EventCollection.
    Read_StandardDef();
  }
  if (!Read_ProfileBody(Simple_Decode, Menu_Decode)) {
    FDecode_Error = "no IODevice/ProfileBody";
    return false;
  }
  // A missing text collection is not an error; look-ups then return the ids themselves.
  Read_ExternalTextCollection();
  if (!Simple_Decode) Read_CommNetworkProfile();
  // Build the type look-up indexes now, so that readers of the finished
  // model only read.
  SD_DataTypeCollection.GetDTIndex(std::string());
  ProfileBody.DeviceFunction.DataTypeCollection.GetDTIndex(std::string());
  return true;
}

// Returns false when DocumentInfo is absent, which Decode_Loaded treats as a failed decode.
bool TIODD::Read_DocumentInfo() {
  pugi::xml_node di = Device().child("DocumentInfo");
  if (!di) return false;
  DocumentInfo.Version = Attr(di, "version");
  DocumentInfo.ReleaseDate = Attr(di, "releaseDate");
  DocumentInfo.Copyright = Attr(di, "copyright");
  return true;
}

bool TIODD::Read_ProfileHeader() {
  pugi::xml_node ph = Device().child("ProfileHeader");
  if (!ph) return false;
  TProfileHeader& h = ProfileHeader;
  if (pugi::xml_node n = Find_Child(ph, "ProfileIdentification")) h.ProfileIdentification = n.child_value();
  // Only the exact text "1.1" gives prPR11; any other text gives prPR10.
  if (pugi::xml_node n = Find_Child(ph, "ProfileRevision"))
    h.ProfileRevision = std::strcmp(n.child_value(), "1.1") == 0 ? prPR11 : prPR10;
  if (pugi::xml_node n = Find_Child(ph, "ProfileName")) h.ProfileName = n.child_value();
  if (pugi::xml_node n = Find_Child(ph, "ProfileSource")) h.ProfileSource = n.child_value();
  if (pugi::xml_node n = Find_Child(ph, "ProfileClassID")) h.ProfileClassID = n.child_value();
  if (pugi::xml_node iso = Find_Child(ph, "ISO15745Reference")) {
    if (pugi::xml_node n = Find_Child(iso, "ISO15745Part")) h.ISO15745Part = n.child_value();
    if (pugi::xml_node n = Find_Child(iso, "ISO15745Edition")) h.ISO15745Edition = n.child_value();
    if (pugi::xml_node n = Find_Child(iso, "ProfileTechnology")) h.ProfileTechnology = n.child_value();
  }
  return true;
}

// ---------------------------------------------------------------------------
// Collections shared with the standard definitions

namespace iodd_shared {

void Read_Texts(pugi::xml_node etc, TExtTextCol& col, bool only_text_elements) {
  pugi::xml_node pl = Find_Child(etc, "PrimaryLanguage");
  // The language code is set even when PrimaryLanguage is missing, to "" in that case, but the
  // collection's texts are kept.
  col.Lang_Code_Primary = Attr(pl, "xml:lang");
  if (!pl) return;
  // The collection is emptied first, so a second read replaces the texts instead of appending to
  // them.
  col.Erase_All();
  size_t n = 0;
  // All child nodes are counted; this is an upper bound on the entries that will be kept.
  for (pugi::xml_node c = pl.first_child(); c; c = c.next_sibling()) ++n;
  col.List_Ids.reserve(n);
  col.PriLang_Values.reserve(n);
  For_Elements(pl, [&](pugi::xml_node t) {
    // With only_text_elements set, elements not named "Text" are skipped.
    if (only_text_elements && std::strcmp(t.name(), "Text") != 0) return;
    col.List_Ids.emplace_back(Find_Attr(t, "id").value());
    col.PriLang_Values.emplace_back(Find_Attr(t, "value").value());
  });
  // The hash table is built once, after all texts are added, instead of after each Add.
  col.Index_Ids();
}

// The variables below `parent`: references to standard variables apart from the file's own.
void Read_Variables(TIODD& iodd, pugi::xml_node parent, TVariableCollection& col) {
  For_Elements(parent, [&](pugi::xml_node n) {
    auto v = std::make_unique<TVariable>();
    bool ref = false;
    // Elements that Read_Variable rejects are dropped. `ref` chooses between the list of standard
    // references and the list of the device's own variables.
    if (!iodd.Read_Variable(n, *v, ref)) return;
    (ref ? col.StdVar_List : col.Var_List).push_back(std::move(v));
  });
}

}  // namespace iodd_shared

// Returns false when there is no text collection, and ExtTextCol is then left as it was.
bool TIODD::Read_ExternalTextCollection() {
  pugi::xml_node etc = Device().child("ExternalTextCollection");
  if (!etc) return false;
  Read_Texts(etc, ExtTextCol, false);
  return true;
}

bool TIODD::Read_ProfileBody(bool Simple_Decode, bool Menu_Decode) {
  pugi::xml_node pb = Device().child("ProfileBody");
  if (!pb) return false;
  Read_ProfileBody_DeviceIdentity(pb);
  // A simple decode stops after the identity and still counts as success.
  if (Simple_Decode) return true;
  pugi::xml_node df = Find_Child(pb, "DeviceFunction");
  // A profile body without DeviceFunction is accepted, with all of its collections left empty.
  if (!df) return true;
  Read_ProfileBody_DeviceFunction_Features(df);
  Read_ProfileBody_DeviceFunction_DataTypeCollection(df);
  Read_ProfileBody_DeviceFunction_VariableCollection(df);
  Read_ProfileBody_DeviceFunction_ProcessDataCollection(df);
  Read_ProfileBody_DeviceFunction_EventCollection(df);
  Read_ProfileBody_DeviceFunction_UserInterface(df, Menu_Decode);
  return true;
}

bool TIODD::Read_ProfileBody_DeviceIdentity(pugi::xml_node ProBody) {
  pugi::xml_node di = Find_Child(ProBody, "DeviceIdentity");
  if (!di) return false;
  TDeviceIdentity& d = ProfileBody.DeviceIdentity;
  // Missing attributes and missing text children read as "".
  d.VendorId = Attr(di, "vendorId");
  d.VendorName = Attr(di, "vendorName");
  d.DeviceId = Attr(di, "deviceId");
  d.VendorText = Child_TextId(di, "VendorText");
  d.VendorUrl = Child_TextId(di, "VendorUrl");
  d.DeviceName = Child_TextId(di, "DeviceName");
  d.DeviceFamily = Child_TextId(di, "DeviceFamily");
  d.VendorLogo = Attr(Find_Child(di, "VendorLogo"), "name");
  For_Elements(Find_Child(di, "DeviceVariantCollection"), [&](pugi::xml_node n) {
    // Children other than DeviceVariant are skipped.
    if (std::strcmp(n.name(), "DeviceVariant") != 0) return;
    auto v = std::make_unique<TDeviceVariant>();
    v->ProductId = Attr(n, "productId");
    v->DeviceSymbol = Attr(n, "deviceSymbol");
    v->DeviceIcon = Attr(n, "deviceIcon");
    v->Name = Child_TextId(n, "Name");
    v->Description = Child_TextId(n, "Description");
    d.DeviceVariant_List.push_back(std::move(v));
  });
  return true;
}

bool TIODD::Read_ProfileBody_DeviceFunction_Features(pugi::xml_node DevFun) {
  pugi::xml_node f = Find_Child(DevFun, "Features");
  if (!f) return false;
  TFeatures& F = ProfileBody.DeviceFunction.Features;
  // Each flag is true only for the exact text "true".
  F.BlockParameter = Attr_Bool(f, "blockParameter");
  F.DataStorage = Attr_Bool(f, "dataStorage");
  // When SupportedAccessLocks is absent, the four lock flags keep their previous values.
  if (pugi::xml_node s = Find_Child(f, "SupportedAccessLocks")) {
    F.SAL_LocalUserInterface = Attr_Bool(s, "localUserInterface");
    F.SAL_DataStorage = Attr_Bool(s, "dataStorage");
    F.SAL_Parameter = Attr_Bool(s, "parameter");
    F.SAL_LocalParameterization = Attr_Bool(s, "localParameterization");
  }
  return true;
}

bool TIODD::Read_ProfileBody_DeviceFunction_DataTypeCollection(pugi::xml_node DevFun) {
  // Returns false when the collection element is absent; the list is then left as it was.
  return Read_Child(DevFun, "DatatypeCollection", [&](pugi::xml_node dc) {
    Read_Each(dc, ProfileBody.DeviceFunction.DataTypeCollection.ListDataType,
              [&](pugi::xml_node n, TDataType& dt) { return Read_DataType(n, dt); });
  });
}

bool TIODD::Read_ProfileBody_DeviceFunction_VariableCollection(pugi::xml_node DevFun) {
  return Read_Child(DevFun, "VariableCollection", [&](pugi::xml_node vc) {
    Read_Variables(*this, vc, ProfileBody.DeviceFunction.VariableCollection);
  });
}

bool TIODD::Read_ProfileBody_DeviceFunction_ProcessDataCollection(pugi::xml_node DevFun) {
  return Read_Child(DevFun, "ProcessDataCollection", [&](pugi::xml_node pc) {
    Read_Each(pc, ProfileBody.DeviceFunction.ProcessDataCollection.ProcessData_List,
              [&](pugi::xml_node n, TProcessData& pd) { return Read_ProcessData(n, pd); });
  });
}

bool TIODD::Read_ProfileBody_DeviceFunction_EventCollection(pugi::xml_node DevFun) {
  return Read_Child(DevFun, "EventCollection", [&](pugi::xml_node ec) {
    TEventCollection& col = ProfileBody.DeviceFunction.EventCollection;
    For_Elements(ec, [&](pugi::xml_node n) {
      auto e = std::make_unique<TEventData>();
      bool ref = false;
      TEventData* shared = nullptr;
      // Events that Read_Event rejects are dropped.
      if (!Read_Event(n, *e, ref, shared)) return;
      // A standard reference keeps a pointer into SD_EventCollection, which owns that event; the
      // device's own events are owned by Event_List.
      if (ref)
        col.StdEventRef_List.push_back(shared);
      else
        col.Event_List.push_back(std::move(e));
    });
  });
}

bool TIODD::Read_DataType(pugi::xml_node XmlDT, TDataType& App_DT) {
  // A DatatypeRef fills only the reference fields and still returns false; any other element name
  // returns false and leaves App_DT untouched. Read_Variable ignores this result, so it keeps the
  // reference.
  if (!Name_Is(XmlDT, "DATATYPE")) {
    if (Name_Is(XmlDT, "DATATYPEREF")) {
      App_DT.IsDataTypeRef = true;
      App_DT.Ref_DataTypeId = Attr(XmlDT, "datatypeId");
    }
    return false;
  }
  // The reference fields are cleared, so an object that held a reference before drops it when a
  // full datatype is read into it.
  App_DT.IsDataTypeRef = false;
  App_DT.Ref_DataTypeId.clear();
  const std::string t = Xsi_Type(XmlDT);
  // A simple type replaces any complex part the object held before.
  if (Is_Simple_Type_Name(t)) {
    App_DT.IsSimpleDataType = true;
    App_DT.ComplexDataType.reset();
    App_DT.SimpleDataType = std::make_unique<TSimpleDataType>();
    Decode_SimpleDataType(XmlDT, t, *App_DT.SimpleDataType);
    return true;
  }
  // Any other xsi:type, a missing one included, becomes a complex type. Only ARRAYT and RECORDT
  // set its kind below; other names keep the kind it already had.
  App_DT.IsSimpleDataType = false;
  App_DT.SimpleDataType.reset();
  App_DT.ComplexDataType = std::make_unique<TComplexDataType>();
  TComplexDataType& c = *App_DT.ComplexDataType;
  c.Id = Attr(XmlDT, "id");
  // When the attribute is absent it is stored as not present with the value true; Get_SubIndAccSup
  // needs both flags and reports "False".
  if (pugi::xml_attribute a = Find_Attr(XmlDT, "subindexAccessSupported")) {
    c.SubIndexAccessSupPresent = true;
    c.SubIndexAccessSup = std::strcmp(a.value(), "true") == 0;
  } else {
    c.SubIndexAccessSupPresent = false;
    c.SubIndexAccessSup = true;
  }
  if (t == "ARRAYT") {
    c.ActualComplexDataType = acdtArrayT;
    // Count is clamped to the range from 0 to IODD_Max_Array_Count; a missing or unparsable count
    // gives 0.
    c.Count = std::clamp(Attr_Int(XmlDT, "count", 0), 0, IODD_Max_Array_Count);
    // An element with no children keeps its old element list.
    if (XmlDT.first_child()) {
      c.Arr_Element.clear();
      // Only a SimpleDatatype child with a simple xsi:type gives the array its element type;
      // otherwise Arr_Element stays empty.
      pugi::xml_node sd = Find_Child(XmlDT, "SimpleDatatype");
      if (sd) {
        const std::string st = Xsi_Type(sd);
        if (Is_Simple_Type_Name(st)) {
          auto e = std::make_unique<TSimpleDataType>();
          Decode_SimpleDataType(sd, st, *e);
          c.Arr_Element.push_back(std::move(e));
        }
      }
    }
  } else if (t == "RECORDT") {
    c.ActualComplexDataType = acdtRecordT;
    c.BitLength = Attr_Int(XmlDT, "bitLength", 0);
    if (XmlDT.first_child()) {
      c.Arr_RecItem.clear();
      size_t n = 0;
      for (pugi::xml_node k = XmlDT.first_child(); k; k = k.next_sibling()) ++n;
      c.Arr_RecItem.reserve(n);
      For_Elements(XmlDT, [&](pugi::xml_node ri) {
        auto item = std::make_unique<TRecordItem>();
        static constexpr const char* kAttrs[] = {"subindex", "bitOffset"};
        const Attr_Set at(ri, kAttrs);
        // A missing subindex defaults to 1, and a missing bitOffset to 0.
        item->SubIndex = at.to_int(0, 1);
        item->BitOffset = at.to_int(1, 0);
        static constexpr const char* kChildren[] = {"SimpleDatatype", "DatatypeRef", "Name", "Description"};
        const Child_Set ch(ri, kChildren);
        bool keep = false;
        pugi::xml_node sd = ch.c[0];
        const std::string st = sd ? Xsi_Type(sd) : std::string();
        // An item is kept when its SimpleDatatype has a simple type, or when it has no
        // SimpleDatatype but has a DatatypeRef, which is stored by id as a reference. A
        // SimpleDatatype of any other type drops the item, even if a DatatypeRef is also present.
        if (sd && Is_Simple_Type_Name(st)) {
          item->SimpleTD = std::make_unique<TSimpleDataType>();
          Decode_SimpleDataType(sd, st, *item->SimpleTD);
          keep = true;
        } else if (!sd) {
          if (pugi::xml_node ref = ch.c[1]) {
            item->SimpleTD = std::make_unique<TSimpleDataType>();
            item->SimpleTD->IsSimpleDataRef = true;
            item->SimpleTD->DataTypeId = Attr(ref, "datatypeId");
            keep = true;
          }
        }
        // A missing Name child gives "" here, while Description is left untouched when its child
        // is absent.
        item->Name = Attr(ch.c[2], "textId");
        if (pugi::xml_node d = ch.c[3]) item->Description = Attr(d, "textId");
        if (keep) c.Arr_RecItem.push_back(std::move(item));
      });
    }
  }
  return true;
}

void TIODD::Decode_SimpleDataType(pugi::xml_node main_xml, const std::string& DataType, TSimpleDataType& app_SDT) {
  static constexpr const char* kAttrs[] = {"id", "bitLength", "fixedLength", "encoding"};
  const Attr_Set at(main_xml, kAttrs);
  app_SDT.Id = at.str(0);
  // An unrecognised name leaves ActualSimpleDataType as it was; the callers pass only names that
  // Is_Simple_Type_Name accepts.
  if (DataType == "BOOLEANT") {
    app_SDT.ActualSimpleDataType = asdtBooleanT;
  } else if (DataType == "UINTEGERT") {
    app_SDT.ActualSimpleDataType = asdtUIntegerT;
    app_SDT.BitLength = at.to_int(1, 0);
  } else if (DataType == "INTEGERT") {
    app_SDT.ActualSimpleDataType = asdtIntegerT;
    app_SDT.BitLength = at.to_int(1, 0);
  } else if (DataType == "FLOAT32T") {
    app_SDT.ActualSimpleDataType = asdtFloat32T;
  } else if (DataType == "STRINGT") {
    app_SDT.ActualSimpleDataType = asdtStringT;
    // fixedLength counts bytes, so it is multiplied by 8 in 64 bits and clamped to int. For
    // example, 32 gives 256 bits, and 300000000 gives 2400000000, which is clamped to 2147483647.
    app_SDT.FixedLength = static_cast<int>(std::clamp<int64_t>(int64_t{at.to_int(2, 0)} * 8,
                                                                std::numeric_limits<int>::min(),
                                                                std::numeric_limits<int>::max()));
    app_SDT.Encodig = at.str(3);
  } else if (DataType == "OCTETSTRINGT") {
    app_SDT.ActualSimpleDataType = asdtOctetStringT;
    app_SDT.FixedLength = static_cast<int>(std::clamp<int64_t>(int64_t{at.to_int(2, 0)} * 8,
                                                                std::numeric_limits<int>::min(),
                                                                std::numeric_limits<int>::max()));
  } else if (DataType == "TIMET") {
    app_SDT.ActualSimpleDataType = asdtTimeT;
  } else if (DataType == "TIMESPANT") {
    app_SDT.ActualSimpleDataType = asdtTimeSpanT;
  }
  // The old list is cleared, so decoding again replaces the ranges instead of adding to them.
  app_SDT.SingleValueRange.clear();
  // Only these four kinds take value lists; strings, octet strings and times ignore SingleValue
  // and ValueRange children.
  switch (app_SDT.ActualSimpleDataType) {
    case asdtBooleanT:
    case asdtUIntegerT:
    case asdtIntegerT:
    case asdtFloat32T: {
      size_t n = 0;
      for (pugi::xml_node k = main_xml.first_child(); k; k = k.next_sibling()) ++n;
      app_SDT.SingleValueRange.reserve(n);
      For_Elements(main_xml, [&](pugi::xml_node k) { Read_SingleValueRange(k, app_SDT); });
      break;
    }
    default: break;
  }
}

void TIODD::Read_SingleValueRange(pugi::xml_node XmlSVR, TSimpleDataType& app_SDT) {
  const bool single = Name_Is(XmlSVR, "SINGLEVALUE");
  // Children with any other name are ignored.
  if (!single && !Name_Is(XmlSVR, "VALUERANGE")) return;
  std::string name = Child_TextId(XmlSVR, "Name");
  const auto t = app_SDT.ActualSimpleDataType;
  if (single) {
    // BooleanT takes single values only; a ValueRange on a BooleanT falls through both branches
    // and is dropped.
    if (t == asdtBooleanT) {
      TBooleanValueT v;
      v.Value = Attr_Bool(XmlSVR, "value");
      v.Name = std::move(name);
      app_SDT.SingleValueRange.emplace_back(std::move(v));
    } else if (t == asdtUIntegerT || t == asdtIntegerT) {
      TIntegerValueRangeT v;
      v.ValueType = true;
      // The value is read in 64 bits so that wide UIntegerT values fit; a missing value gives 0.
      v.Value = Attr_Int64(XmlSVR, "value", 0);
      v.Name = std::move(name);
      app_SDT.SingleValueRange.emplace_back(std::move(v));
    } else if (t == asdtFloat32T) {
      TFloat32ValueRangeT v;
      v.ValueType = true;
      v.Value = Attr_Float(XmlSVR, "value", 0);
      v.Name = std::move(name);
      app_SDT.SingleValueRange.emplace_back(std::move(v));
    }
  } else {
    if (t == asdtUIntegerT || t == asdtIntegerT) {
      TIntegerValueRangeT v;
      v.ValueType = false;
      v.LowerValue = Attr_Int64(XmlSVR, "lowerValue", 0);
      v.UpperValue = Attr_Int64(XmlSVR, "upperValue", 0);
      v.Name = std::move(name);
      app_SDT.SingleValueRange.emplace_back(std::move(v));
    } else if (t == asdtFloat32T) {
      TFloat32ValueRangeT v;
      v.ValueType = false;
      v.LowerValue = Attr_Float(XmlSVR, "lowerValue", 0);
      v.UpperValue = Attr_Float(XmlSVR, "upperValue", 0);
      v.Name = std::move(name);
      app_SDT.SingleValueRange.emplace_back(std::move(v));
    }
  }
}

bool TIODD::Read_Variable(pugi::xml_node XmlVar, TVariable& App_Var, bool& VarRef) {
  if (Name_Is(XmlVar, "VARIABLE")) {
    App_Var.VarType = vtVariable;
    VarRef = false;
    static constexpr const char* kAttrs[] = {"id",           "accessRights", "dynamic",     "modifiesOtherVariables",
                                             "excludedFromDataStorage", "index", "defaultValue"};
    const Attr_Set at(XmlVar, kAttrs);
    App_Var.Id = at.str(0);
    const char* ar = at.str(1);
    // The match is exact and case-sensitive: "rw" gives arRW, "ro" gives arRO, and anything else,
    // including a missing attribute, gives arWO.
    App_Var.AccessRights = std::strcmp(ar, "rw") == 0 ? arRW : std::strcmp(ar, "ro") == 0 ? arRO : arWO;
    App_Var.Dynamic_V = at.is_true(2);
    App_Var.ModifiesOtherVariables = at.is_true(3);
    App_Var.ExcludedFromDataStorage = at.is_true(4);
    // A missing or unparsable index gives 1.
    App_Var.Index = at.to_int(5, 1);
    App_Var.DefaultValue = at.str(6);
    static constexpr const char* kChildren[] = {"Name", "Description", "Datatype", "DatatypeRef"};
    const Child_Set ch(XmlVar, kChildren);
    App_Var.Name = Attr(ch.c[0], "textId");
    App_Var.Description = Attr(ch.c[1], "textId");
    if (ch.c[2]) {
      App_Var.DataType = std::make_unique<TDataType>();
      Read_DataType(ch.c[2], *App_Var.DataType);
    }
    // When both Datatype and DatatypeRef are present, the DatatypeRef read replaces the object
    // made from Datatype.
    if (ch.c[3]) {
      App_Var.DataType = std::make_unique<TDataType>();
      Read_DataType(ch.c[3], *App_Var.DataType);
    }
    For_Elements(XmlVar, [&](pugi::xml_node n) {
      if (std::strcmp(n.name(), "RecordItemInfo") != 0) return;
      auto rii = std::make_unique<TRecordItemInfo>();
      // Read_RecordItemInfo checks the element name again and may reject it; only accepted items
      // are stored.
      if (Read_RecordItemInfo(n, *rii)) App_Var.RecordItemInfoList.push_back(std::move(rii));
    });
    return true;
  }
  if (Name_Is(XmlVar, "STDVARIABLEREF")) {
    App_Var.VarType = vtStdVarRef;
    VarRef = true;
    App_Var.Id = Attr(XmlVar, "id");
    App_Var.DefaultValue = Attr(XmlVar, "defaultValue");
    App_Var.FixedLengthRestriction = Attr_Int(XmlVar, "fixedLengthRestriction", 0);
    App_Var.ExcludedFromDataStorage = Attr_Bool(XmlVar, "excludedFromDataStorage");
    // The standard type that value restrictions of this reference narrow.
    TSimpleDataType* std_type = nullptr;
    // The standard variable with this id is found, and its type is followed one reference step in
    // SD_DataTypeCollection. It is kept only when it is simple and not itself a reference.
    if (TVariable* sv = SD_VariableCollection.Get_Variables_IDs(App_Var.Id); sv && sv->DataType) {
      TDataType* dt = sv->DataType.get();
      if (dt->IsDataTypeRef) dt = SD_DataTypeCollection.Get_DataType(dt->Ref_DataTypeId);
      if (dt && dt->SimpleDataType && !dt->SimpleDataType->IsSimpleDataRef) std_type = dt->SimpleDataType.get();
    }
    For_Elements(XmlVar, [&](pugi::xml_node n) {
      const char* nm = n.name();
      if (std::strcmp(nm, "StdRecordItemRef") == 0) {
        auto r = std::make_unique<TStdRecordItemInfo>();
        // A missing subindex gives 0.
        r->Subindex = Attr_Int(n, "subindex", 0);
        if (pugi::xml_attribute a = Find_Attr(n, "defaultValue")) r->DefaultValue = a.value();
        App_Var.StdRecordItemRefList.push_back(std::move(r));
      } else if (std::strcmp(nm, "SingleValue") == 0 || std::strcmp(nm, "ValueRange") == 0) {
        // Restrictions are appended to the standard definitions' own type object, so they show in
        // SingleValueRange for everything that resolves to it. When no such type exists, they are
        // dropped.
        if (std_type) Read_SingleValueRange(n, *std_type);
      }
    });
    return true;
  }
  // Any other element is rejected, and the caller drops it.
  return false;
}

bool TIODD::Read_RecordItemInfo(pugi::xml_node XmlRII, TRecordItemInfo& App_RII) {
  if (!Name_Is(XmlRII, "RECORDITEMINFO")) return false;
  App_RII.Subindex = Attr_Int(XmlRII, "subindex", 0);
  App_RII.DefaultValue = Attr(XmlRII, "defaultValue");
  App_RII.ModifiesOtherVariables = Attr_Bool(XmlRII, "modifiesOtherVariables");
  App_RII.ExcludedFromDataStorage = Attr_Bool(XmlRII, "excludedFromDataStorage");
  return true;
}

bool TIODD::Read_ProcessData(pugi::xml_node XmlPD, TProcessData& App_PD) {
  App_PD.Id = Attr(XmlPD, "id");
  if (pugi::xml_node c = Find_Child(XmlPD, "Condition")) {
    App_PD.Condition = std::make_unique<TCondition>();
    App_PD.Condition->VariableId = Attr(c, "variableId");
    App_PD.Condition->SubIndex = Attr(c, "subindex");
    // The condition value is kept as an integer, 0 when missing, unlike the menu conditions, which
    // keep their text.
    App_PD.Condition->Value = Attr_Int(c, "value", 0);
  }
  auto read_io = [&](pugi::xml_node n) {
    auto io = std::make_unique<TProcessDataInOut>();
    io->Id = Attr(n, "id");
    io->BitLength = Attr_Int(n, "bitLength", 0);
    io->Name = Child_TextId(n, "Name");
    // A DatatypeRef is read after Datatype, so when both are present its fields overwrite those
    // already set.
    if (pugi::xml_node d = Find_Child(n, "Datatype")) Read_DataType(d, *io->DataType);
    if (pugi::xml_node d = Find_Child(n, "DatatypeRef")) Read_DataType(d, *io->DataType);
    return io;
  };
  // When ProcessDataIn or ProcessDataOut is absent, that member keeps its previous value.
  if (pugi::xml_node n = Find_Child(XmlPD, "ProcessDataIn")) App_PD.ProcessDataIn = read_io(n);
  if (pugi::xml_node n = Find_Child(XmlPD, "ProcessDataOut")) App_PD.ProcessDataOut = read_io(n);
  return true;
}

bool TIODD::Read_Event(pugi::xml_node XmlEVE, TEventData& App_Event, bool& EventRef, TEventData*& Shared) {
  EventRef = false;
  Shared = nullptr;
  if (Name_Is(XmlEVE, "EVENT")) {
    // The default of -1 means a missing, unparsable or negative code rejects the event.
    App_Event.Code = Attr_Int(XmlEVE, "code", -1);
    if (App_Event.Code < 0) return false;
    App_Event.EventType = Attr(XmlEVE, "type");
    App_Event.Name = Child_TextId(XmlEVE, "Name");
    App_Event.Description = Child_TextId(XmlEVE, "Description");
    return true;
  }
  if (Name_Is(XmlEVE, "STDEVENTREF")) {
    EventRef = true;
    App_Event.Code = Attr_Int(XmlEVE, "code", -1);
    if (App_Event.Code < 0) return false;
    // The reference succeeds only when the standard definitions hold an event with this code;
    // otherwise the caller drops it.
    Shared = Get_Event_SD(App_Event.Code);
    return Shared != nullptr;
  }
  return false;
}

void TIODD::Read_CommNetworkProfile() {
  // child() on a null node gives a null node, so a missing level anywhere in the path ends the
  // read here.
  pugi::xml_node pl = Device().child("CommNetworkProfile").child("TransportLayers").child("PhysicalLayer");
  if (!pl) return;
  if (pugi::xml_attribute a = Find_Attr(pl, "bitrate")) PhysicalLayer.BitRate = a.value();
  // baudrate is read after bitrate, so it wins when both are present.
  if (pugi::xml_attribute a = Find_Attr(pl, "baudrate")) PhysicalLayer.BitRate = a.value();
  if (pugi::xml_attribute a = Find_Attr(pl, "minCycleTime")) PhysicalLayer.MinCycleTime = a.value();
  if (pugi::xml_attribute a = Find_Attr(pl, "sioSupported")) {
    std::string s = Trim(a.value());
    // The text is trimmed and lower-cased before the compare, so " TRUE " counts as true.
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    PhysicalLayer.SIOSupported = s == "true";
  }
  if (pugi::xml_attribute a = Find_Attr(pl, "mSequenceCapability")) PhysicalLayer.MSequenceCapability = a.value();
}

// ===========================================================================
// User interface

bool TIODD::Read_ProfileBody_DeviceFunction_UserInterface(pugi::xml_node DevFun, bool Menu_Decode) {
  pugi::xml_node ui = Find_Child(DevFun, "UserInterface");
  // Without a UserInterface element, nothing about menus is read and false is returned.
  if (!ui) return false;
  Read_ProfileBody_DeviceFunction_UserInterface_MenuCollection(ui);
  // The role menu set and the menu values are read only when Menu_Decode is set; the set reader
  // creates MenuSRSet before the two calls that follow it.
  if (Menu_Decode) {
    Read_ProfileBody_DeviceFunction_UserInterface_SpecialistRoleMenuSet(ui);
    Read_ProfileBody_DeviceFunction_UserInterface_SRMS_GetVar();
    Read_ProfileBody_DeviceFunction_UserInterface_Variables_Default();
  }
  return true;
}

bool TIODD::Read_ProfileBody_DeviceFunction_UserInterface_MenuCollection(pugi::xml_node UserInt) {
  pugi::xml_node mc = Find_Child(UserInt, "MenuCollection");
  if (!mc) return false;
  auto& list = ProfileBody.DeviceFunction.UserInterface.MenuCollection.Menu_List;
  // Each node handed over is appended as a menu, even when Read_Menu finds nothing it recognises
  // in it.
  For_Elements(mc, [&](pugi::xml_node n) {
    auto m = std::make_unique<TMenu>();
    Read_Menu(n, *m);
    list.push_back(std::move(m));
  });
  return true;
}

namespace {
std::unique_ptr<TMenuButton> Read_Button(pugi::xml_node ref) {
  pugi::xml_node b = Find_Child(ref, "Button");
  // Gives null when there is no Button child.
  if (!b) return nullptr;
  auto btn = std::make_unique<TMenuButton>();
  btn->buttonValue = Attr(b, "buttonValue");
  btn->Description = Child_TextId(b, "Description");
  // The text is taken from the element named ActionStartedMessage.
  btn->ActionStartMessage = Child_TextId(b, "ActionStartedMessage");
  return btn;
}

// A menu's VariableRef or RecordItemRef: the same attributes (the record
// item adds its subindex) and button.
template <class Ref>
Ref Read_Menu_Ref(pugi::xml_node n) {
  static constexpr const char* kAttrs[] = {"variableId", "gradient", "offset", "unitCode",
                                           "accessRightRestriction", "displayFormat", "subindex"};
  const Attr_Set at(n, kAttrs);
  Ref r;
  r.VariableId = at.str(0);
  r.Gradient = at.str(1);
  r.Offset = at.str(2);
  r.UnitCode = at.str(3);
  r.AccessRightRestriction = at.str(4);
  r.DisplayFormat = at.str(5);
  // A subindex is stored only for record item references; on a VariableRef the attribute is
  // ignored.
  if constexpr (std::is_same_v<Ref, TMenuRecordItemRef>) r.SubIndex = at.str(6);
  r.Button = Read_Button(n);
  return r;
}
}  // namespace

bool TIODD::Read_Menu(pugi::xml_node XmlMC, TMenu& App_Menu) {
  App_Menu.Id = Attr(XmlMC, "id");
  size_t n = 0;
  for (pugi::xml_node c = XmlMC.first_child(); c; c = c.next_sibling()) ++n;
  App_Menu.MenuVariableRef_List.reserve(n);
  // Name sets the menu's text id. VariableRef, RecordItemRef and MenuRef entries share one list in
  // document order, and any other child is ignored.
  For_Elements(XmlMC, [&](pugi::xml_node n) {
    const char* nm = n.name();
    if (std::strcmp(nm, "Name") == 0) {
      App_Menu.Name = Attr(n, "textId");
    } else if (std::strcmp(nm, "VariableRef") == 0) {
      App_Menu.MenuVariableRef_List.emplace_back(Read_Menu_Ref<TMenuVariableRef>(n));
    } else if (std::strcmp(nm, "RecordItemRef") == 0) {
      App_Menu.MenuVariableRef_List.emplace_back(Read_Menu_Ref<TMenuRecordItemRef>(n));
    } else if (std::strcmp(nm, "MenuRef") == 0) {
      TMenuref r;
      r.MenuId = Attr(n, "menuId");
      // ConditionPresent is set only when a Condition child exists. The value is kept as text
      // here, unlike the integer in Read_ProcessData.
      if (pugi::xml_node c = Find_Child(n, "Condition")) {
        r.ConditionPresent = true;
        r.CondVarId = Attr(c, "variableId");
        r.CondSubInd = Attr(c, "subindex");
        r.CondValue = Attr(c, "value");
      }
      App_Menu.MenuVariableRef_List.emplace_back(std::move(r));
    }
  });
  return true;
}

bool TIODD::Read_ProfileBody_DeviceFunction_UserInterface_SpecialistRoleMenuSet(pugi::xml_node UserInt) {
  // A fresh set always replaces any earlier one. When SpecialistRoleMenuSet or one of its role
  // menus is absent, the matching ids stay empty.
  MenuSRSet = std::make_unique<TMenuSet>();
  if (pugi::xml_node s = Find_Child(UserInt, "SpecialistRoleMenuSet")) {
    MenuSRSet->Ident_MenuId = Attr(Find_Child(s, "IdentificationMenu"), "menuId");
    MenuSRSet->Param_MenuId = Attr(Find_Child(s, "ParameterMenu"), "menuId");
    MenuSRSet->Obser_MenuId = Attr(Find_Child(s, "ObservationMenu"), "menuId");
    MenuSRSet->Diagn_MenuId = Attr(Find_Child(s, "DiagnosisMenu"), "menuId");
  }
  return true;
}
