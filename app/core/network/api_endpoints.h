#pragma once

#include <QString>

#include <stdexcept>

namespace vesk {

// Raised when an identifier cannot be one path segment (empty, "." or "..").
class InvalidPathSegment : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The backend's REST paths, relative to Environment::apiBaseUrl(). Identifiers are inserted
// percent-encoded, one segment each: an id from a link or a route cannot add "/", "?" or "#".
struct ApiEndpoints {
    // Accounts
    static inline const QString authLogin = QStringLiteral("/api/auth/login");
    static inline const QString authRegister = QStringLiteral("/api/auth/register");
    static inline const QString authVerifyEmail = QStringLiteral("/api/auth/verify-email");
    static inline const QString authForgotPassword = QStringLiteral("/api/auth/forgot-password");
    static inline const QString authResetPassword = QStringLiteral("/api/auth/reset-password");
    static inline const QString authChangePassword = QStringLiteral("/api/auth/change-password");
    static inline const QString authProfile = QStringLiteral("/api/auth/profile");
    static inline const QString authLogout = QStringLiteral("/api/auth/logout");
    static inline const QString authRefresh = QStringLiteral("/api/auth/refresh");

    // Home, model test of the week, tips
    static inline const QString progressMe = QStringLiteral("/api/progress/me");
    static inline const QString modelltestOfTheWeek = QStringLiteral("/api/modelltests/of-the-week");
    static inline const QString prepTips = QStringLiteral("/api/prep-tips");

    // Listening and Sprachbausteine
    static inline const QString listeningTeils = QStringLiteral("/api/listening/teils");
    static inline const QString listeningExercise = QStringLiteral("/api/listening/exercise");
    static inline const QString listeningSubmit = QStringLiteral("/api/listening/submit");
    static inline const QString listeningSessions = QStringLiteral("/api/listening/sessions");
    static inline const QString sprachbausteineExercise = QStringLiteral("/api/sprachbausteine/exercise");
    static inline const QString sprachbausteineSubmit = QStringLiteral("/api/sprachbausteine/submit");
    static inline const QString sprachbausteineSessions = QStringLiteral("/api/sprachbausteine/sessions");

    // Reading and writing
    static inline const QString readingExercise = QStringLiteral("/api/reading/exercise");
    static inline const QString readingSubmit = QStringLiteral("/api/reading/submit");
    static inline const QString readingSessions = QStringLiteral("/api/reading/sessions");
    static inline const QString writingExercise = QStringLiteral("/api/writing/exercise");
    static inline const QString writingSubmit = QStringLiteral("/api/writing/submit");
    static inline const QString writingSessions = QStringLiteral("/api/writing/sessions");

    // Speaking and peer rooms
    static inline const QString speakingTeils = QStringLiteral("/api/speaking/teils");
    static inline const QString speakingEvaluate = QStringLiteral("/api/speaking/evaluate");
    static inline const QString speakingSessions = QStringLiteral("/api/speaking/sessions");
    static inline const QString speakingLiveToken = QStringLiteral("/api/speaking/live-token");
    static inline const QString speakingLiveSessionEnd = QStringLiteral("/api/speaking/live-session/end");
    static inline const QString speakingSivraTopics = QStringLiteral("/api/speaking/sivra-topics");
    static inline const QString speakingRoomsIceServers = QStringLiteral("/api/speaking/rooms/ice-servers");
    static inline const QString speakingRooms = QStringLiteral("/api/speaking/rooms");

    // Exam day and notifications
    static inline const QString examSessions = QStringLiteral("/api/exams/sessions");
    static inline const QString meNotifications = QStringLiteral("/api/me/notifications");
    static inline const QString meNotificationsRead = QStringLiteral("/api/me/notifications/read");

    // Grammar and vocabulary
    static inline const QString grammarOfTheDay = QStringLiteral("/api/grammar/of-the-day");
    static inline const QString grammarLessonComplete = QStringLiteral("/api/grammar/of-the-day/lesson/complete");
    static inline const QString grammarExercisesOfTheDay = QStringLiteral("/api/grammar/exercises/of-the-day");
    static inline const QString grammarExercisesPractice = QStringLiteral("/api/grammar/exercises/practice");
    static inline const QString grammarLevels = QStringLiteral("/api/grammar/levels");
    static inline const QString grammarPracticeSubmit = QStringLiteral("/api/grammar/practice/submit");
    static inline const QString grammarPracticeSessions = QStringLiteral("/api/grammar/practice/sessions");
    static inline const QString vocabOfTheWeek = QStringLiteral("/api/vocab/of-the-week");
    static inline const QString vocabSearch = QStringLiteral("/api/vocab/search");

    // Paths with identifiers. Each throws InvalidPathSegment for an empty, "." or ".." argument.
    [[nodiscard]] static QString examAttempt(const QString &attemptId);
    [[nodiscard]] static QString examBlock(const QString &attemptId, const QString &block);
    [[nodiscard]] static QString examBlockStart(const QString &attemptId, const QString &block);
    [[nodiscard]] static QString examBlockAnswers(const QString &attemptId, const QString &block);
    [[nodiscard]] static QString examBlockSubmit(const QString &attemptId, const QString &block);
    [[nodiscard]] static QString examAudioPlay(const QString &attemptId, const QString &audioId);
    [[nodiscard]] static QString examSpeaking(const QString &attemptId);
    [[nodiscard]] static QString examResult(const QString &attemptId);
    [[nodiscard]] static QString examSessionStart(const QString &sessionId);
    [[nodiscard]] static QString meNotificationRead(const QString &notificationId);
    [[nodiscard]] static QString listeningAudioPlay(const QString &audioId);
    [[nodiscard]] static QString speakingRoom(const QString &roomId);
    [[nodiscard]] static QString speakingRoomByCode(const QString &roomCode);
    [[nodiscard]] static QString vocabEntry(const QString &entryId);
    [[nodiscard]] static QString vocabEntryProgress(const QString &entryId);
    [[nodiscard]] static QString prepTip(const QString &skill, int teilNumber);

    // One identifier as a path segment, percent-encoded.
    [[nodiscard]] static QString segment(const QString &value);
    // The "teilNumber" of a history query: the Teil id as an integer when it reads as one ("01"
    // gives "1"), otherwise the id's text.
    [[nodiscard]] static QString teilNumberQueryValue(const QString &teilId);
};

} // namespace vesk
