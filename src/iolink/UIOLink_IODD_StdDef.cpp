// The IO-Link standard definitions that device descriptions refer to: each
// file version read once (shared by the window thread and the live-data
// workers) and copied into every model, whose references then narrow it.
#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "iolink/UIOLink_IODD_Decode.h"
#include "iolink/UIOLink_IODD_Shared.h"

using namespace iodd_shared;

// ---------------------------------------------------------------------------
// Standard definitions: read once per file version, copied into each model

namespace {

std::unique_ptr<TSimpleDataType> Clone(const TSimpleDataType* s) {
  return s ? std::make_unique<TSimpleDataType>(*s) : nullptr;
}

std::unique_ptr<TComplexDataType> Clone(const TComplexDataType* c) {
  if (!c) return nullptr;
  auto r = std::make_unique<TComplexDataType>();
  r->ActualComplexDataType = c->ActualComplexDataType;
  r->Id = c->Id;
  r->SubIndexAccessSupPresent = c->SubIndexAccessSupPresent;
  r->SubIndexAccessSup = c->SubIndexAccessSup;
  r->Count = c->Count;
  r->BitLength = c->BitLength;
  r->Arr_Element.reserve(c->Arr_Element.size());
  for (const auto& e : c->Arr_Element) r->Arr_Element.push_back(Clone(e.get()));
  r->Arr_RecItem.reserve(c->Arr_RecItem.size());
  for (const auto& i : c->Arr_RecItem) {
    auto n = std::make_unique<TRecordItem>();
    n->SubIndex = i->SubIndex;
    n->BitOffset = i->BitOffset;
    n->AccessRightRestriction = i->AccessRightRestriction;
    n->AccessRightResPresent = i->AccessRightResPresent;
    n->Name = i->Name;
    n->Description = i->Description;
    n->SimpleTD = Clone(i->SimpleTD.get());
    r->Arr_RecItem.push_back(std::move(n));
  }
  return r;
}

std::unique_ptr<TDataType> Clone(const TDataType* d) {
  if (!d) return nullptr;
  auto r = std::make_unique<TDataType>();
  r->IsSimpleDataType = d->IsSimpleDataType;
  r->IsDataTypeRef = d->IsDataTypeRef;
  r->Ref_DataTypeId = d->Ref_DataTypeId;
  r->SimpleDataType = Clone(d->SimpleDataType.get());
  r->ComplexDataType = Clone(d->ComplexDataType.get());
  return r;
}

std::unique_ptr<TVariable> Clone(const TVariable& v) {
  auto r = std::make_unique<TVariable>();
  r->VarType = v.VarType;
  r->Id = v.Id;
  r->AccessRights = v.AccessRights;
  r->Dynamic_V = v.Dynamic_V;
  r->ModifiesOtherVariables = v.ModifiesOtherVariables;
  r->ExcludedFromDataStorage = v.ExcludedFromDataStorage;
  r->Index = v.Index;
  r->DefaultValue = v.DefaultValue;
  r->DataType = Clone(v.DataType.get());
  r->RecordItemInfoList.reserve(v.RecordItemInfoList.size());
  for (const auto& i : v.RecordItemInfoList) r->RecordItemInfoList.push_back(std::make_unique<TRecordItemInfo>(*i));
  r->Name = v.Name;
  r->Description = v.Description;
  r->FixedLengthRestriction = v.FixedLengthRestriction;
  r->StdRecordItemRefList.reserve(v.StdRecordItemRefList.size());
  for (const auto& i : v.StdRecordItemRefList)
    r->StdRecordItemRefList.push_back(std::make_unique<TStdRecordItemInfo>(*i));
  return r;
}

void Copy_Variables(const std::vector<std::unique_ptr<TVariable>>& from, std::vector<std::unique_ptr<TVariable>>& to) {
  to.clear();
  to.reserve(from.size());
  for (const auto& v : from) to.push_back(Clone(*v));
}

// Which version of a file was read: a rewritten, replaced or re-permitted
// file differs in one of these.
struct File_Stamp {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  int64_t mtime_ns = 0, ctime_ns = 0;
  bool operator==(const File_Stamp&) const = default;
};

bool Stamp_Of(const std::string& path, File_Stamp& out) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  out.dev = st.st_dev;
  out.ino = st.st_ino;
  out.size = st.st_size;
  out.mtime_ns = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  out.ctime_ns = static_cast<int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  return true;
}

// The standard definitions read from one file version, never changed once
// published: null when the file is damaged or has another root element.
using StdDef_Model = std::shared_ptr<const TIODD>;

struct StdDef_Entry {
  std::string path;
  File_Stamp stamp;
  StdDef_Model model;
  std::string reason;  // why `model` is null
};

// Shared by the window thread and the live-data workers.
std::mutex g_StdDef_Mutex;
std::vector<StdDef_Entry> g_StdDef_Cache;  // most recently used last
constexpr size_t kStdDef_Cache_Size = 8;

// Damaged, too large, not strictly well-formed or of another kind: counts as
// missing, with the reason in `why`.
StdDef_Model Read_StdDef_Model(const std::string& path, unsigned parse_options, std::string& why) {
  auto m = std::make_shared<TIODD>();
  pugi::xml_parse_result r;
  if (!plat::Xml_Parse_File(m->Xml2, path, parse_options, r, &why)) return nullptr;
  if (!r) {
    why = r.status == pugi::status_out_of_memory
              ? plat::Out_Of_Memory_Reason()
              : std::string("not well-formed XML: ") + r.description() + " at offset " + std::to_string(r.offset);
    return nullptr;
  }
  if (!plat::Xml_Check_Strict(m->Xml2, &why)) {
    why = "not well-formed XML: " + why;
    return nullptr;
  }
  if (std::strcmp(m->Xml2.document_element().name(), "IODDStandardDefinitions") != 0) {
    why = std::string("its root element is <") + m->Xml2.document_element().name() +
          ">, not <IODDStandardDefinitions>";
    return nullptr;
  }
  m->Read_SD_ExternalTextCollection();
  m->Read_SD_DatatypeCollection();
  m->Read_SD_VariableCollection();
  m->Read_SD_EventCollection();
  // Build the look-up index before the model is shared: afterwards it is only read.
  m->SD_DataTypeCollection.GetDTIndex(std::string());
  m->Xml2.reset();  // everything needed has been copied out
  return m;
}

// False when the file is missing; `model` is then left null. A file that is
// there but cannot be used gives a null `model` and the reason in `why`.
bool StdDef_For(const std::string& path, unsigned parse_options, StdDef_Model& model, std::string& why) {
  File_Stamp stamp;
  if (!Stamp_Of(path, stamp)) return false;
  {
    std::lock_guard<std::mutex> lock(g_StdDef_Mutex);
    for (size_t i = 0; i < g_StdDef_Cache.size(); ++i) {
      if (g_StdDef_Cache[i].path != path || !(g_StdDef_Cache[i].stamp == stamp)) continue;
      model = g_StdDef_Cache[i].model;
      why = g_StdDef_Cache[i].reason;
      std::rotate(g_StdDef_Cache.begin() + static_cast<std::ptrdiff_t>(i),
                  g_StdDef_Cache.begin() + static_cast<std::ptrdiff_t>(i) + 1, g_StdDef_Cache.end());
      return true;
    }
  }
  // Read outside the lock; two threads may read the same file at once, the
  // later one replaces the entry of the earlier.
  try {
    model = Read_StdDef_Model(path, parse_options, why);
  } catch (const std::bad_alloc&) {
    model = nullptr;
    why = plat::Out_Of_Memory_Reason();
  }
  std::lock_guard<std::mutex> lock(g_StdDef_Mutex);
  auto same = std::find_if(g_StdDef_Cache.begin(), g_StdDef_Cache.end(),
                           [&](const StdDef_Entry& e) { return e.path == path; });
  if (same != g_StdDef_Cache.end()) g_StdDef_Cache.erase(same);
  if (g_StdDef_Cache.size() >= kStdDef_Cache_Size) g_StdDef_Cache.erase(g_StdDef_Cache.begin());
  g_StdDef_Cache.push_back(StdDef_Entry{path, stamp, model, model ? std::string() : why});
  return true;
}

}  // namespace

void TIODD::Read_StandardDef() {
  StdDef_Model sd;
  FStandardDef_Error.clear();
  FStandardDef_Missing = !StdDef_For(StandardDef_Path + StandardDef_File(), kIoddParse, sd, FStandardDef_Error) || !sd;
  if (FStandardDef_Missing) return;
  // Each model gets its own copy: the file's references narrow the standard
  // types and set the standard variables' defaults.
  SD_ExtTextCol = sd->SD_ExtTextCol;
  SD_DataTypeCollection.ListDataType.clear();
  SD_DataTypeCollection.ListDataType.reserve(sd->SD_DataTypeCollection.ListDataType.size());
  for (const auto& d : sd->SD_DataTypeCollection.ListDataType)
    SD_DataTypeCollection.ListDataType.push_back(Clone(d.get()));
  Copy_Variables(sd->SD_VariableCollection.Var_List, SD_VariableCollection.Var_List);
  Copy_Variables(sd->SD_VariableCollection.StdVar_List, SD_VariableCollection.StdVar_List);
  SD_EventCollection.Event_List.clear();
  SD_EventCollection.Event_List.reserve(sd->SD_EventCollection.Event_List.size());
  for (const auto& e : sd->SD_EventCollection.Event_List)
    SD_EventCollection.Event_List.push_back(std::make_unique<TEventData>(*e));
}

std::string TIODD::StandardDef_File() const {
  return ProfileHeader.ProfileRevision == prPR11 ? "IODD-StandardDefinitions1.1.xml"
                                                 : "IODD-StandardDefinitions1.0.1.xml";
}

bool TIODD::Read_SD_ExternalTextCollection() {
  pugi::xml_node etc = Xml2.document_element().child("ExternalTextCollection");
  if (!etc) return false;
  Read_Texts(etc, SD_ExtTextCol, true);
  return true;
}

bool TIODD::Read_SD_DatatypeCollection() {
  SD_DataTypeCollection.ListDataType.clear();
  Read_Each(Xml2.document_element().child("DatatypeCollection"), SD_DataTypeCollection.ListDataType,
            [&](pugi::xml_node n, TDataType& dt) { return Read_DataType(n, dt); });
  return true;
}

bool TIODD::Read_SD_VariableCollection() {
  Read_Variables(*this, Xml2.document_element().child("VariableCollection"), SD_VariableCollection);
  return true;
}

bool TIODD::Read_SD_EventCollection() {
  pugi::xml_node ec = Xml2.document_element().child("EventCollection");
  For_Elements(ec, [&](pugi::xml_node n) {
    auto e = std::make_unique<TEventData>();
    bool ref = false;
    TEventData* shared = nullptr;
    if (Read_Event(n, *e, ref, shared) && !ref) SD_EventCollection.Event_List.push_back(std::move(e));
  });
  return true;
}
