#pragma once

#include "core/providers/provider_container.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace vesk {

// The pending load of one stored attempt's result arguments, for the catalogue's result loader
// pages: it starts once, at the page's first build, and stays with the page for its whole life,
// so a rebuild (a change of language) shows the same result without loading again.
class ExamsResultLoader : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // "listening", "reading" or "sprachbausteine".
    Q_PROPERTY(QString module MEMBER m_module NOTIFY inputChanged)
    Q_PROPERTY(QString teilId MEMBER m_teilId NOTIFY inputChanged)
    Q_PROPERTY(QString attemptId MEMBER m_attemptId NOTIFY inputChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    // The module's result arguments once ready.
    Q_PROPERTY(QVariant args READ args NOTIFY statusChanged)
    // The result is a save that waits in the offline queue: true from the load until the queue
    // delivers that save (the page then reads as a save that went through at once).
    Q_PROPERTY(bool pending READ pending NOTIFY pendingChanged)

public:
    enum class Status { Loading, Ready, Unavailable };
    Q_ENUM(Status)

    explicit ExamsResultLoader(QObject *parent = nullptr);

    // Tests: another container.
    void setContainer(ProviderContainer *container) { m_container = container; }

    [[nodiscard]] Status status() const { return m_status; }
    [[nodiscard]] QVariant args() const { return m_args; }
    [[nodiscard]] bool pending() const { return m_pending; }

    // Starts the load; later calls do nothing. A missing detail, an attempt without a correction
    // and any failing read end as Unavailable; nothing is retried.
    Q_INVOKABLE void load();

Q_SIGNALS:
    void inputChanged();
    void statusChanged();
    void pendingChanged();

private:
    [[nodiscard]] ProviderContainer *container() const;
    QCoro::Task<void> run();
    void listenForDelivery(ProviderContainer &owner);
    void finish(QVariant args);

    ProviderContainer *m_container = nullptr;
    QString m_module;
    QString m_teilId;
    QString m_attemptId;
    Status m_status = Status::Loading;
    QVariant m_args;
    bool m_started = false;
    bool m_pending = false;
    // The queue delivered this attempt after the load began: whatever the load read, it waits no
    // more.
    bool m_delivered = false;
};

} // namespace vesk
