#include "features/grammar_daily/presentation/controllers/grammar_daily_pages.h"

#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "features/grammar_daily/utils/grammar_daily_tracks.h"
#include "features/grammar_daily/utils/grammar_markdown.h"

#include <QJSEngine>

namespace vesk {

GrammarDailyPages *GrammarDailyPages::create(QQmlEngine *, QJSEngine *engine)
{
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
    const QString routeName = trackRouteName(trackId);
    if (auto *router = rootNavigator().router(); router && !routeName.isEmpty())
        router->pushNamed(routeName);
}

void GrammarDailyPages::go(const QString &routeName)
{
    if (auto *router = rootNavigator().router())
        router->goNamed(routeName);
}

QString GrammarDailyPages::richText(const QString &markdown)
{
    return grammarMarkdownToRichText(markdown);
}

} // namespace vesk
