#include "core/router/app_router.h"

#include "core/router/root_navigator.h"

#include <QMetaProperty>

namespace vesk {

namespace {

const QString placeholderPage = QStringLiteral("RoutePlaceholderPage");
const QString bareReturnPage = QStringLiteral("RouteBareReturnPage");

using Arguments = std::function<QVariantMap(const RouterState &)>;

QVariantMap noArguments(const RouterState &)
{
    return {};
}

// "timed", "fromLobby": only the exact text "true" sets a flag.
bool flag(const RouterState &state, const QString &key)
{
    return state.queryParameter(key) == QLatin1String("true");
}

// A query parameter that may be absent: the page then receives no value.
QVariant optionalQuery(const RouterState &state, const QString &key)
{
    const auto value = state.optionalQueryParameter(key);
    return value ? QVariant(*value) : QVariant();
}

QVariant optionalQueryOrElse(const RouterState &state, const QString &key, const QString &otherKey)
{
    const auto value = state.optionalQueryParameter(key);
    return value ? QVariant(*value) : optionalQuery(state, otherKey);
}

// Whether the navigation's extra object is a record of the named type (e.g. "vesk::ListeningResultArgs").
bool extraIs(const QVariant &extra, const char *typeName)
{
    return extra.isValid() && qstrcmp(extra.metaType().name(), typeName) == 0;
}

QString gadgetText(const QVariant &value, const char *property)
{
    const QMetaObject *meta = value.metaType().metaObject();
    if (!meta)
        return {};
    const int index = meta->indexOfProperty(property);
    return index < 0 ? QString() : meta->property(index).readOnGadget(value.constData()).toString();
}

QVariantMap pagePropertiesFor(const QString &pageName, const QVariantMap &arguments)
{
    if (pageComponentFor(pageName) == placeholderPage)
        return {{QStringLiteral("pageName"), pageName}, {QStringLiteral("pageArguments"), arguments}};
    return arguments;
}

RouteDefinition page(QString path, QString name, QString pageName, Arguments arguments = noArguments,
    std::vector<RouteDefinition> children = {})
{
    RouteDefinition route;
    route.path = std::move(path);
    route.name = std::move(name);
    route.page = pageComponentFor(pageName);
    route.properties = [pageName, arguments = std::move(arguments)](
                           const RouterState &state) { return pagePropertiesFor(pageName, arguments(state)); };
    route.children = std::move(children);
    return route;
}

// A route whose page is chosen from the state: `choose` gives the page name and its arguments.
struct Choice {
    QString pageName;
    QVariantMap arguments;
    QString key;
};
RouteDefinition chosenPage(QString path, QString name, std::function<Choice(const RouterState &)> choose)
{
    RouteDefinition route;
    route.path = std::move(path);
    route.name = std::move(name);
    route.page = placeholderPage;
    route.choosePage = [choose](const RouterState &state) { return pageComponentFor(choose(state).pageName); };
    route.properties = [choose](const RouterState &state) {
        const Choice choice = choose(state);
        return pagePropertiesFor(choice.pageName, choice.arguments);
    };
    route.pageKey = [choose](const RouterState &state) { return choose(state).key; };
    return route;
}

Choice bareReturn(const QString &hub)
{
    return {bareReturnPage, {{QStringLiteral("targetRouteName"), hub}}, {}};
}

QVariantMap teilArgument(const RouterState &state)
{
    return {{QStringLiteral("teilId"), state.queryParameter(QStringLiteral("type"))}};
}

QVariantMap teilAndTimed(const RouterState &state)
{
    return {{QStringLiteral("teilId"), state.queryParameter(QStringLiteral("type"))},
        {QStringLiteral("timed"), flag(state, QStringLiteral("timed"))}};
}

Choice listeningResult(const RouterState &state)
{
    if (extraIs(state.extra, "vesk::ListeningResultArgs")) {
        return {QStringLiteral("ListeningResultPage"), {{QStringLiteral("args"), state.extra}},
            QStringLiteral("listening-result-extra-") + gadgetText(state.extra, "teilId")};
    }
    const QString teilId = state.queryParameter(QStringLiteral("type"));
    const QString attemptId = state.queryParameter(QStringLiteral("attemptId"));
    if (teilId.isEmpty() || attemptId.isEmpty())
        return bareReturn(QStringLiteral("listening"));
    return {QStringLiteral("ExamsListeningResultLoader"),
        {{QStringLiteral("teilId"), teilId}, {QStringLiteral("attemptId"), attemptId},
            {QStringLiteral("returnRouteName"), QStringLiteral("listening")}},
        QStringLiteral("listening-result-") + attemptId};
}

// Reading and Sprachbausteine look at the query first, then at the extra object.
std::function<Choice(const RouterState &)> queryFirstResult(
    QString module, QString loader, QString resultPage, const char *argsType)
{
    return [=](const RouterState &state) -> Choice {
        const QString teilId = state.queryParameter(QStringLiteral("type"));
        const QString attemptId = state.queryParameter(QStringLiteral("attemptId"));
        if (!teilId.isEmpty() && !attemptId.isEmpty()) {
            return {loader,
                {{QStringLiteral("teilId"), teilId}, {QStringLiteral("attemptId"), attemptId},
                    {QStringLiteral("returnRouteName"), module}},
                module + QStringLiteral("-result-") + attemptId};
        }
        if (extraIs(state.extra, argsType))
            return {resultPage, {{QStringLiteral("args"), state.extra}}, {}};
        return bareReturn(module);
    };
}

Choice vocabQuizResult(const RouterState &state)
{
    if (extraIs(state.extra, "vesk::VocabQuizResultArgs"))
        return {QStringLiteral("VocabQuizResultPage"), {{QStringLiteral("args"), state.extra}}, {}};
    return bareReturn(QStringLiteral("vocabHome"));
}

// The block names the exam day knows; any other block shows the exam-day hub.
std::optional<QString> tryParseExamBlock(const QString &text)
{
    for (const char *block : {"LESEN_SPRACHBAUSTEINE", "HOEREN", "SCHREIBEN"}) {
        if (text == QLatin1String(block))
            return QString::fromLatin1(block);
    }
    return std::nullopt;
}

Choice examDayBlock(const RouterState &state)
{
    const auto block = tryParseExamBlock(state.pathParameter(QStringLiteral("block")));
    if (!block)
        return {QStringLiteral("ExamDayPage"), {}, {}};
    return {QStringLiteral("ExamDayBlockPage"),
        {{QStringLiteral("attemptId"), state.pathParameter(QStringLiteral("attemptId"))},
            {QStringLiteral("block"), *block}},
        {}};
}

QVariantMap callArguments(const RouterState &state)
{
    return {{QStringLiteral("sessionId"), optionalQuery(state, QStringLiteral("sessionId"))},
        {QStringLiteral("roomId"), optionalQueryOrElse(state, QStringLiteral("roomId"), QStringLiteral("code"))},
        {QStringLiteral("partnerNameKey"), optionalQuery(state, QStringLiteral("partnerNameKey"))},
        {QStringLiteral("partnerName"), optionalQuery(state, QStringLiteral("partnerName"))},
        {QStringLiteral("role"),
            state.queryParameter(QStringLiteral("role")) == QLatin1String("host") ? QStringLiteral("host")
                                                                                  : QStringLiteral("guest")},
        {QStringLiteral("fromLobby"), flag(state, QStringLiteral("fromLobby"))}};
}

int teilNumberOf(const QString &text)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    return ok ? number : 0;
}

QString qcmLevel(const RouterState &state)
{
    return state.optionalQueryParameter(QStringLiteral("level")).value_or(QStringLiteral("1"));
}

ShellBranch branch(std::vector<RouteDefinition> routes)
{
    return ShellBranch{{}, std::move(routes)};
}

ShellRoute appShell()
{
    ShellRoute shell;
    auto &b = shell.branches;
    b.push_back(branch({page("/home", "home", "HomePage")}));
    b.push_back(branch({page("/listening", "listening", "ListeningExerciseTypePage", noArguments,
        {page("config", "listeningConfig", "ListeningConfigPage", teilArgument),
            page("exercise", "listeningExercise", "ListeningExercisePage", teilAndTimed),
            chosenPage("result", "listeningResult", listeningResult)})}));
    b.push_back(branch({page("/speaking", "speaking", "SpeakingExerciseTypePage", noArguments,
        {page("config", "speakingConfig", "SpeakingConfigPage", teilArgument),
            page("exercise", "speakingExercise", "SpeakingExercisePage",
                [](const RouterState &state) {
                    auto arguments = teilArgument(state);
                    arguments.insert(QStringLiteral("viewOnly"), false);
                    return arguments;
                }),
            page("evaluation-result", "speakingEvaluationResult", "SpeakingEvaluationResultPage", teilArgument),
            page("stt-sandbox", "speakingSttSandbox", "SpeakingSttSandboxPage")})}));
    b.push_back(branch({page("/speaking-peer", "speakingPeer", "SpeakingPeerEntryPage", noArguments,
        {page("lobby", "speakingPeerLobby", "SpeakingPeerLobbyPage"),
            page("host", "speakingPeerHost", "SpeakingPeerHostWaitingPage"),
            page("join", "speakingPeerJoin", "SpeakingPeerJoinPage",
                [](const RouterState &state) {
                    return QVariantMap{{QStringLiteral("roomId"), optionalQuery(state, QStringLiteral("roomId"))}};
                }),
            page("call", "speakingPeerCall", "SpeakingPeerCallPage", callArguments)})}));
    b.push_back(branch({page("/reading", "reading", "ReadingExerciseTypePage", noArguments,
        {page("config", "readingConfig", "ReadingConfigPage", teilArgument),
            page("exercise", "readingExercise", "ReadingExercisePage", teilAndTimed),
            chosenPage("result", "readingResult",
                queryFirstResult(
                    "reading", "ExamsReadingResultLoader", "ReadingResultPage", "vesk::ReadingResultArgs")),
            page("tour-score", "productTourScore", "ProductTourScorePreviewPage")})}));
    b.push_back(branch({page("/writing", "writing", "WritingExerciseTypePage", noArguments,
        {page("config", "writingConfig", "WritingConfigPage", teilArgument),
            page("prep", "writingPrep", "WritingVorbereitungPage", teilAndTimed),
            page("exercise", "writingExercise", "WritingExercisePage",
                [](const RouterState &state) {
                    auto arguments = teilAndTimed(state);
                    arguments.insert(QStringLiteral("viewOnly"), false);
                    return arguments;
                }),
            page("correction-result", "writingCorrectionResult", "WritingCorrectionResultPage",
                [](const RouterState &state) {
                    return QVariantMap{{QStringLiteral("teilId"), state.queryParameter(QStringLiteral("type"))},
                        {QStringLiteral("attemptId"), state.queryParameter(QStringLiteral("attemptId"))},
                        {QStringLiteral("embedded"), false}};
                })})}));
    b.push_back(branch({page("/sprachbausteine", "sprachbausteine", "SprachbausteineExerciseTypePage", noArguments,
        {page("config", "sprachbausteineConfig", "SprachbausteineConfigPage", teilArgument),
            page("exercise", "sprachbausteineExercise", "SprachbausteineExercisePage", teilAndTimed),
            chosenPage("result", "sprachbausteineResult",
                queryFirstResult("sprachbausteine", "ExamsSprachbausteineResultLoader", "SprachbausteineResultPage",
                    "vesk::SprachbausteineResultArgs"))})}));
    b.push_back(branch({page("/reglages", "reglages", "ReglagesPage", noArguments,
        {page("profile", "settingsProfile", "ProfileEditPage"),
            page("change-password", "settingsChangePassword", "ChangePasswordPage")})}));
    const auto moduleAndTeil = [](const RouterState &state) {
        return QVariantMap{{QStringLiteral("module"), state.pathParameter(QStringLiteral("module"))},
            {QStringLiteral("teilId"), state.pathParameter(QStringLiteral("teilId"))}};
    };
    b.push_back(branch({page("/exams", "exams", "ExamsPage", noArguments,
        {page(":module/:teilId/config", "examsModuleConfig", "examsConfigPageForModule", moduleAndTeil),
            page(":module/:teilId/exercise", "examsModuleExercise", "examsExercisePageForModule",
                [moduleAndTeil](const RouterState &state) {
                    auto arguments = moduleAndTeil(state);
                    arguments.insert(QStringLiteral("timed"), flag(state, QStringLiteral("timed")));
                    return arguments;
                }),
            page(":module/:teilId/result", "examsModuleResult", "examsResultPageForModule",
                [moduleAndTeil](const RouterState &state) {
                    auto arguments = moduleAndTeil(state);
                    arguments.insert(QStringLiteral("routerState"), QVariant::fromValue(state));
                    return arguments;
                })})}));
    const auto attemptArgument = [](const RouterState &state) {
        return QVariantMap{{QStringLiteral("attemptId"), state.pathParameter(QStringLiteral("attemptId"))}};
    };
    RouteDefinition block = chosenPage("block/:block", "examDayBlock", examDayBlock);
    b.push_back(branch({page("/exam-day", "examDay", "ExamDayPage", noArguments,
        {page("notifications", "examDayNotifications", "ExamDayNotificationsPage"),
            page("attempt/:attemptId", "examDayAttempt", "ExamDayAttemptPage", attemptArgument,
                {block, page("speaking", "examDaySpeaking", "ExamDaySpeakingPage", attemptArgument),
                    page("result", "examDayResult", "ExamDayResultPage", attemptArgument)})})}));
    b.push_back(branch({page("/sivra", "speakingSivraLive", "SpeakingSivraLivePage")}));
    b.push_back(branch({page("/ueben", "ueben", "UebenHubPage")}));
    b.push_back(branch({page("/prep-tips", "prepTipsList", "PrepTipsListPage", noArguments,
        {page(":skill/:teil", "prepTips", "PrepTipDetailPage", [](const RouterState &state) {
            return QVariantMap{{QStringLiteral("skill"), state.pathParameter(QStringLiteral("skill"))},
                {QStringLiteral("teilNumber"), teilNumberOf(state.pathParameter(QStringLiteral("teil")))}};
        })})}));
    const auto position = [](const RouterState &state) {
        return QVariantMap{{QStringLiteral("pos"), optionalQuery(state, QStringLiteral("pos"))}};
    };
    b.push_back(branch({page("/enrich", "enrich", "EnrichHubPage"), page("/vocab/soon", "vocabStub", "VocabStubPage"),
        page("/vocab", "vocabHome", "VocabHomePage"),
        page("/vocab/entry/:entryId", "vocabEntry", "VocabEntryPage",
            [](const RouterState &state) {
                return QVariantMap{{QStringLiteral("entryId"), state.pathParameter(QStringLiteral("entryId"))}};
            }),
        page("/vocab/quiz", "vocabQuiz", "VocabQuizPage", position),
        chosenPage("/vocab/quiz/result", "vocabQuizResult", vocabQuizResult),
        page("/vocab/flashcards", "vocabFlashcards", "VocabFlashcardsPage", position),
        page("/grammar-exam", "grammarExamStub", "GrammarExamStubPage"),
        page("/grammar-daily", "grammarDaily", "GrammarDailyChoicePage", noArguments,
            {page("lesson", "grammarDailyLesson", "GrammarDailyLessonPage"),
                page("result", "grammarDailyResult", "GrammarDailyResultPage",
                    [](const RouterState &state) {
                        return QVariantMap{
                            {QStringLiteral("args"),
                                extraIs(state.extra, "vesk::GrammarDailyResultArgs") ? state.extra : QVariant()},
                            {QStringLiteral("attemptId"), optionalQuery(state, QStringLiteral("attemptId"))},
                            {QStringLiteral("level"), optionalQuery(state, QStringLiteral("level"))}};
                    }),
                page("qcm", "grammarQcmLevels", "GrammarQcmLevelsPage", noArguments,
                    {page("config", "grammarQcmConfig", "GrammarQcmConfigPage",
                         [](const RouterState &state) {
                             return QVariantMap{{QStringLiteral("level"), qcmLevel(state)}};
                         }),
                        page("exercise", "grammarQcmExercise", "GrammarQcmExercisePage", [](const RouterState &state) {
                            return QVariantMap{{QStringLiteral("level"), qcmLevel(state)},
                                {QStringLiteral("timed"), flag(state, QStringLiteral("timed"))}};
                        })})})}));
    return shell;
}

} // namespace

QString pageComponentFor(const QString &pageName)
{
    // Pages built so far, by the name the route table gives them.
    static const QHash<QString, QString> builtPages{
        {bareReturnPage, bareReturnPage},
        {QStringLiteral("ListeningExerciseTypePage"), QStringLiteral("ListeningExerciseTypePage")},
        {QStringLiteral("ListeningConfigPage"), QStringLiteral("ListeningConfigPage")},
    };
    return builtPages.value(pageName, placeholderPage);
}

RouterConfig appRouterConfig(RedirectGuard guard, std::vector<std::shared_ptr<RouterObserver>> observers)
{
    RouterConfig config;
    config.routes.emplace_back(page("/", "onboarding", "OnboardingPage"));
    config.routes.emplace_back(page("/app-intro", "appPurposeOnboarding", "AppPurposeOnboardingPage"));
    config.routes.emplace_back(page("/login", "login", "LoginPage"));
    config.routes.emplace_back(page("/forgot-password", "forgotPassword", "ForgotPasswordPage"));
    config.routes.emplace_back(page("/reset-password", "resetPassword", "ResetPasswordPage"));
    config.routes.emplace_back(page("/register", "register", "RegisterPage"));
    config.routes.emplace_back(page("/verify-email", "verifyEmail", "VerifyEmailPage", [](const RouterState &state) {
        return QVariantMap{{QStringLiteral("token"), optionalQuery(state, QStringLiteral("token"))}};
    }));
    config.routes.emplace_back(appShell());
    config.routes.emplace_back(
        RouteDefinition::redirectTo(QStringLiteral("/speaking/sivra-live"), QStringLiteral("/sivra")));
    config.routes.emplace_back(RouteDefinition::redirectTo(QStringLiteral("/mock-exams"), QStringLiteral("/exams")));
    config.redirect = std::move(guard);
    config.observers = std::move(observers);
    config.navigator = &rootNavigator();
    return config;
}

} // namespace vesk

#include "core/analytics/analytics_providers.h"
#include "core/router/vk_router_guards.h"

namespace vesk {

const Provider<std::shared_ptr<Router>> appRouterProvider{"appRouter",
    [](Ref &ref) {
        auto observer = ref.read(analyticsRouteObserverProvider);
        auto config = appRouterConfig(
            [](const RouterState &state) { return VkRouterGuards::getAuthRedirect(state); }, {observer});
        return std::make_shared<Router>(std::move(config));
    },
    {}};

} // namespace vesk
