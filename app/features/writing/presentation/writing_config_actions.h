#pragma once

#include "core/providers/provider_container.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vesk {

// What the writing configuration page does beyond showing its card and history: start the
// exercise (the preparation first, or the view-only task inside the exam catalogue) and open a
// past correction, fetched from the server when the device does not hold it.
class WritingConfigActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Inside the exam catalogue writing is only looked at: no mode choice, no timer.
    Q_PROPERTY(bool viewOnly READ viewOnly CONSTANT)
public:
    explicit WritingConfigActions(QObject *parent = nullptr);

    // Tests: another container.
    void setContainer(ProviderContainer *container) { m_container = container; }

    [[nodiscard]] bool viewOnly() const { return m_viewOnly; }

    // Asks the server for the Teil's sessions and shows what it lists: a text sent from the
    // offline queue, or corrected while no page waited for it, turns up when the page opens.
    Q_INVOKABLE void refreshHistory(const QString &teilId);
    Q_INVOKABLE void start(const QString &teilId, bool timed);
    // The stored correction, else the server's finished one (stored on the way), else the
    // notice that there is none; a failed fetch shows its error. Nothing happens after the
    // page has gone.
    Q_INVOKABLE void openAttempt(const QString &teilId, const QString &attemptId);

Q_SIGNALS:
    // The attempt's correction is being looked for (true) or the search ended (false).
    void openingChanged(bool opening);

private:
    [[nodiscard]] ProviderContainer *container() const;
    QCoro::Task<> open(QString teilId, QString attemptId);
    static QCoro::Task<> refresh(ProviderContainer *from, QString teilId);

    ProviderContainer *m_container = nullptr;
    bool m_viewOnly = false;
    bool m_opening = false;
};

} // namespace vesk
