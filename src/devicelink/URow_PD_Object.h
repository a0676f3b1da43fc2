#pragma once
// One row of the live data view's process-data tables: the value's type and
// place in the process data, its scaling and the labels of its single
// values. The view builds the rows from the device description; the codecs
// read the output rows to build the octets of a process-data write.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TSimpleDataType;
struct TDataType;

enum TAccessCell { acNone, acReadWrite, acReadOnly, acWriteOnly };
enum TCellType { ctEdit, ctComboList, ctComboEdit, ctButton };

struct TRowPDObject {
  const TSimpleDataType* SDT = nullptr;  // type of the row's value (not owning)
  const TDataType* DT = nullptr;         // type of the whole process data (not owning)
  int BitOffset = 0;                     // lowest bit of the value in the process data
  int SubIndex = -1;                     // 0 simple, element number, or record item subindex
  TAccessCell AccessCell = acNone;
  TCellType CellType = ctEdit;
  float Gradient = 1.0f;
  float Offset = 0.0f;
  bool isBoolean = false, isInteger = false, isFloat = false;
  // Values of the type's single values, in description order.
  std::vector<bool> BoolValue;
  std::vector<int64_t> IntValue;
  std::vector<float> FloatValue;
  // Display texts and text ids of the same single values.
  std::vector<std::string> StrDicretoFinal, StrDicretoId;
  bool MinMaxExist = false;  // the type has exactly one value range
  int64_t MinInt = 0, MaxInt = 0;
  float MinFloat = 0, MaxFloat = 0;
  int64_t UnitCode = 0;
  std::string Name;
  std::string Description;
};

// Rows in table order: row i is grid row i + 1.
using TRowPDList = std::vector<std::unique_ptr<TRowPDObject>>;
