#pragma once

#include "core/providers/provider_container.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vesk {

// What the reading configuration page does beyond showing its cards: start an exercise and open
// a stored attempt, inside the exam catalogue's branch when the page runs there.
class ReadingConfigActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit ReadingConfigActions(QObject *parent = nullptr);

    // Tests: another container.
    void setContainer(ProviderContainer *container) { m_container = container; }

    Q_INVOKABLE void start(const QString &teilId, bool timed);
    // Opens the attempt's result when its answers or corrections are stored; else says why it
    // cannot (also for an attempt still waiting in the offline queue).
    Q_INVOKABLE void openAttempt(const QString &teilId, const QString &attemptId);

private:
    ProviderContainer *m_container = nullptr;
};

// Tells the hub when the cards' load failed (the cards then are simply empty): `failed` with the
// text id of the error, for a failed result found on opening and for each new one while the hub
// watches.
class ReadingHubLoadError : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
public:
    explicit ReadingHubLoadError(QObject *parent = nullptr);
    ~ReadingHubLoadError() override;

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
