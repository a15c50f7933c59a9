#pragma once

#include "core/providers/provider_container.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vesk {

// What the listening hub and configuration page do beyond showing their cards: reload the Teile
// with what they stand on, start an exercise and open a stored attempt, inside the exam
// catalogue's branch when the page runs there.
class ListeningConfigActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit ListeningConfigActions(QObject *parent = nullptr);

    // Tests: another container.
    void setContainer(ProviderContainer *container) { m_container = container; }

    // The hub's retry: the model test of the week and its number too, so that a failed first
    // load of the week is asked again and not only the list built on it.
    Q_INVOKABLE void reloadTeile();
    Q_INVOKABLE void start(const QString &teilId, bool timed);
    // Opens the attempt's result when its answers and key are stored; else says why it cannot.
    Q_INVOKABLE void openAttempt(const QString &teilId, const QString &attemptId);

private:
    [[nodiscard]] ProviderContainer *container() const;

    ProviderContainer *m_container = nullptr;
};

} // namespace vesk
