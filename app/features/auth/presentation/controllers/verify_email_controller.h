#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace vesk {

// Redeems the token of the verification link once, without any input. A success signs the
// learner in and leaves for home; every failure shows the same one line.
class VerifyEmailController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool verifying READ verifying NOTIFY stateChanged)
    Q_PROPERTY(bool missingToken READ missingToken NOTIFY stateChanged)
public:
    explicit VerifyEmailController(QObject *parent = nullptr);

    [[nodiscard]] bool verifying() const { return m_verifying; }
    [[nodiscard]] bool missingToken() const { return m_missingToken; }

    // The link's "token" (null when the link has none). Runs once; later calls do nothing.
    Q_INVOKABLE void verify(const QVariant &token);

Q_SIGNALS:
    void stateChanged();

private:
    QCoro::Task<void> run(QString token);

    bool m_verifying = true;
    bool m_missingToken = false;
    bool m_started = false;
};

} // namespace vesk
