#pragma once

#include "features/listening/domain/entities/listening_question.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vesk {

// The question's own options when it has any, else "+" with the plus label and "-" with the minus label.
[[nodiscard]] QList<ListeningAnswerOption> listeningOptionsForQuestion(
    const ListeningQuestion &question, const QString &minusLabel, const QString &plusLabel);

// What a review chip shows for an answer or a key: none for an absent or empty value, the plus or
// minus label for a value that normalises to a sign, else the value itself (option ids, not labels).
[[nodiscard]] std::optional<QString> listeningReviewLabelFor(
    const std::optional<QString> &value, const QString &plusLabel, const QString &minusLabel);

// The rules above for the listening cards in QML.
class ListeningWidgetRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // The options of a ListeningQuestion as [{id, label}].
    Q_INVOKABLE static QVariantList optionsFor(
        const QVariant &question, const QString &minusLabel, const QString &plusLabel);
    // The chip's text for an answer or a key; "" for none.
    Q_INVOKABLE static QString reviewLabel(const QVariant &value, const QString &plusLabel, const QString &minusLabel);
    // The answer is present and matches the key.
    Q_INVOKABLE static bool isCorrect(const QVariant &answer, const QVariant &expected);
};

} // namespace vesk
