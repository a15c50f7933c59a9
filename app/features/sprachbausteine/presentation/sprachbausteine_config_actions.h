#pragma once

#include "core/providers/provider_container.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vesk {

// What the gap-text configuration page does beyond showing its cards: start an exercise and open
// a stored attempt, inside the exam catalogue's branch when the page runs there.
class SprachbausteineConfigActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit SprachbausteineConfigActions(QObject *parent = nullptr);

    // Tests: another container.
    void setContainer(ProviderContainer *container) { m_container = container; }

    Q_INVOKABLE void start(const QString &teilId, bool timed);
    // Opens the attempt's result when its details are stored; else says why it cannot.
    Q_INVOKABLE void openAttempt(const QString &teilId, const QString &attemptId);

private:
    ProviderContainer *m_container = nullptr;
};

// Tells the hub when the cards' load failed (the cards then are simply empty): `failed` with the
// text id of the error, for a failed result found on opening and for each new one while the hub
// watches.
class SprachbausteineHubLoadError : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
public:
    explicit SprachbausteineHubLoadError(QObject *parent = nullptr);
    ~SprachbausteineHubLoadError() override;

    // Tests: another container (before the hub completes).
    void setContainer(ProviderContainer *container) { m_container = container; }

    void classBegin() override { }
    void componentComplete() override;

Q_SIGNALS:
    void failed(const QString &messageKey);

private:
    ProviderContainer *m_container = nullptr;
    std::optional<ProviderSubscription> m_subscription;
};

} // namespace vesk
