import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Reading
import Vesk.Vocab

// A quiz round's result (a VocabQuizResultArgs from the route) on the reading result view, with
// the quiz attempts stored on the device. "10 new questions" closes the page with true, which
// starts the next round on the quiz page; leaving goes to the vocabulary home.
Rectangle {
    id: page
    objectName: "vocabQuizResultPage"

    property var args

    color: VkTheme.palette.surface

    ProviderWatch {
        id: history
        provider: "vocabQuizAttempts"
    }

    function rows() {
        const list = [];
        const corrections = page.args ? page.args.corrections : [];
        for (let i = 0; i < corrections.length; ++i) {
            const c = corrections[i];
            list.push({
                prompt: VkTexts.of(c.summary),
                userAnswerLabel: VkTexts.of(VocabStyle.quizAnswerText(c.chosenAnswer)),
                expectedAnswerLabel: VkTexts.of(VocabStyle.quizAnswerText(c.correctAnswer)),
                isCorrect: c.isCorrect
            });
        }
        return list;
    }

    VkScrollableContent {
        anchors.fill: parent

        ReadingResultView {
            objectName: "vocabQuizResultView"
            width: parent.width
            scorePercent: page.args ? page.args.scorePercent : 0
            correctCount: page.args ? page.args.correctCount : 0
            totalQuestions: page.args ? page.args.totalQuestions : 0
            durationSeconds: page.args ? page.args.durationSeconds : 0
            remark: page.args ? qsTrId(page.args.remark) : ""
            passThreshold: 60
            attempts: history.loading || history.hasError || !history.value ? [] : history.value
            corrections: page.rows()
            tipsAvailable: false
            retryLabel: qsTrId("vocabQuizNewQuestions")
            onRetry: {
                if (RootNavigator.router)
                    RootNavigator.router.pop(true);
            }
            onLeave: {
                if (RootNavigator.router)
                    RootNavigator.router.goNamed("vocabHome");
            }
        }
    }
}
