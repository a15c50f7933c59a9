#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>

namespace vesk {

// One individual correction of a corrected text.
struct WritingCorrectionItem {
    Q_GADGET
    Q_PROPERTY(QString original MEMBER original CONSTANT)
    Q_PROPERTY(QString corrected MEMBER corrected CONSTANT)
    Q_PROPERTY(QVariant explanation READ qmlExplanation CONSTANT)
    Q_PROPERTY(QVariant errorType READ qmlErrorType CONSTANT)

public:
    QString original;
    QString corrected;
    std::optional<QString> explanation;
    std::optional<QString> errorType; // the backend's category of the error

    // {"original", "corrected", "explanation", "errorType"}; nulls give "" or none, a member
    // of the wrong kind throws json::JsonError.
    [[nodiscard]] static WritingCorrectionItem fromJson(const QJsonObject &json);
    [[nodiscard]] QJsonObject toJson() const;

    // "WritingCorrectionItem(field: value, ...)", for diagnostics.
    [[nodiscard]] QString toString() const;
    bool operator==(const WritingCorrectionItem &) const = default;

private:
    [[nodiscard]] QVariant qmlExplanation() const;
    [[nodiscard]] QVariant qmlErrorType() const;
};

[[nodiscard]] size_t qHash(const WritingCorrectionItem &value, size_t seed = 0) noexcept;

} // namespace vesk

Q_DECLARE_METATYPE(vesk::WritingCorrectionItem)
