#pragma once

#include "shared/models/correction_row.h"

namespace vesk {

// A reading attempt's correction row; the gap-text module keeps the same rows.
using ReadingCorrectionItem = CorrectionRow;

} // namespace vesk
