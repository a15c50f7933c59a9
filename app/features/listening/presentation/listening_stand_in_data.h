#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace vesk {

// Stand-in: the listening hub and configuration pages show ListeningMockData until the
// listening module's providers serve them.
class ListeningStandInData : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static ListeningStandInData *create(QQmlEngine *, QJSEngine *);

    // ExerciseType records.
    Q_INVOKABLE static QVariantList exerciseTypes();
    // ExerciseAttempt records of one Teil.
    Q_INVOKABLE static QVariantList attemptsFor(const QString &teilId);

private:
    using QObject::QObject;
};

} // namespace vesk
