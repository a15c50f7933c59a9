/*
 * Gives QML a singleton of static actions that keep no state between calls: what an action needs,
 * such as the Teil id, comes in as an argument.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace vesk {

// The reading result page's actions for its QML.
class ReadingResultPageRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static ReadingResultPageRules *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE static void retry(const QString &teilId, bool timed);
    Q_INVOKABLE static void leave();
    Q_INVOKABLE static void openTips(const QString &teilId);

private:
    using QObject::QObject;
};

} // namespace vesk
