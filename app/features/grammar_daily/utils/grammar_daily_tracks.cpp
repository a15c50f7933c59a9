/*
 * Holds the fixed list of grammar tracks and turns it into exercise types. Titles are literal
 * text, while subtitles and prompts stay text ids until grammarDailyChoiceTypes passes them to the
 * caller's translate function. A separate helper picks the title of the levels page.
 */
#include "features/grammar_daily/utils/grammar_daily_tracks.h"

#include <QtGlobal>

namespace vesk {

QList<GrammarDailyTrack> grammarDailyTracks()
{
    // QT_TRID_NOOP only marks an id for Qt's translation tools and yields it unchanged, so nothing
    // is translated here.
    return {
        GrammarDailyTrack{.id = QStringLiteral("heute"),
            .imagePath = QStringLiteral("assets/images/enrich/grammar_daily_heute.jpg"),
            .title = QStringLiteral("Grammatik heute"),
            .subtitleId = QString::fromLatin1(QT_TRID_NOOP("grammarTrackHeuteSubtitle")),
            .promptId = QString::fromLatin1(QT_TRID_NOOP("grammarTrackHeutePrompt")),
            .durationMinutes = 10},
        GrammarDailyTrack{.id = QStringLiteral("qcm"),
            .imagePath = QStringLiteral("assets/images/enrich/grammar_daily_qcm.jpg"),
            .title = QStringLiteral("Grammatik QCM"),
            .subtitleId = QString::fromLatin1(QT_TRID_NOOP("grammarTrackQcmSubtitle")),
            .promptId = QString::fromLatin1(QT_TRID_NOOP("grammarTrackQcmPrompt")),
            .durationMinutes = 15},
    };
}

QList<ExerciseType> grammarDailyChoiceTypes(const std::function<QString(const QString &)> &translate)
{
    QList<ExerciseType> types;
    const auto tracks = grammarDailyTracks();
    for (qsizetype index = 0; index < tracks.size(); ++index) {
        const GrammarDailyTrack &track = tracks.at(index);
        ExerciseType type;
        type.id = track.id;
        type.title = track.title;
        type.subtitle = translate(track.subtitleId);
        type.prompt = translate(track.promptId);
        type.imagePath = track.imagePath;
        type.progress = 0;
        // Parts follow list order: "heute" at index 0 gets 1 and "qcm" gets 2, so reordering the
        // tracks renumbers them.
        type.part = static_cast<int>(index) + 1;
        type.durationMinutes = track.durationMinutes;
        type.playsAllowed = 0;
        types.append(type);
    }
    return types;
}

QString qcmLevelsPageTitle(const QString &fallback, const std::optional<QString> &title)
{
    // A missing title and one of blanks both end up empty here and take the fallback, which is
    // returned untrimmed.
    const QString trimmed = title.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? fallback : trimmed;
}

} // namespace vesk
