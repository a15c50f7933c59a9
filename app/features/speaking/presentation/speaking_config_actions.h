#pragma once

#include "core/providers/provider_container.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vesk {

// What the speaking hub and configuration page do beyond showing their cards: the mode to
// preselect, whether the exercise is only shown (the exam catalogue), start, and reload.
class SpeakingConfigActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool viewOnly READ viewOnly CONSTANT)
public:
    explicit SpeakingConfigActions(QObject *parent = nullptr);

    // Tests: another container.
    void setContainer(ProviderContainer *container) { m_container = container; }

    // Under "/exams" the speaking Teile are shown, not run.
    [[nodiscard]] bool viewOnly() const;
    // The stored choice when it was made for this Teil; else timed.
    Q_INVOKABLE [[nodiscard]] bool preselectedTimed(const QString &teilId) const;
    // Keeps the choice (unless view-only) and opens the exercise; the mode reaches it through
    // the session configuration, not the route.
    Q_INVOKABLE void start(const QString &teilId, bool timed);
    Q_INVOKABLE void reloadTeile();

private:
    [[nodiscard]] ProviderContainer *container() const;

    ProviderContainer *m_container = nullptr;
};

} // namespace vesk
