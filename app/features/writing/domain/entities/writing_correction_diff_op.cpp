#include "features/writing/domain/entities/writing_correction_diff_op.h"

namespace vesk {

QString writingDiffOpJsonName(WritingDiffOp op)
{
    switch (op) {
    case WritingDiffOp::Delete:
        return QStringLiteral("delete");
    case WritingDiffOp::Insert:
        return QStringLiteral("insert");
    case WritingDiffOp::Equal:
        break;
    }
    return QStringLiteral("equal");
}

std::optional<WritingDiffOp> writingDiffOpFromJsonName(const QString &name)
{
    if (name == QLatin1String("equal"))
        return WritingDiffOp::Equal;
    if (name == QLatin1String("delete"))
        return WritingDiffOp::Delete;
    if (name == QLatin1String("insert"))
        return WritingDiffOp::Insert;
    return std::nullopt;
}

QString writingDiffOpText(WritingDiffOp op)
{
    return QStringLiteral("WritingDiffOp.") + writingDiffOpJsonName(op);
}

} // namespace vesk
