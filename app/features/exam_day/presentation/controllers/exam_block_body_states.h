#pragma once

#include "core/localization/text_key.h"
#include "features/exam_day/domain/entities/exam_block.h"
#include "features/exam_day/domain/exam_hoeren_playback.h"
#include "features/reading/domain/entities/reading_exercise_payload.h"
#include "features/sprachbausteine/domain/entities/sprachbausteine_exercise_payload.h"
#include "features/writing/domain/entities/writing_exercise_payload.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace vesk {

class ExamBlockSession;
class ExamDayBlockPageController;

// The Lesen and Sprachbausteine block: one tab per reading Teil, then the two gap texts, shown
// with the reading panes and the gap-text body. Every choice goes into the block session's
// answers, which the panes read back at every change; nothing is kept here but the tab and the
// half-made pairs (shared by the Teile of one kind, kept across tabs).
class ExamLesenBodyState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The block page (an ExamDayBlockPageController), set once.
    Q_PROPERTY(QObject *page READ page WRITE setPage NOTIFY pageChanged)
    // Per tab: {key, label (text key), kind (1 text to title, 2 e-mail, 3 situation, 4 gap text),
    // answered}.
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY answersChanged)
    Q_PROPERTY(int selectedTab READ selectedTab WRITE setSelectedTab NOTIFY selectionChanged)
    // The selected tab held within the list.
    Q_PROPERTY(int shownTab READ shownTab NOTIFY selectionChanged)
    // The shown tab's question key: its view is built afresh when it changes.
    Q_PROPERTY(QString shownKey READ shownKey NOTIFY shownKeyChanged)
    // No Teil to show (no readable section).
    Q_PROPERTY(bool failed READ failed NOTIFY pageChanged)
    Q_PROPERTY(QString pendingText MEMBER m_pendingText NOTIFY selectionChanged)
    Q_PROPERTY(QString pendingTitle MEMBER m_pendingTitle NOTIFY selectionChanged)
    Q_PROPERTY(QString pendingSituation MEMBER m_pendingSituation NOTIFY selectionChanged)
    Q_PROPERTY(QString pendingAnnouncement MEMBER m_pendingAnnouncement NOTIFY selectionChanged)

public:
    struct Tab {
        QString key;
        TextKey label;
        int kind = 0;
        // The Teil as the panes show it: texts and situations numbered by their place ("1", "2",
        // ...) rather than by the paper's ids ("t1"), which are no labels for the learner.
        QVariant teil;
        QVariant header;
        QMap<QString, QString> shownIds; // paper id to shown id
    };

    explicit ExamLesenBodyState(QObject *parent = nullptr);

    // The tabs of a paper's sections: the reading Teile in order, then the two gap texts. A
    // reading section its reader refuses gives no tab at all; a refused gap-text section only
    // leaves out its two.
    [[nodiscard]] static QList<Tab> tabsFor(const QJsonObject &sections);

    [[nodiscard]] QObject *page() const;
    void setPage(QObject *page);
    void setSession(ExamBlockSession *session);
    [[nodiscard]] QVariantList tabs() const;
    [[nodiscard]] const QList<Tab> &tabList() const { return m_tabs; }
    [[nodiscard]] int selectedTab() const { return m_selectedTab; }
    void setSelectedTab(int index);
    [[nodiscard]] int shownTab() const;
    [[nodiscard]] bool failed() const { return m_tabs.isEmpty(); }
    [[nodiscard]] QString shownKey() const;

    Q_INVOKABLE [[nodiscard]] QVariant teilAt(int index) const;
    Q_INVOKABLE [[nodiscard]] QVariant headerAt(int index) const;
    // The session's fields for that tab's key, every value as text, keyed by the shown ids.
    Q_INVOKABLE [[nodiscard]] QVariantMap answersAt(int index) const;
    // A text's or situation's id in the shown tab: the paper's for a shown one, and back.
    Q_INVOKABLE [[nodiscard]] QString paperId(const QString &shownId) const;
    Q_INVOKABLE [[nodiscard]] QString shownId(const QString &paperId) const;

    // Taps in the shown tab.
    Q_INVOKABLE void tapText(const QString &textId);
    Q_INVOKABLE void tapTitle(const QString &titleId);
    Q_INVOKABLE void tapSituation(const QString &situationId);
    Q_INVOKABLE void tapAnnouncement(const QString &announcementId);
    Q_INVOKABLE void chooseOption(const QString &questionId, const QString &optionId);
    Q_INVOKABLE void chooseGap(const QString &gapId, const QString &optionId);

    void classBegin() override { }
    void componentComplete() override { }

Q_SIGNALS:
    void pageChanged();
    void answersChanged();
    void selectionChanged();
    void shownKeyChanged();

private:
    void readPapers();
    [[nodiscard]] bool takesAnswers() const;
    void set(const QString &field, const QString &value);
    void pairTextTitle();
    void pairSituationAnnouncement();

    QPointer<ExamDayBlockPageController> m_page;
    QPointer<ExamBlockSession> m_session;
    QList<Tab> m_tabs;
    int m_selectedTab = 0;
    QString m_pendingText;
    QString m_pendingTitle;
    QString m_pendingSituation;
    QString m_pendingAnnouncement;
};

// The Hören block: its own playback of the Teile under exam rules (started unless the block's
// time is already up, ended with the block), the Teil shown following the playback, and the
// true/false answers.
class ExamHoerenBodyState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(int teilCount READ teilCount NOTIFY pageChanged)
    Q_PROPERTY(int selectedTeil READ selectedTeil WRITE setSelectedTeil NOTIFY selectionChanged)
    // The selected Teil held within the list.
    Q_PROPERTY(int shownTeil READ shownTeil NOTIFY selectionChanged)
    // Of the shown Teil.
    Q_PROPERTY(bool playingHere READ playingHere NOTIFY playbackChanged)
    // "resume", "retry" or "" (no button).
    Q_PROPERTY(QString cardAction READ cardAction NOTIFY playbackChanged)
    Q_PROPERTY(double progress READ progress NOTIFY playbackChanged)
    Q_PROPERTY(QString positionText READ positionText NOTIFY playbackChanged)
    Q_PROPERTY(QString durationText READ durationText NOTIFY playbackChanged)
    Q_PROPERTY(QVariant status READ status NOTIFY playbackChanged)
    // Per question of the shown Teil: {id, prompt, answer ("+", "-" or "")}.
    Q_PROPERTY(QVariantList questions READ questions NOTIFY answersChanged)

public:
    explicit ExamHoerenBodyState(QObject *parent = nullptr);
    ~ExamHoerenBodyState() override;

    [[nodiscard]] QObject *page() const;
    void setPage(QObject *page);
    // A press this soon after the view jumped to the next Teil was aimed at the Teil before: it
    // is ignored rather than saved under the new one.
    static constexpr std::chrono::milliseconds jumpGuard{700};

    // The session, the play requester, the output and the clocks; starts the playback unless
    // time is up.
    void setUp(ExamBlockSession *session, ExamHoerenPlayback::RequestPlay requestPlay,
        std::shared_ptr<AudioExamOutput> output, TimerSource &timers, const Clock &clock);
    [[nodiscard]] int teilCount() const { return int(m_teile.size()); }
    [[nodiscard]] int selectedTeil() const { return m_selectedTeil; }
    void setSelectedTeil(int index);
    [[nodiscard]] int shownTeil() const;
    [[nodiscard]] bool playingHere() const;
    [[nodiscard]] QString cardAction() const;
    [[nodiscard]] double progress() const;
    [[nodiscard]] QString positionText() const;
    [[nodiscard]] QString durationText() const;
    [[nodiscard]] QVariant status() const { return QVariant::fromValue(statusOf(shownTeil())); }
    [[nodiscard]] TextKey statusOf(int index) const;
    [[nodiscard]] QVariantList questions() const;
    [[nodiscard]] ExamHoerenPlayback *playback() const { return m_playback.get(); }

    // "mm:ss", minutes padded to two digits at least.
    [[nodiscard]] static QString formatTime(qint64 milliseconds);

    Q_INVOKABLE void answer(const QString &questionId, const QString &optionId);
    // The card's button.
    Q_INVOKABLE void cardTapped();

Q_SIGNALS:
    void pageChanged();
    void selectionChanged();
    void playbackChanged();
    void answersChanged();

private:
    void onPlayback();
    // Handed in (or on its way), expired, closed by the server or left with the learner's session.
    [[nodiscard]] bool blockOver() const;
    void followBlock();

    QPointer<ExamDayBlockPageController> m_page;
    QPointer<ExamBlockSession> m_session;
    QList<ExamListeningTeil> m_teile;
    std::unique_ptr<ExamHoerenPlayback> m_playback;
    int m_selectedTeil = 0;
    int m_followedTeil = 0;
    const Clock *m_clock = nullptr;
    qint64 m_jumpedAtMs = -1; // monotonic
};

// The Schreiben block: the task with the writing brief, the learner's text written whole into
// the session at every change, and the editor made read-only once the session takes no writes.
class ExamSchreibenBodyState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY pageChanged)
    Q_PROPERTY(QVariantMap brief READ brief NOTIFY pageChanged)
    // The text the editor starts with: the session's, when it holds one as text.
    Q_PROPERTY(QString initialText READ initialText NOTIFY pageChanged)
    Q_PROPERTY(bool writable READ writable NOTIFY writableChanged)

public:
    explicit ExamSchreibenBodyState(QObject *parent = nullptr);

    [[nodiscard]] QObject *page() const;
    void setPage(QObject *page);
    void setSession(ExamBlockSession *session);
    [[nodiscard]] bool failed() const { return !m_task.has_value(); }
    [[nodiscard]] QVariantMap brief() const;
    [[nodiscard]] const QString &initialText() const { return m_initialText; }
    // Ready and time left: anything typed later would be dropped.
    [[nodiscard]] bool writable() const;

    Q_INVOKABLE void setText(const QString &text);

Q_SIGNALS:
    void pageChanged();
    void writableChanged();

private:
    QPointer<ExamDayBlockPageController> m_page;
    QPointer<ExamBlockSession> m_session;
    std::optional<WritingExercisePayload> m_task;
    QString m_initialText;
};

} // namespace vesk
