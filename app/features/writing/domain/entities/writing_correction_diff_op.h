#pragma once

#include <QString>

#include <optional>

namespace vesk {

// A piece of the corrected text: kept, deleted or inserted.
enum class WritingDiffOp { Equal, Delete, Insert };

// "equal", "delete", "insert".
[[nodiscard]] QString writingDiffOpJsonName(WritingDiffOp op);
// Exact, case-sensitive match of a JSON name; nullopt for anything else.
[[nodiscard]] std::optional<WritingDiffOp> writingDiffOpFromJsonName(const QString &name);

// "WritingDiffOp.equal", "WritingDiffOp.delete", "WritingDiffOp.insert", for diagnostics.
[[nodiscard]] QString writingDiffOpText(WritingDiffOp op);

} // namespace vesk
