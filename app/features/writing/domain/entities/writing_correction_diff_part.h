#pragma once

#include "features/writing/domain/entities/writing_correction_diff_op.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>

namespace vesk {

struct WritingCorrectionDiffPart {
    Q_GADGET
    Q_PROPERTY(QString op READ opName CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)

public:
    WritingDiffOp op = WritingDiffOp::Equal;
    QString text;

    // {"op", "text"}; a null op gives equal; an op other than the three names, or a member of the
    // wrong kind, throws json::JsonError.
    [[nodiscard]] static WritingCorrectionDiffPart fromJson(const QJsonObject &json);
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString opName() const { return writingDiffOpJsonName(op); }

    // "WritingCorrectionDiffPart(field: value, ...)", for diagnostics.
    [[nodiscard]] QString toString() const;
    bool operator==(const WritingCorrectionDiffPart &) const = default;
};

[[nodiscard]] size_t qHash(const WritingCorrectionDiffPart &value, size_t seed = 0) noexcept;

} // namespace vesk

Q_DECLARE_METATYPE(vesk::WritingCorrectionDiffPart)
