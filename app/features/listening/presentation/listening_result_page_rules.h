#pragma once

#include "features/listening/domain/entities/listening_result_args.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

namespace vesk {

// One row of the listening correction: an unanswered question, or one the key does not name,
// counts as wrong; without a key entry the row shows the prompt alone.
struct ListeningResultRow {
    QString prompt;
    std::optional<QString> answer;
    std::optional<QString> key;
    bool correct = false;

    bool operator==(const ListeningResultRow &) const = default;
};

// One row per question, in the exercise's order.
[[nodiscard]] QList<ListeningResultRow> listeningResultRows(const ListeningResultArgs &args);

// The listening result page's rules for its QML: the correction rows and the page's actions.
class ListeningResultPageRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static ListeningResultPageRules *create(QQmlEngine *, QJSEngine *);

    // Rows of {prompt, hasKey, correct, answer, key} for a ListeningResultArgs; none for
    // anything else.
    Q_INVOKABLE static QVariantList correctionRows(const QVariant &args);
    // What the review chip shows for an answer or the key: the plus or minus label, the option
    // id, or "" (the chip's placeholder) for none.
    Q_INVOKABLE static QString reviewLabel(const QVariant &value, const QString &plusLabel, const QString &minusLabel);

    Q_INVOKABLE static void retry(const QString &teilId, bool timed);
    Q_INVOKABLE static void leave();
    Q_INVOKABLE static void openTips(const QString &teilId);

private:
    using QObject::QObject;
};

} // namespace vesk
