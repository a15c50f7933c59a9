#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace vesk {

// A running countdown: "05 s" under a minute, else "mm:ss" with at least two digits of minutes
// ("01:05", "999:59"); the seconds are clamped to 0..59999.
[[nodiscard]] QString formatTimerDisplay(int seconds);
// The length of a stored attempt: "42 s", "2 min", "2 min 5 s".
[[nodiscard]] QString formatDuration(int seconds);

// The two formats for QML: `DurationFormat.formatTimerDisplay(remaining)`.
class DurationFormat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static DurationFormat *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE static QString formatTimerDisplay(int seconds) { return vesk::formatTimerDisplay(seconds); }
    Q_INVOKABLE static QString formatDuration(int seconds) { return vesk::formatDuration(seconds); }

private:
    using QObject::QObject;
};

} // namespace vesk
