#pragma once

#include "core/providers/provider_container.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vesk {

// Asks the server for a correction the device does not hold, for the correction page: a result
// that exists on the server must not read as missing. A finished correction is stored (the
// service does that) and the page's stored-correction value is read again; anything else, a
// failure too, leaves the page saying the correction is unavailable.
class WritingCorrectionFetch : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool fetching READ fetching NOTIFY fetchingChanged)
public:
    explicit WritingCorrectionFetch(QObject *parent = nullptr);

    // Tests: another container.
    void setContainer(ProviderContainer *container) { m_container = container; }

    [[nodiscard]] bool fetching() const { return m_fetching; }

    // Once per attempt for this page; nothing for an empty attempt id.
    Q_INVOKABLE void fetchOnce(const QString &teilId, const QString &attemptId);

Q_SIGNALS:
    void fetchingChanged();

private:
    QCoro::Task<> fetch(QString teilId, QString attemptId);
    void setFetching(bool fetching);

    ProviderContainer *m_container = nullptr;
    QSet<QString> m_asked;
    bool m_fetching = false;
};

} // namespace vesk
