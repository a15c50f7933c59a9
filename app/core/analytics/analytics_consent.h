#pragma once

#include "core/providers/providers.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace vesk {

class AnalyticsConsentStorage;

// The stored consent once read: nothing (never asked), true or false. Not loaded while it is
// being read or when it could not be read.
struct AnalyticsConsentState {
    bool loaded = false;
    std::optional<bool> consent;

    // The banner asks only then.
    [[nodiscard]] bool undecided() const { return loaded && !consent; }
    bool operator==(const AnalyticsConsentState &) const = default;
};

// The learner's analytics choice, read from its store as soon as it is made; asked once per
// device, kept across sign-outs.
class AnalyticsConsentNotifier : public Notifier<AnalyticsConsentState> {
    Q_OBJECT
public:
    explicit AnalyticsConsentNotifier(std::shared_ptr<AnalyticsConsentStorage> storage);

    // Each stores the choice, then shows it; a failed write (the store's error is thrown)
    // leaves the question open.
    void accept();
    void decline();

private:
    void choose(bool consent);

    std::shared_ptr<AnalyticsConsentStorage> m_storage;
};

// The consent banner's handle on analyticsConsentProvider.
class AnalyticsConsentController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool undecided READ undecided NOTIFY stateChanged)
public:
    explicit AnalyticsConsentController(QObject *parent = nullptr);

    [[nodiscard]] bool undecided() const { return m_consent.state().undecided(); }

    Q_INVOKABLE void accept();
    Q_INVOKABLE void decline();

Q_SIGNALS:
    void stateChanged();

private:
    NotifierHandle<AnalyticsConsentNotifier> m_consent;
};

} // namespace vesk
