#include "features/exam_day/domain/entities/exam_notification.h"

#include "shared/utils/json_values.h"

namespace vesk {

ExamNotification ExamNotification::fromJson(const QJsonObject &json)
{
    return ExamNotification{
        .id = json::looseText(json.value(QStringLiteral("id"))),
        .kind = json::looseText(json.value(QStringLiteral("kind"))),
        .payload = json::looseObject(json.value(QStringLiteral("payload"))),
        .createdAt = json::looseDate(json.value(QStringLiteral("createdAt"))),
        .readAt = json::looseDate(json.value(QStringLiteral("readAt"))),
    };
}

ExamNotifications ExamNotifications::fromJson(const QJsonObject &json)
{
    ExamNotifications list;
    for (const auto &item : json::looseObjects(json.value(QStringLiteral("notifications"))))
        list.items.append(ExamNotification::fromJson(item));
    list.unread = json::truncatedInt(json.value(QStringLiteral("unread"))).value_or(0);
    return list;
}

} // namespace vesk
