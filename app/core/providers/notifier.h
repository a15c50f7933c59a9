#pragma once

#include <QObject>

#include <concepts>
#include <utility>

namespace vesk {

// The signal side of every notifier; a template cannot declare Qt signals itself.
class NotifierBase : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void stateChanged();
};

// A notifier holds one immutable state value and replaces it whole. Feature notifiers derive
// from it and add their operations; Notifier<S> alone serves as a plain settable state.
template <typename S>
requires std::equality_comparable<S>
class Notifier : public NotifierBase {
public:
    using State = S;

    explicit Notifier(S initial = S{})
        : m_state(std::move(initial))
    {
    }

    [[nodiscard]] const S &state() const { return m_state; }

    // Replaces the state; a state equal to the current one changes nothing and emits nothing.
    void setState(S next)
    {
        if (next == m_state)
            return;
        m_state = std::move(next);
        Q_EMIT stateChanged();
    }

private:
    S m_state;
};

} // namespace vesk
