// The listening module's answers: normalisation, the correct count, the percent score, the
// remark, the submission answer's reader, the Teil prompt lookup and the body key.

#include "features/listening/domain/entities/listening_attempt_detail.h"
#include "features/listening/domain/entities/listening_submit_result.h"
#include "features/listening/utils/listening_answers.h"

#include "../json_test_support.h"

#include <QtTest>

using namespace vesk;
using vesk::test::Failure;

using TextMap = QMap<QString, QString>;

namespace {

QString mapText(const TextMap &map)
{
    QStringList pairs;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        pairs << it.key() + QLatin1Char('=') + it.value();
    return pairs.join(QLatin1Char(','));
}

} // namespace

class TestListeningAnswers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void normalizes_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("normalized");
        QTest::newRow("richtig with blanks and a capital") << " Richtig "
                                                           << "+";
        QTest::newRow("FALSCH") << "FALSCH"
                                << "-";
        QTest::newRow("capital R") << "R"
                                   << "+";
        QTest::newRow("f") << "f"
                           << "-";
        QTest::newRow("plus") << "plus"
                              << "+";
        QTest::newRow("true") << "TRUE"
                              << "+";
        QTest::newRow("+") << "+"
                           << "+";
        QTest::newRow("minus") << "Minus"
                               << "-";
        QTest::newRow("false") << "false"
                               << "-";
        QTest::newRow("-") << " - "
                           << "-";
        QTest::newRow("wahr stays") << "wahr"
                                    << "wahr";
        QTest::newRow("capital B keeps its case") << "  B "
                                                  << "B";
        QTest::newRow("option id") << "b"
                                   << "b";
        QTest::newRow("empty") << ""
                               << "";
    }
    void normalizes()
    {
        QFETCH(QString, answer);
        QFETCH(QString, normalized);
        QCOMPARE(normalizeListeningAnswer(answer), normalized);
        QCOMPARE(listeningAnswersForApi({{QStringLiteral("q1"), answer}}).value(QStringLiteral("q1")), normalized);
    }

    void countsCorrectItems_data()
    {
        QTest::addColumn<TextMap>("key");
        QTest::addColumn<TextMap>("answers");
        QTest::addColumn<int>("correct");
        QTest::newRow("unanswered and foreign items")
            << TextMap{{"q1", "+"}, {"q2", "-"}} << TextMap{{"q1", "plus"}, {"q3", "-"}} << 1;
        QTest::newRow("key words against signs")
            << TextMap{{"q1", "richtig"}, {"q2", "falsch"}} << TextMap{{"q1", "+"}, {"q2", "f"}} << 2;
        QTest::newRow("option ids keep their case") << TextMap{{"q6", "b"}} << TextMap{{"q6", "B"}} << 0;
        QTest::newRow("empty key") << TextMap{} << TextMap{{"q1", "+"}} << 0;
    }
    void countsCorrectItems()
    {
        QFETCH(TextMap, key);
        QFETCH(TextMap, answers);
        QFETCH(int, correct);
        QCOMPARE(listeningCorrectCount(key, answers), correct);
    }

    void aNullAnswerIsWrong()
    {
        const QMap<QString, std::optional<QString>> answers{
            {QStringLiteral("q1"), std::nullopt}, {QStringLiteral("q2"), QStringLiteral("-")}};
        QCOMPARE(listeningCorrectCount({{"q1", "+"}, {"q2", "-"}}, answers), 1);
    }

    void scoresPercent_data()
    {
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("percent");
        QTest::newRow("1 of 3") << 1 << 3 << 33;
        QTest::newRow("2 of 3") << 2 << 3 << 67;
        QTest::newRow("1 of 8: 12.5 goes up") << 1 << 8 << 13;
        QTest::newRow("5 of 0") << 5 << 0 << 0;
        QTest::newRow("7 of 5 clamps") << 7 << 5 << 100;
        QTest::newRow("negative total") << 1 << -4 << 0;
        QTest::newRow("negative correct clamps") << -1 << 4 << 0;
        QTest::newRow("all") << 4 << 4 << 100;
    }
    void scoresPercent()
    {
        QFETCH(int, correct);
        QFETCH(int, total);
        QFETCH(int, percent);
        QCOMPARE(listeningScorePercent(correct, total), percent);
    }

    void picksTheRemark_data()
    {
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("remark");
        QTest::newRow("0 of 0") << 0 << 0 << "listeningRemarkNothingToGrade";
        QTest::newRow("0 of 4") << 0 << 4 << "listeningRemarkNoCorrectAnswer";
        QTest::newRow("1 of 3") << 1 << 3 << "listeningRemarkLow";
        QTest::newRow("7 of 20: 0.35 is not low") << 7 << 20 << "listeningRemarkProgress";
        QTest::newRow("2 of 4") << 2 << 4 << "listeningRemarkProgress";
        QTest::newRow("11 of 20: 0.55 is solid") << 11 << 20 << "listeningRemarkSolid";
        QTest::newRow("3 of 5") << 3 << 5 << "listeningRemarkSolid";
        QTest::newRow("3 of 4: 0.75 is not below 0.75") << 3 << 4 << "listeningRemarkVeryGood";
        QTest::newRow("4 of 4") << 4 << 4 << "listeningRemarkFullMarks";
        QTest::newRow("5 of 4") << 5 << 4 << "listeningRemarkFullMarks";
    }
    void picksTheRemark()
    {
        QFETCH(int, correct);
        QFETCH(int, total);
        QFETCH(QString, remark);
        QCOMPARE(listeningSyntheticScoreRemark(correct, total), remark);
    }

    void readsTheSubmitResult_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("score"); // "-" for none
        QTest::addColumn<QString>("attemptId"); // "-" for none
        QTest::newRow("everything") << QByteArray("{'answerKey': {'q1': 'richtig', 'q2': 'falsch', 'q3': '+'}, "
                                                  "'score': 67, 'attemptId': ' a-1 '}")
                                    << Failure::None << "q1=+,q2=-,q3=+"
                                    << "67"
                                    << "a-1";
        QTest::newRow("alternative keys, a text score")
            << QByteArray("{'answer_key': {'q6': 'b', 'q7': 'a'}, 'note': '50'}") << Failure::None << "q6=b,q7=a"
            << "50"
            << "-";
        QTest::newRow("note holding the text 80") << QByteArray("{'note': '80'}") << Failure::None << ""
                                                  << "80"
                                                  << "-";
        QTest::newRow("79.5 rounds to 80") << QByteArray("{'score': 79.5}") << Failure::None << ""
                                           << "80"
                                           << "-";
        QTest::newRow("-0.5 rounds away from zero") << QByteArray("{'score': -0.5}") << Failure::None << ""
                                                    << "-1"
                                                    << "-";
        QTest::newRow("not clamped") << QByteArray("{'score': 140}") << Failure::None << ""
                                     << "140"
                                     << "-";
        QTest::newRow("text that is no integer") << QByteArray("{'score': 'gut'}") << Failure::None << ""
                                                 << "-"
                                                 << "-";
        QTest::newRow("decimal text is no integer") << QByteArray("{'score': '79.5'}") << Failure::None << ""
                                                    << "-"
                                                    << "-";
        // The server has the attempt by now: a score the app cannot read is no score, never a failure.
        QTest::newRow("object score is no score") << QByteArray("{'score': {'value': 80}}") << Failure::None << ""
                                                  << "-"
                                                  << "-";
        QTest::newRow("score beyond int is no score") << QByteArray("{'score': 1e300}") << Failure::None << ""
                                                      << "-"
                                                      << "-";
        QTest::newRow("null score falls to note") << QByteArray("{'score': null, 'note': 12}") << Failure::None << ""
                                                  << "12"
                                                  << "-";
        QTest::newRow("null values dropped, numbers as text")
            << QByteArray("{'answerKey': {'q1': 'richtig', 'q2': null, '3': 'falsch', 'q4': 2, 'q5': true}}")
            << Failure::None << "3=-,q1=+,q4=2,q5=+"
            << "-"
            << "-";
        QTest::newRow("a key that is no object") << QByteArray("{'answerKey': ['q1']}") << Failure::None << ""
                                                 << "-"
                                                 << "-";
        QTest::newRow("null key falls to answer_key")
            << QByteArray("{'answerKey': null, 'answer_key': {'q1': 'r'}}") << Failure::None << "q1=+"
            << "-"
            << "-";
        QTest::newRow("blank attempt_id") << QByteArray("{'attempt_id': '   '}") << Failure::None << ""
                                          << "-"
                                          << "-";
        QTest::newRow("attemptId must be text") << QByteArray("{'attemptId': 7}") << Failure::Json << ""
                                                << "-"
                                                << "-";
        QTest::newRow("empty answer") << QByteArray("{}") << Failure::None << ""
                                      << "-"
                                      << "-";
    }
    void readsTheSubmitResult()
    {
        QFETCH(QByteArray, json);
        QFETCH(Failure, failure);
        QFETCH(QString, key);
        QFETCH(QString, score);
        QFETCH(QString, attemptId);
        const QJsonObject object = test::jsonObject(json.constData());
        QCOMPARE(test::outcomeOf([&] { return ListeningSubmitResult::fromJson(object); }).failure, failure);
        if (failure != Failure::None)
            return;
        const auto result = ListeningSubmitResult::fromJson(object);
        QCOMPARE(mapText(result.answerKey), key);
        QCOMPARE(result.score ? QString::number(*result.score) : QStringLiteral("-"), score);
        QCOMPARE(result.attemptId.value_or(QStringLiteral("-")), attemptId);
    }

    void findsTheTeilPrompt_data()
    {
        QTest::addColumn<QString>("teilId");
        QTest::addColumn<QString>("prompt"); // "-" for none
        QTest::newRow("trimmed") << "1"
                                 << "Sie hören Ansagen.";
        QTest::newRow("blank prompt") << "2"
                                      << "-";
        QTest::newRow("first of two with one id") << "3"
                                                  << "erste";
        QTest::newRow("unknown Teil") << "9"
                                      << "-";
    }
    void findsTheTeilPrompt()
    {
        QFETCH(QString, teilId);
        QFETCH(QString, prompt);
        const auto teil = [](const char *id, const char *text) {
            ExerciseType type;
            type.id = QString::fromUtf8(id);
            type.prompt = QString::fromUtf8(text);
            return type;
        };
        const ListeningExerciseTypesResult types{
            {teil("1", "  Sie hören Ansagen. "), teil("2", "   "), teil("3", "erste"), teil("3", "zweite")}};
        QCOMPARE(listeningTeilPromptFor(types, teilId).value_or(QStringLiteral("-")), prompt);
    }

    void plusMinusOptionsAndBodyKeys()
    {
        const auto options = defaultListeningPlusMinusOptions(QStringLiteral("falsch"), QStringLiteral("richtig"));
        QCOMPARE(options.size(), 2);
        QCOMPARE(options.at(0), (ListeningAnswerOption{QStringLiteral("+"), QStringLiteral("richtig")}));
        QCOMPARE(options.at(1), (ListeningAnswerOption{QStringLiteral("-"), QStringLiteral("falsch")}));
        QCOMPARE(listeningExerciseLoadedBodyKey(QStringLiteral("aud-1"), QStringLiteral("r3"), true),
            QStringLiteral("aud-1-r3-live"));
        QCOMPARE(listeningExerciseLoadedBodyKey(QStringLiteral("aud-1"), QStringLiteral("r3"), false),
            QStringLiteral("aud-1-r3-tour"));
    }

    void correctionNeedsAnswersAndKey_data()
    {
        QTest::addColumn<TextMap>("answers");
        QTest::addColumn<TextMap>("key");
        QTest::addColumn<bool>("hasCorrige");
        QTest::newRow("both") << TextMap{{"q1", "+"}} << TextMap{{"q1", "-"}} << true;
        QTest::newRow("answers without a key") << TextMap{{"q1", "+"}} << TextMap{} << false;
        QTest::newRow("a key without answers") << TextMap{} << TextMap{{"q1", "-"}} << false;
    }
    void correctionNeedsAnswersAndKey()
    {
        QFETCH(TextMap, answers);
        QFETCH(TextMap, key);
        QFETCH(bool, hasCorrige);
        ListeningAttemptDetail detail;
        detail.answers = answers;
        detail.answerKey = key;
        QCOMPARE(detail.hasCorrige(), hasCorrige);
    }
};

QTEST_GUILESS_MAIN(TestListeningAnswers)
#include "tst_listening_answers.moc"
