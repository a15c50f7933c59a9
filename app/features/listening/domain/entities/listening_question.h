#pragma once

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantList>

namespace vesk {

// One choice of a listening item that has options of its own.
struct ListeningAnswerOption {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)

public:
    QString id;
    QString label;

    // Missing members give ""; a member that is not text throws json::JsonError.
    [[nodiscard]] static ListeningAnswerOption fromJson(const QJsonObject &json);
    [[nodiscard]] QJsonObject toJson() const;

    bool operator==(const ListeningAnswerOption &) const = default;
};

// One listening item. Without options it is a plus/minus statement, answered "+" or "-".
struct ListeningQuestion {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString prompt MEMBER prompt CONSTANT)
    Q_PROPERTY(QVariantList options READ qmlOptions CONSTANT)

public:
    QString id;
    QString prompt;
    QList<ListeningAnswerOption> options;

    [[nodiscard]] static ListeningQuestion fromJson(const QJsonObject &json);
    [[nodiscard]] QJsonObject toJson() const;

    bool operator==(const ListeningQuestion &) const = default;

private:
    [[nodiscard]] QVariantList qmlOptions() const;
};

} // namespace vesk

Q_DECLARE_METATYPE(vesk::ListeningAnswerOption)
Q_DECLARE_METATYPE(vesk::ListeningQuestion)
