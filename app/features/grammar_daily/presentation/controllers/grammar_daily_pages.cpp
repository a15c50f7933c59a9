/*
 * Backs the grammar pages with stateless helpers: it lists the tracks, maps a track to its route,
 * moves through the root navigator and turns Markdown into rich text. QML calls these static
 * methods straight on the singleton. A call that navigates asks for the router first and does
 * nothing when there is none.
 */
#include "features/grammar_daily/presentation/controllers/grammar_daily_pages.h"

#include "core/providers/provider_container.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "features/grammar_daily/domain/providers/grammar_daily_provider.h"
#include "features/grammar_daily/services/grammar_daily_service.h"
#include "features/grammar_daily/utils/grammar_daily_tracks.h"
#include "features/grammar_daily/utils/grammar_markdown.h"

#include <QDebug>
#include <QJSEngine>

#include <exception>

namespace vesk {

GrammarDailyPages *GrammarDailyPages::create(QQmlEngine *, QJSEngine *engine)
{
    // The engine is both parent and owner, so the object lives no longer than the engine that
    // asked for it.
    auto *pages = new GrammarDailyPages(engine);
    QJSEngine::setObjectOwnership(pages, QJSEngine::JavaScriptOwnership);
    return pages;
}

QVariantList GrammarDailyPages::tracks()
{
    QVariantList list;
    for (const auto &track : grammarDailyTracks())
        list.append(QVariant::fromValue(track));
    return list;
}

QString GrammarDailyPages::trackRouteName(const QString &trackId)
{
    if (trackId == QLatin1String("heute"))
        return lessonRouteName;
    if (trackId == QLatin1String("qcm"))
        return qcmLevelsRouteName;
    return {};
}

void GrammarDailyPages::openTrack(const QString &trackId)
{
    // An unknown id gives an empty route name, which must not reach the router.
    const QString routeName = trackRouteName(trackId);
    if (auto *router = rootNavigator().router(); router && !routeName.isEmpty())
        router->pushNamed(routeName);
}

void GrammarDailyPages::go(const QString &routeName)
{
    if (auto *router = rootNavigator().router())
        router->goNamed(routeName);
}

void GrammarDailyPages::readStoresAhead()
{
    ProviderContainer *providers = appContainer();
    if (!providers)
        return;
    // Only ahead of the calls that need it: where the service cannot be had, they find out.
    try {
        providers->read(grammarDailyServiceProvider)->readStoresAhead();
    } catch (const std::exception &error) {
        qWarning().noquote() << "Grammar: the stored attempts could not be read ahead:" << error.what();
    }
}

QString GrammarDailyPages::qcmLevelsTitle(const QString &fallback, const QString &topicTitle)
{
    return vesk::qcmLevelsPageTitle(fallback, topicTitle);
}

QString GrammarDailyPages::explanationRichText(const QString &explanation)
{
    return grammarMarkdownToRichText(grammarNormalizeExplanation(explanation));
}

// With track "heute" and no levels this goes to the choice page. The same track with pageLevel "2"
// opens the configuration of level 2, since a page level alone is enough to count as QCM. With
// qcmLevelId "3" and pageLevel "2" the result's own level wins and 3 is opened.
void GrammarDailyPages::leaveResult(const QString &track, const QString &qcmLevelId, const QString &pageLevel)
{
    auto *router = rootNavigator().router();
    if (!router)
        return;
    if (track != QLatin1String("qcm") && pageLevel.isEmpty()) {
        router->goNamed(choiceRouteName);
        return;
    }
    const QString level = qcmLevelId.isEmpty() ? pageLevel : qcmLevelId;
    if (level.isEmpty())
        router->goNamed(qcmLevelsRouteName);
    else
        router->goNamed(QStringLiteral("grammarQcmConfig"), {}, {{QStringLiteral("level"), level}});
}

// Pushes where leaveResult goes, so the retry opens on top of the result instead of replacing the
// location.
void GrammarDailyPages::retryResult(const QString &track, const QString &qcmLevelId)
{
    auto *router = rootNavigator().router();
    if (!router)
        return;
    if (track != QLatin1String("qcm"))
        router->pushNamed(lessonRouteName);
    else if (qcmLevelId.isEmpty())
        router->pushNamed(qcmLevelsRouteName);
    else
        router->pushNamed(QStringLiteral("grammarQcmConfig"), {}, {{QStringLiteral("level"), qcmLevelId}});
}

// Takes the Markdown as it is; explanationRichText is the variant that normalizes its text first.
QString GrammarDailyPages::richText(const QString &markdown)
{
    return grammarMarkdownToRichText(markdown);
}

} // namespace vesk
