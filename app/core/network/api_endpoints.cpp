#include "core/network/api_endpoints.h"

#include <QUrl>

namespace vesk {

QString ApiEndpoints::segment(const QString &value)
{
    if (value.isEmpty() || value == QLatin1String(".") || value == QLatin1String(".."))
        throw InvalidPathSegment("not a path segment: \"" + value.toStdString() + "\"");
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

namespace {
QString attemptPath(const QString &attemptId)
{
    return QStringLiteral("/api/exams/attempts/") + ApiEndpoints::segment(attemptId);
}
QString blockPath(const QString &attemptId, const QString &block)
{
    return attemptPath(attemptId) + QStringLiteral("/blocks/") + ApiEndpoints::segment(block);
}
} // namespace

QString ApiEndpoints::examAttempt(const QString &attemptId)
{
    return attemptPath(attemptId);
}

QString ApiEndpoints::examBlock(const QString &attemptId, const QString &block)
{
    return blockPath(attemptId, block);
}

QString ApiEndpoints::examBlockStart(const QString &attemptId, const QString &block)
{
    return blockPath(attemptId, block) + QStringLiteral("/start");
}

QString ApiEndpoints::examBlockAnswers(const QString &attemptId, const QString &block)
{
    return blockPath(attemptId, block) + QStringLiteral("/answers");
}

QString ApiEndpoints::examBlockSubmit(const QString &attemptId, const QString &block)
{
    return blockPath(attemptId, block) + QStringLiteral("/submit");
}

QString ApiEndpoints::examAudioPlay(const QString &attemptId, const QString &audioId)
{
    return attemptPath(attemptId) + QStringLiteral("/audio/") + segment(audioId) + QStringLiteral("/play");
}

QString ApiEndpoints::examSpeaking(const QString &attemptId)
{
    return attemptPath(attemptId) + QStringLiteral("/speaking");
}

QString ApiEndpoints::examResult(const QString &attemptId)
{
    return attemptPath(attemptId) + QStringLiteral("/result");
}

QString ApiEndpoints::examSessionStart(const QString &sessionId)
{
    return QStringLiteral("/api/exams/sessions/") + segment(sessionId) + QStringLiteral("/start");
}

QString ApiEndpoints::meNotificationRead(const QString &notificationId)
{
    return QStringLiteral("/api/me/notifications/") + segment(notificationId) + QStringLiteral("/read");
}

QString ApiEndpoints::listeningAudioPlay(const QString &audioId)
{
    return QStringLiteral("/api/listening/audio/") + segment(audioId) + QStringLiteral("/play");
}

QString ApiEndpoints::speakingRoom(const QString &roomId)
{
    return QStringLiteral("/api/speaking/rooms/") + segment(roomId);
}

QString ApiEndpoints::speakingRoomByCode(const QString &roomCode)
{
    return QStringLiteral("/api/speaking/rooms/code/") + segment(roomCode);
}

QString ApiEndpoints::vocabEntry(const QString &entryId)
{
    return QStringLiteral("/api/vocab/entries/") + segment(entryId);
}

QString ApiEndpoints::vocabEntryProgress(const QString &entryId)
{
    return vocabEntry(entryId) + QStringLiteral("/progress");
}

QString ApiEndpoints::prepTip(const QString &skill, int teilNumber)
{
    return QStringLiteral("/api/prep-tips/") + segment(skill) + QLatin1Char('/') + QString::number(teilNumber);
}

QString ApiEndpoints::teilNumberQueryValue(const QString &teilId)
{
    bool isNumber = false;
    const int number = teilId.toInt(&isNumber);
    return isNumber ? QString::number(number) : teilId;
}

} // namespace vesk
