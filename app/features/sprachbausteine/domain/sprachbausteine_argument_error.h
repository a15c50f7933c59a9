#pragma once

#include "core/errors/app_error.h"

#include <QString>
#include <QVariant>

namespace vesk {

// A submission refused before anything is sent: the argument named is out of its range. The
// learner sees the generic text; the detail is the message for the log and for callers.
class SprachbausteineArgumentError : public AppError {
public:
    SprachbausteineArgumentError(QString name, const QString &message, QVariant value = {})
        : AppError(QString::fromLatin1(QT_TRID_NOOP("networkErrorGeneric")), {}, message)
        , m_name(std::move(name))
        , m_value(std::move(value))
    {
    }

    [[nodiscard]] const QString &name() const { return m_name; }
    // The refused value, when there was one.
    [[nodiscard]] const QVariant &value() const { return m_value; }

private:
    QString m_name;
    QVariant m_value;
};

} // namespace vesk
