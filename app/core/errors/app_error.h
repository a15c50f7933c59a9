#pragma once

#include <QString>
#include <QStringList>

#include <exception>
#include <string>
#include <utility>

namespace vesk {

// The one base of the application's failures. It carries a message key (a text id of
// app/translations, such as "errorTimeout") and the arguments the text takes, never a
// translated text: pages turn the key into words with qsTrId, so a language switch reaches
// every message at once. `detail` is developer text for logs and what(), never shown.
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

private:
    QString m_messageKey;
    QStringList m_arguments;
    QString m_detail;
    std::string m_what;
};

} // namespace vesk
