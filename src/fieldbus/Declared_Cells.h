#pragma once
// What a check of a fieldbus rule editor reads of a declared column of the
// row it checks: the number the column's declaration takes from the cell
// (rules::Column_Def::domains), the same number the image reads from the
// saved file. Checks that span columns (the last byte a request or an object
// uses) compute on these numbers, so the editor and the image agree on them.

#include <cstdint>
#include <optional>

#include "common/UValue_Domain.h"
#include "rules/Rule_Defs.h"

namespace fieldbus {

// The number column `col` holds on the checked row; nullopt where no
// declaration applies, where the cell stands for no number, or where the
// declaration refuses it (the column's own check reports that).
inline std::optional<int64_t> Declared_Number(const rules::Check_Context& c, int col) {
  if (!c.table || !c.row) return std::nullopt;
  const rules::Column_Domain* d = rules::Domain_At(*c.table, col, c.row->cells);
  if (!d) return std::nullopt;
  const Domain_Read r = Read_Domain(c.limits ? rules::Resolved(*d, *c.limits) : d->domain, c.Cell(col));
  if (!r.ok() || !r.has_number) return std::nullopt;
  return r.number;
}

}  // namespace fieldbus
