/*
 * Builds the rows of the corrected listening result and starts the actions that follow from it.
 * Stored answers and the answer key are joined by question id into ListeningResultRow values, each
 * judged by isListeningAnswerCorrect, and correctionRows turns those into maps for QML. An absent
 * answer or key travels as an invalid variant, which reviewLabel turns into empty text. The
 * actions keep no state and ask rootNavigator() for its router at the time of the call.
 */
#include "features/listening/presentation/listening_result_page_rules.h"

#include "core/router/root_navigator.h"
#include "features/exams/utils/module_result_navigation.h"
#include "features/listening/presentation/listening_widget_rules.h"
#include "features/listening/utils/listening_answers.h"
#include "features/prep_tips/utils/prep_tips_navigation.h"

#include <QJSEngine>

namespace vesk {

namespace {

// Looks up with constFind rather than value(), so an id that is missing stays distinct from one
// stored with empty text.
std::optional<QString> valueOf(const QMap<QString, QString> &map, const QString &id)
{
    const auto found = map.constFind(id);
    return found == map.cend() ? std::nullopt : std::optional<QString>(*found);
}

} // namespace

QList<ListeningResultRow> listeningResultRows(const ListeningResultArgs &args)
{
    QList<ListeningResultRow> rows;
    rows.reserve(args.questions.size());
    for (const auto &question : args.questions) {
        ListeningResultRow row{
            question.prompt, valueOf(args.answers, question.id), valueOf(args.answerKey, question.id)};
        // The two presence checks come first because they guard the dereferences. The answer
        // "richtig" against the key "+" is correct, since both normalise to "+"; with no key entry
        // the row stays wrong whatever was answered.
        row.correct = row.answer && row.key && isListeningAnswerCorrect(*row.answer, *row.key);
        rows.append(row);
    }
    return rows;
}

ListeningResultPageRules *ListeningResultPageRules::create(QQmlEngine *, QJSEngine *engine)
{
    // The engine is the parent, so the object lives no longer than the engine.
    auto *rules = new ListeningResultPageRules(engine);
    QJSEngine::setObjectOwnership(rules, QJSEngine::JavaScriptOwnership);
    return rules;
}

QVariantList ListeningResultPageRules::correctionRows(const QVariant &args)
{
    // The type must match exactly; no conversion is tried, and the page gets an empty list instead
    // of an error.
    if (args.metaType() != QMetaType::fromType<ListeningResultArgs>())
        return {};
    QVariantList list;
    for (const auto &row : listeningResultRows(args.value<ListeningResultArgs>())) {
        list.append(QVariantMap{{QStringLiteral("prompt"), row.prompt}, {QStringLiteral("hasKey"), row.key.has_value()},
            {QStringLiteral("correct"), row.correct},
            {QStringLiteral("answer"), row.answer ? QVariant(*row.answer) : QVariant()},
            {QStringLiteral("key"), row.key ? QVariant(*row.key) : QVariant()}});
    }
    return list;
}

// With the labels "Yes" and "No", "true" gives "Yes", "falsch" gives "No" and "b" stays "b".
QString ListeningResultPageRules::reviewLabel(
    const QVariant &value, const QString &plusLabel, const QString &minusLabel)
{
    const std::optional<QString> text
        = value.isValid() && !value.isNull() ? std::optional<QString>(value.toString()) : std::nullopt;
    return listeningReviewLabelFor(text, plusLabel, minusLabel).value_or(QString());
}

void ListeningResultPageRules::retry(const QString &teilId, bool timed)
{
    ModuleResultNavigation::retry(rootNavigator().router(), QStringLiteral("listeningExercise"), teilId, timed);
}

void ListeningResultPageRules::leave()
{
    ModuleResultNavigation::leave(rootNavigator().router(), QStringLiteral("listening"));
}

void ListeningResultPageRules::openTips(const QString &teilId)
{
    PrepTipsNavigation::openForModule(rootNavigator().router(), PrepTipsSkills::hoeren, teilId);
}

} // namespace vesk
