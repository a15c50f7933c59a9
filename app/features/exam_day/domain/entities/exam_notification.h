#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace vesk {

// One notice of the learner's list ("EXAM_PUBLISHED", "EXAM_RESULT_RELEASED", ...).
struct ExamNotification {
    QString id;
    QString kind;
    QJsonObject payload;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> readAt; // none: unread

    [[nodiscard]] static ExamNotification fromJson(const QJsonObject &json);

    bool operator==(const ExamNotification &) const = default;
};

// The list with the server's count of unread notices.
struct ExamNotifications {
    QList<ExamNotification> items;
    int unread = 0;

    // "notifications" (objects only; no list: none) and "unread" (a number truncated, else 0).
    [[nodiscard]] static ExamNotifications fromJson(const QJsonObject &json);

    bool operator==(const ExamNotifications &) const = default;
};

} // namespace vesk
