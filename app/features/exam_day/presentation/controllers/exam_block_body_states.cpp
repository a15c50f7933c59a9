/*
 * Turns an exam block's papers and stored answers into the values its page bodies show, and writes
 * the learner's input back with ExamBlockSession::setAnswer(). Each body state receives the page
 * controller through setPage() and takes the session from it; the session's changed() then
 * refreshes the view. Answers are filed under a key per Teil, such as HOEREN_1 or SCHREIBEN_1, and
 * reading and writing must use the same key. The Hören state also owns the playback: it starts it,
 * lets the view follow it from Teil to Teil, and ends it when the block is over.
 */
#include "features/exam_day/presentation/controllers/exam_block_body_states.h"

#include "features/exam_day/domain/audio_exam_output.h"
#include "features/exam_day/domain/exam_block_session.h"
#include "features/exam_day/presentation/controllers/exam_day_block_page_controller.h"
#include "features/reading/presentation/reading_pane_state.h"
#include "features/writing/domain/mappers/writing_exercise_payload_mapper.h"
#include "features/writing/utils/writing_brief.h"

#include <QDebug>
#include <QJsonValue>

namespace vesk {

namespace {

// Without a session or content this is an empty object, so callers can look up a section without
// checking first.
QJsonObject sectionsOf(const ExamBlockSession *session)
{
    return session && session->content() ? session->content()->sections : QJsonObject();
}

// A stored value as text: texts as they are, anything else by its text form.
QString answerText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    // A whole number gets no decimals: a stored 2 becomes "2", which can be compared with an
    // option id.
    if (value.isDouble())
        return QString::number(value.toDouble());
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return value.toVariant().toString();
}

// The stored answers of one Teil, by field id; an empty map without a session.
QVariantMap textFields(const ExamBlockSession *session, const QString &key)
{
    QVariantMap fields;
    if (!session)
        return fields;
    const QJsonObject stored = session->answersFor(key);
    for (auto it = stored.begin(); it != stored.end(); ++it)
        fields.insert(it.key(), answerText(it.value()));
    return fields;
}

// Numbers the items by their place, keeping which paper id each shown id stands for.
template <typename Item> void numberShown(QList<Item> &items, QMap<QString, QString> &shownIds)
{
    // Items with the ids "a7" and "b2" end up as "1" and "2", with shownIds holding a7 to 1 and b2
    // to 2. The map entry is written before the id is replaced, as the paper id is lost from the
    // item afterwards.
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString shown = QString::number(i + 1);
        shownIds.insert(items[i].id, shown);
        items[i].id = shown;
    }
}

// The number for a tab's label: "2" gives 2, and an id that is not a whole number gives 0.
int slotNumber(const QString &slotId)
{
    bool whole = false;
    const int number = slotId.toInt(&whole);
    return whole ? number : 0;
}

} // namespace

// ---- Lesen and Sprachbausteine ----

ExamLesenBodyState::ExamLesenBodyState(QObject *parent)
    : QObject(parent)
{
}

QObject *ExamLesenBodyState::page() const
{
    return m_page;
}

void ExamLesenBodyState::setPage(QObject *page)
{
    // An object of another type casts to null and is treated like no page: the session is let go
    // and the tabs become empty.
    auto *controller = qobject_cast<ExamDayBlockPageController *>(page);
    if (controller == m_page)
        return;
    m_page = controller;
    setSession(controller ? controller->session() : nullptr);
}

void ExamLesenBodyState::setSession(ExamBlockSession *session)
{
    // Without this, changes of the former session would go on refreshing this body.
    if (m_session)
        disconnect(m_session, nullptr, this, nullptr);
    m_session = session;
    if (session)
        connect(session, &ExamBlockSession::changed, this, &ExamLesenBodyState::answersChanged);
    // Read before the signals go out, so that whoever reacts to them finds the new tabs.
    readPapers();
    Q_EMIT pageChanged();
    Q_EMIT answersChanged();
    Q_EMIT selectionChanged();
    Q_EMIT shownKeyChanged();
}

void ExamLesenBodyState::readPapers()
{
    m_tabs = tabsFor(sectionsOf(m_session));
}

// Builds the tabs in paper order, the reading Teile first and then the two gap texts. A section
// that is missing or not an object adds no tabs and is no error.
QList<ExamLesenBodyState::Tab> ExamLesenBodyState::tabsFor(const QJsonObject &sections)
{
    QList<Tab> tabs;
    const QJsonValue lesen = sections.value(QStringLiteral("LESEN"));
    if (lesen.isObject()) {
        // A section the reading reader refuses shows the body's error text: nothing of it can
        // be answered, and the failure must not escape into the page.
        try {
            const ReadingExercisePayload reading = parseReadingExercisePayload(lesen.toObject());
            for (const ReadingTeilSlot &slot : reading.teile) {
                Tab tab;
                tab.key = QStringLiteral("LESEN_") + slot.id;
                tab.label
                    = TextKey(QStringLiteral(QT_TRID_NOOP("examDayLesenTab")), {QString::number(slotNumber(slot.id))});
                // Tells the view which layout to use: reading Teile take their slot's kind plus
                // one, the gap texts below a fixed 4.
                tab.kind = int(slot.kind()) + 1;
                std::visit(
                    [&tab](const auto &teil) {
                        using Teil = std::decay_t<decltype(teil)>;
                        QString cautionNote;
                        // A copy, because numberShown() overwrites the ids and the parsed Teil is
                        // const.
                        Teil shown = teil;
                        if constexpr (std::is_same_v<Teil, ReadingTeil2>)
                            cautionNote = teil.cautionNote;
                        // Only the texts of Teil 1 and the situations of Teil 3 are renumbered.
                        // The other tabs keep an empty shownIds, which answersAt() takes as a sign
                        // that no ids need translating.
                        if constexpr (std::is_same_v<Teil, ReadingTeil1>)
                            numberShown(shown.texts, tab.shownIds);
                        if constexpr (std::is_same_v<Teil, ReadingTeil3>)
                            numberShown(shown.situations, tab.shownIds);
                        tab.teil = QVariant::fromValue(shown);
                        tab.header = ReadingPaneRules::instructionHeader(teil.instruction, teil.label, cautionNote);
                    },
                    slot.data);
                tabs.append(tab);
            }
        } catch (const std::exception &failure) {
            qWarning().noquote() << "exam day: the reading section cannot be read:" << failure.what();
            // Drops the reading tabs made so far and skips the gap texts as well, unlike a failure
            // in the gap-text section, which leaves the tabs before it in place.
            return {};
        }
    }
    const QJsonValue gaps = sections.value(QStringLiteral("SPRACHBAUSTEINE"));
    if (gaps.isObject()) {
        try {
            // Both gap texts are parsed before the first tab is added, so a section that cannot be
            // parsed adds neither.
            const auto payload = SprachbausteineExercisePayload::fromJson(gaps.toObject());
            int number = 1;
            for (const LuckentextTeil &teil : {payload.teil1, payload.teil2}) {
                Tab tab;
                tab.key = QStringLiteral("SPRACHBAUSTEINE_%1").arg(number);
                tab.label
                    = TextKey(QStringLiteral(QT_TRID_NOOP("examDaySprachbausteineTab")), {QString::number(number)});
                tab.kind = 4;
                tab.teil = QVariant::fromValue(teil);
                tabs.append(tab);
                ++number;
            }
        } catch (const std::exception &failure) {
            // The gap texts are left out; the reading Teile remain.
            qWarning().noquote() << "exam day: the gap-text section cannot be read:" << failure.what();
        }
    }
    return tabs;
}

// A tab counts as answered as soon as one answer is stored under its key, not only when the Teil
// is complete.
QVariantList ExamLesenBodyState::tabs() const
{
    QVariantList list;
    for (const Tab &tab : m_tabs)
        list.append(QVariantMap{{QStringLiteral("key"), tab.key},
            {QStringLiteral("label"), QVariant::fromValue(tab.label)}, {QStringLiteral("kind"), tab.kind},
            {QStringLiteral("answered"), m_session && !m_session->answersFor(tab.key).isEmpty()}});
    return list;
}

void ExamLesenBodyState::setSelectedTab(int index)
{
    if (index == m_selectedTab)
        return;
    // The index is stored as given and limited only by shownTab(). With three tabs, going from 2
    // to 5 changes the selection but still shows the last tab, so shownKeyChanged() is not
    // emitted.
    const QString before = shownKey();
    m_selectedTab = index;
    Q_EMIT selectionChanged();
    if (shownKey() != before)
        Q_EMIT shownKeyChanged();
}

int ExamLesenBodyState::shownTab() const
{
    // The empty list needs its own case: the upper bound would be -1, below the lower bound 0,
    // which std::clamp does not allow.
    return m_tabs.isEmpty() ? -1 : std::clamp(m_selectedTab, 0, int(m_tabs.size()) - 1);
}

QString ExamLesenBodyState::shownKey() const
{
    const int shown = shownTab();
    return shown >= 0 ? m_tabs.at(shown).key : QString();
}

// An index outside the tabs gives an invalid QVariant instead of a failed access.
QVariant ExamLesenBodyState::teilAt(int index) const
{
    return index >= 0 && index < m_tabs.size() ? m_tabs.at(index).teil : QVariant();
}

// Only reading tabs are given a header; for a gap text this is an invalid QVariant too.
QVariant ExamLesenBodyState::headerAt(int index) const
{
    return index >= 0 && index < m_tabs.size() ? m_tabs.at(index).header : QVariant();
}

QVariantMap ExamLesenBodyState::answersAt(int index) const
{
    if (index < 0 || index >= m_tabs.size())
        return {};
    const Tab &tab = m_tabs.at(index);
    const QVariantMap fields = textFields(m_session, tab.key);
    if (tab.shownIds.isEmpty())
        return fields;
    QVariantMap shown;
    // Changes the keys from paper ids to shown ids and leaves the values alone: with a7 shown as
    // 1, the answer {a7: c} becomes {1: c}. A field that has no shown id keeps its own.
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        shown.insert(tab.shownIds.value(it.key(), it.key()), it.value());
    return shown;
}

// The way back from numberShown(): with a7 shown as 1, "1" gives "a7". It looks only at the shown
// tab, and an id without an entry comes back unchanged.
QString ExamLesenBodyState::paperId(const QString &shownId) const
{
    const int shown = shownTab();
    return shown >= 0 ? m_tabs.at(shown).shownIds.key(shownId, shownId) : shownId;
}

QString ExamLesenBodyState::shownId(const QString &paperId) const
{
    const int shown = shownTab();
    return shown >= 0 ? m_tabs.at(shown).shownIds.value(paperId, paperId) : paperId;
}

bool ExamLesenBodyState::takesAnswers() const
{
    // Nothing half-paired either once the block takes no answers.
    return m_session && m_session->takesAnswers();
}

// Files the value under the shown tab's key, with the field as given. Nothing is translated here,
// so a shown number has to pass through paperId() first, or answersAt() will not find it under its
// paper id.
void ExamLesenBodyState::set(const QString &field, const QString &value)
{
    const QString key = shownKey();
    if (m_session && !key.isEmpty())
        m_session->setAnswer(key, field, value);
}

void ExamLesenBodyState::tapText(const QString &textId)
{
    if (!takesAnswers())
        return;
    // Text and title can be tapped in either order. A second tap on the same side, before the
    // other side is chosen, replaces the first.
    m_pendingText = textId;
    pairTextTitle();
}

void ExamLesenBodyState::tapTitle(const QString &titleId)
{
    if (!takesAnswers())
        return;
    m_pendingTitle = titleId;
    pairTextTitle();
}

void ExamLesenBodyState::pairTextTitle()
{
    // Only a complete pair is stored, and both halves are then cleared so that the next tap begins
    // a new pair.
    if (!m_pendingText.isEmpty() && !m_pendingTitle.isEmpty()) {
        set(m_pendingText, m_pendingTitle);
        m_pendingText.clear();
        m_pendingTitle.clear();
    }
    // Emitted for a single tap as well, so that the view can show the half chosen so far.
    Q_EMIT selectionChanged();
}

void ExamLesenBodyState::tapSituation(const QString &situationId)
{
    if (!takesAnswers())
        return;
    m_pendingSituation = situationId;
    pairSituationAnnouncement();
}

void ExamLesenBodyState::tapAnnouncement(const QString &announcementId)
{
    if (!takesAnswers())
        return;
    m_pendingAnnouncement = announcementId;
    pairSituationAnnouncement();
}

// Works like pairTextTitle(), but with its own two pending ids, so a situation is never paired
// with a title.
void ExamLesenBodyState::pairSituationAnnouncement()
{
    if (!m_pendingSituation.isEmpty() && !m_pendingAnnouncement.isEmpty()) {
        set(m_pendingSituation, m_pendingAnnouncement);
        m_pendingSituation.clear();
        m_pendingAnnouncement.clear();
    }
    Q_EMIT selectionChanged();
}

// Needs no second tap: the question's id is the field and the option's id the value.
void ExamLesenBodyState::chooseOption(const QString &questionId, const QString &optionId)
{
    set(questionId, optionId);
}

void ExamLesenBodyState::chooseGap(const QString &gapId, const QString &optionId)
{
    set(gapId, optionId);
}

// ---- Hören ----

ExamHoerenBodyState::ExamHoerenBodyState(QObject *parent)
    : QObject(parent)
{
}

ExamHoerenBodyState::~ExamHoerenBodyState()
{
    // Stops the sound and lets go of the player.
    if (m_playback) {
        // Disconnected first, so that nothing the playback still emits reaches a body that is
        // being destroyed.
        disconnect(m_playback.get(), nullptr, this, nullptr);
        m_playback->dispose();
    }
}

QObject *ExamHoerenBodyState::page() const
{
    return m_page;
}

void ExamHoerenBodyState::setPage(QObject *page)
{
    auto *controller = qobject_cast<ExamDayBlockPageController *>(page);
    // Once a playback exists the page stays fixed, since another setUp() would begin the
    // recordings again from the first Teil.
    if (controller == m_page || m_playback)
        return;
    m_page = controller;
    if (!controller || !controller->session())
        return;
    try {
        setUp(controller->session(), controller->requestPlay(), AudioExamOutput::fromRegistry(), controller->timers(),
            controller->clock());
    } catch (const std::exception &failure) {
        // No player: the questions can still be answered.
        qWarning().noquote() << "exam day: no audio output for the Hören block:" << failure.what();
        m_playback.reset();
        Q_EMIT pageChanged();
        Q_EMIT answersChanged();
    }
}

void ExamHoerenBodyState::setUp(ExamBlockSession *session, ExamHoerenPlayback::RequestPlay requestPlay,
    std::shared_ptr<AudioExamOutput> output, TimerSource &timers, const Clock &clock)
{
    m_session = session;
    m_clock = &clock;
    m_teile = session && session->content() ? session->content()->listeningTeile() : QList<ExamListeningTeil>();
    connect(session, &ExamBlockSession::changed, this, &ExamHoerenBodyState::answersChanged);
    m_playback = std::make_unique<ExamHoerenPlayback>(std::move(output), std::move(requestPlay), m_teile, timers);
    // Connected before start(), which announces the first countdown at once; the view would miss
    // that change otherwise.
    connect(m_playback.get(), &ExamHoerenPlayback::changed, this, &ExamHoerenBodyState::onPlayback);
    // The block's end (a submission, its time, the server's refusal, the learner's session) ends
    // the sound with it; the time runs out between the session's changes, so the page's clock
    // is followed too.
    connect(session, &ExamBlockSession::changed, this, &ExamHoerenBodyState::followBlock);
    if (m_page)
        connect(m_page, &ExamDayBlockPageController::clockChanged, this, &ExamHoerenBodyState::followBlock);
    // A body made after the deadline plays nothing.
    if (!session->isExpired())
        m_playback->start();
    Q_EMIT pageChanged();
    Q_EMIT selectionChanged();
    Q_EMIT playbackChanged();
    Q_EMIT answersChanged();
}

// Submitting counts already, so the sound stops when the answers are sent and not only when they
// have arrived. Without a session the block counts as over.
bool ExamHoerenBodyState::blockOver() const
{
    if (!m_session)
        return true;
    const ExamBlockPhase phase = m_session->phase();
    return phase == ExamBlockPhase::Submitting || phase == ExamBlockPhase::Submitted || m_session->isExpired()
        || m_session->hasLeftSession();
}

void ExamHoerenBodyState::followBlock()
{
    // Runs at every change of the session and of the page's clock, so it has to be cheap and
    // harmless to repeat. The end is final: a block that later leaves Submitting gets no sound
    // back.
    if (m_playback && !m_playback->hasEnded() && blockOver())
        m_playback->end();
}

void ExamHoerenBodyState::onPlayback()
{
    // The view follows the playback to each new Teil; between moves the learner may look elsewhere.
    if (m_playback->index() != m_followedTeil) {
        m_followedTeil = m_playback->index();
        // The time is noted only if the view really moves. When the playback goes on to Teil 1, a
        // learner looking at Teil 0 is taken there and answer() ignores taps for a moment; one
        // already at Teil 1 can answer straight away.
        if (m_selectedTeil != m_followedTeil && m_clock)
            m_jumpedAtMs = m_clock->monotonicMs();
        m_selectedTeil = m_followedTeil;
        Q_EMIT selectionChanged();
        Q_EMIT answersChanged();
    }
    Q_EMIT playbackChanged();
}

void ExamHoerenBodyState::setSelectedTeil(int index)
{
    if (index == m_selectedTeil)
        return;
    m_selectedTeil = index;
    Q_EMIT selectionChanged();
    // Progress, times and the card's action depend on whether the shown Teil is the current one,
    // so they change with the selection too.
    Q_EMIT playbackChanged();
    Q_EMIT answersChanged();
}

// Limited like the tabs of the reading body: -1 without Teile, otherwise a valid index whatever
// was selected.
int ExamHoerenBodyState::shownTeil() const
{
    return m_teile.isEmpty() ? -1 : std::clamp(m_selectedTeil, 0, int(m_teile.size()) - 1);
}

bool ExamHoerenBodyState::playingHere() const
{
    return m_playback && shownTeil() == m_playback->index() && m_playback->stage() == ExamHoerenStage::Playing;
}

// Empty when a tap on the card has nothing to do, which includes any shown Teil other than the
// playback's current one.
QString ExamHoerenBodyState::cardAction() const
{
    if (!m_playback || shownTeil() != m_playback->index())
        return {};
    if (m_playback->stage() == ExamHoerenStage::Blocked)
        return QStringLiteral("resume");
    if (m_playback->stage() == ExamHoerenStage::Failed)
        return QStringLiteral("retry");
    return {};
}

void ExamHoerenBodyState::cardTapped()
{
    const QString action = cardAction();
    // An action that is not empty implies a playback, because cardAction() returns nothing without
    // one; m_playback needs no check of its own here.
    if (action == QLatin1String("resume"))
        m_playback->resume();
    else if (action == QLatin1String("retry"))
        m_playback->retry();
}

double ExamHoerenBodyState::progress() const
{
    // The duration is 0 until the first report that carries one, and dividing by it has to be
    // avoided.
    if (!playingHere() || m_playback->durationMs() < 1)
        return 0;
    // 30000 ms of 120000 ms give 0.25; the limits hold a position past the reported duration at 1.
    return std::clamp(double(m_playback->positionMs()) / double(m_playback->durationMs()), 0.0, 1.0);
}

QString ExamHoerenBodyState::positionText() const
{
    return formatTime(playingHere() ? m_playback->positionMs() : 0);
}

QString ExamHoerenBodyState::durationText() const
{
    return formatTime(playingHere() ? m_playback->durationMs() : 0);
}

QString ExamHoerenBodyState::formatTime(qint64 milliseconds)
{
    // 125000 ms are 125 seconds and give "02:05". Negative times become "00:00", and there are no
    // hours: 3600000 ms give "60:00".
    const qint64 seconds = std::max<qint64>(0, milliseconds / 1000);
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

TextKey ExamHoerenBodyState::statusOf(int index) const
{
    if (!m_playback || index < 0)
        return {};
    const int current = m_playback->index();
    if (index != current) {
        // The Teile run in order, so one before the current Teil is done, and one after it is
        // still to come unless it has been heard.
        if (!m_playback->hasHeard(index) && index > current)
            return TextKey(QStringLiteral(QT_TRID_NOOP("examDayHoerenNotYet")));
        return TextKey(QStringLiteral(QT_TRID_NOOP("examDayHoerenPlayed")));
    }
    switch (m_playback->stage()) {
    case ExamHoerenStage::Waiting:
        // Teile are counted from 0 but named from 1: index 1 with 20 seconds left passes "2" and
        // "20" to the text.
        return TextKey(QStringLiteral(QT_TRID_NOOP("examDayHoerenStartsIn")),
            {QString::number(index + 1), QString::number(m_playback->countdown())});
    case ExamHoerenStage::Requesting:
        return TextKey(QStringLiteral(QT_TRID_NOOP("examDayHoerenRequesting")));
    case ExamHoerenStage::Playing:
        return TextKey(QStringLiteral(QT_TRID_NOOP("examDayHoerenPlaying")));
    case ExamHoerenStage::Blocked:
        return TextKey(QStringLiteral(QT_TRID_NOOP("examDayHoerenBlocked")));
    case ExamHoerenStage::Failed:
        return TextKey(QStringLiteral(QT_TRID_NOOP("examDayHoerenFailed")));
    case ExamHoerenStage::Finished:
        // A block that ended before this Teil's recording began.
        if (!m_playback->hasHeard(index))
            return TextKey(QStringLiteral(QT_TRID_NOOP("examDayHoerenNotYet")));
        // A Teil that was heard, whether to its end or cut off, leaves the switch for the "played"
        // text below.
        break;
    }
    return TextKey(QStringLiteral(QT_TRID_NOOP("examDayHoerenPlayed")));
}

QVariantList ExamHoerenBodyState::questions() const
{
    QVariantList list;
    const int shown = shownTeil();
    if (shown < 0)
        return list;
    // The shown index plus one makes the key, so Teil 0 reads HOEREN_1. answer() builds the same
    // key, and the two must stay alike.
    const QVariantMap answers = textFields(m_session, QStringLiteral("HOEREN_%1").arg(shown + 1));
    for (const ExamListeningQuestion &question : m_teile.at(shown).questions)
        list.append(QVariantMap{{QStringLiteral("id"), question.id}, {QStringLiteral("prompt"), question.prompt},
            {QStringLiteral("answer"), answers.value(question.id).toString()}});
    return list;
}

void ExamHoerenBodyState::answer(const QString &questionId, const QString &optionId)
{
    // Drops a tap that follows too closely on a jump made by the playback, as it was probably
    // meant for the Teil shown before. A negative m_jumpedAtMs means no jump yet, and a change
    // through setSelectedTeil() starts no guard.
    if (m_clock && m_jumpedAtMs >= 0 && m_clock->monotonicMs() - m_jumpedAtMs < jumpGuard.count())
        return;
    const int shown = shownTeil();
    if (m_session && shown >= 0)
        m_session->setAnswer(QStringLiteral("HOEREN_%1").arg(shown + 1), questionId, optionId);
}

// ---- Schreiben ----

ExamSchreibenBodyState::ExamSchreibenBodyState(QObject *parent)
    : QObject(parent)
{
}

QObject *ExamSchreibenBodyState::page() const
{
    return m_page;
}

void ExamSchreibenBodyState::setPage(QObject *page)
{
    auto *controller = qobject_cast<ExamDayBlockPageController *>(page);
    if (controller == m_page)
        return;
    m_page = controller;
    setSession(controller ? controller->session() : nullptr);
}

void ExamSchreibenBodyState::setSession(ExamBlockSession *session)
{
    if (m_session)
        disconnect(m_session, nullptr, this, nullptr);
    m_session = session;
    // Cleared first, so that a session without a text or a writing section does not show those of
    // the session before.
    m_task.reset();
    m_initialText.clear();
    if (session) {
        // Later changes of the session only renew writable(). The initial text is read once, here,
        // so storing what the learner types does not reset the editor.
        connect(session, &ExamBlockSession::changed, this, &ExamSchreibenBodyState::writableChanged);
        const QJsonValue text = session->answersFor(QStringLiteral("SCHREIBEN_1")).value(QStringLiteral("text"));
        if (text.isString())
            m_initialText = text.toString();
        const QJsonValue section = sectionsOf(session).value(QStringLiteral("SCHREIBEN"));
        if (section.isObject())
            m_task = WritingExercisePayloadMapper::fromJson(section.toObject());
    }
    Q_EMIT pageChanged();
    Q_EMIT writableChanged();
}

QVariantMap ExamSchreibenBodyState::brief() const
{
    // Without a task the view gets an empty map.
    return m_task ? writingBriefContent(*m_task, QString(), std::nullopt, std::nullopt).toVariantMap() : QVariantMap();
}

bool ExamSchreibenBodyState::writable() const
{
    return m_session && m_session->takesAnswers();
}

void ExamSchreibenBodyState::setText(const QString &text)
{
    // Replaces the whole stored text under the same key and field that setSession() reads as the
    // initial text.
    if (m_session)
        m_session->setAnswer(QStringLiteral("SCHREIBEN_1"), QStringLiteral("text"), text);
}

} // namespace vesk
