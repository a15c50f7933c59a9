#pragma once

#include "shared/models/correction_row.h"

namespace vesk {

// A gap-text attempt's correction row; the reading module keeps the same rows.
using SprachbausteineCorrectionItem = CorrectionRow;

} // namespace vesk
