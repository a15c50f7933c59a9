#pragma once

#include "core/localization/text_key.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <string>
#include <utility>

namespace vesk {

// The one base of the application's failures. It carries a message key (a text id of
// app/translations, such as "networkErrorTimeout") and the arguments the text takes, never a
// translated text: pages turn the key into words with qsTrId, so a language switch reaches
// every message at once. An empty key: the failure has no text of its own, and the caller's
// fallback (else the generic text) stands in. `detail` is developer text for logs and what(),
// never shown.
class AppError : public std::exception {
public:
    explicit AppError(QString messageKey, QStringList arguments = {}, QString detail = {})
        : m_messageKey(std::move(messageKey))
        , m_arguments(std::move(arguments))
        , m_detail(std::move(detail))
        , m_what((m_detail.isEmpty() ? m_messageKey : m_detail).toStdString())
    {
    }

    [[nodiscard]] const QString &messageKey() const { return m_messageKey; }
    [[nodiscard]] const QStringList &arguments() const { return m_arguments; }
    [[nodiscard]] const QString &detail() const { return m_detail; }
    [[nodiscard]] const char *what() const noexcept override { return m_what.c_str(); }

    // What the learner is shown for this failure: the key with its arguments; empty when the
    // failure has no text of its own. A failure that knows better (one that shows the server's
    // words, or has keys without texts) says so here.
    [[nodiscard]] virtual TextKey text() const
    {
        return m_messageKey.isEmpty() ? TextKey() : TextKey(m_messageKey, m_arguments);
    }

private:
    QString m_messageKey;
    QStringList m_arguments;
    QString m_detail;
    std::string m_what;
};

} // namespace vesk
