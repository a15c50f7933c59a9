#include "features/writing/data/local/writing_correction_local_storage.h"

#include "core/storage/json_spans.h"
#include "core/storage/ordered_json_object.h"
#include "vesk/platform/preferences.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSet>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <exception>
#include <memory>

namespace vesk {

namespace correction_store {

namespace {

// A correction result's members in their stored order, its diff parts' and items' too.
const ordered_json::Layout &resultLayout()
{
    static const ordered_json::Layout diffPart{{QStringLiteral("op"), QStringLiteral("text")}};
    static const ordered_json::Layout item{{QStringLiteral("original"), QStringLiteral("corrected"),
        QStringLiteral("explanation"), QStringLiteral("errorType")}};
    static const ordered_json::Layout result{
        {QStringLiteral("attemptId"), QStringLiteral("exerciseId"), QStringLiteral("status"), QStringLiteral("score"),
            QStringLiteral("feedback"), QStringLiteral("originalText"), QStringLiteral("correctedText"),
            QStringLiteral("diff"), QStringLiteral("corrections"), QStringLiteral("durationSeconds"),
            QStringLiteral("pointsAddressed")},
        {{QStringLiteral("diff"), &diffPart}, {QStringLiteral("corrections"), &item}}};
    return result;
}

using json_spans::Span;

enum class Check { unknown, readable, unreadable };

struct KnownAttempt {
    QString id;
    qsizetype keyStart = 0;
    Span value;
    Check check = Check::unknown;
    std::shared_ptr<const WritingCorrectionResult> decoded;
};

struct KnownTeil {
    QString id;
    qsizetype keyStart = 0;
    Span value;
    bool isObject = false;
    QList<KnownAttempt> attempts;
};

// Where everything stands in one stored text.
struct Known {
    QString text;
    bool walked = false;
    bool damaged = false; // the text is no JSON object
    bool repeats = false; // a key stands twice at one level
    std::optional<Span> object; // none for an absent or empty text
    QList<KnownTeil> teils;
};

bool sameText(const QString &a, const QString &b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

Known walk(const QString &text)
{
    Known known;
    known.text = text;
    known.walked = true;
    if (text.isEmpty())
        return known;
    const auto whole = json_spans::value(text);
    const auto teils = whole ? json_spans::members(text, *whole) : std::nullopt;
    if (!teils) {
        known.damaged = true;
        return known;
    }
    known.object = whole;
    QSet<QString> teilIds;
    for (const auto &member : *teils) {
        KnownTeil teil{member.key, member.keyStart, member.value, false, {}};
        known.repeats = known.repeats || teilIds.contains(member.key);
        teilIds.insert(member.key);
        if (const auto attempts = json_spans::members(text, member.value)) {
            teil.isObject = true;
            QSet<QString> attemptIds;
            for (const auto &attempt : *attempts) {
                known.repeats = known.repeats || attemptIds.contains(attempt.key);
                attemptIds.insert(attempt.key);
                teil.attempts.append(KnownAttempt{attempt.key, attempt.keyStart, attempt.value, Check::unknown, {}});
            }
        }
        known.teils.append(std::move(teil));
    }
    return known;
}

// What is known of the entry in `preferences`, checked against the stored text.
QHash<const void *, Known> &knownEntries()
{
    static thread_local QHash<const void *, Known> entries;
    return entries;
}

// What a worker walked and checked for a text of the entry in `preferences` (see workAhead), not
// yet taken, and the text a worker is at.
QHash<const void *, std::shared_ptr<Known>> &aheadEntries()
{
    static thread_local QHash<const void *, std::shared_ptr<Known>> entries;
    return entries;
}

QHash<const void *, QString> &textsUnderWay()
{
    static thread_local QHash<const void *, QString> texts;
    return texts;
}

Known &knownFor(const platform::PreferencesPlugin &preferences, const QString &stored)
{
    Known &known = knownEntries()[&preferences];
    if (!known.walked || !sameText(known.text, stored)) {
        // What was worked out ahead counts where it was worked out from this very text.
        const std::shared_ptr<Known> ahead = aheadEntries().take(&preferences);
        if (ahead && sameText(ahead->text, stored))
            known = std::move(*ahead);
        else
            known = walk(stored);
    }
    return known;
}

// The last of a key is the one a JSON reader takes.
KnownTeil *teilOf(Known &known, const QString &id)
{
    for (auto it = known.teils.rbegin(); it != known.teils.rend(); ++it) {
        if (it->id == id)
            return &*it;
    }
    return nullptr;
}

KnownAttempt *attemptOf(KnownTeil &teil, const QString &id)
{
    for (auto it = teil.attempts.rbegin(); it != teil.attempts.rend(); ++it) {
        if (it->id == id)
            return &*it;
    }
    return nullptr;
}

QStringView textOf(const QString &text, Span span)
{
    return QStringView(text).sliced(span.start, span.size());
}

void check(const QString &text, KnownAttempt &attempt)
{
    if (attempt.check != Check::unknown)
        return;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(textOf(text, attempt.value).toUtf8(), &error);
    attempt.check = Check::unreadable;
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return;
    try {
        attempt.decoded
            = std::make_shared<const WritingCorrectionResult>(WritingCorrectionResult::fromJson(document.object()));
        attempt.check = Check::readable;
    } catch (const std::exception &) {
    }
}

// Every position from `from` on moves by `delta`.
void shift(Known &known, qsizetype from, qsizetype delta)
{
    const auto move = [&](qsizetype &position) {
        if (position >= from)
            position += delta;
    };
    const auto moveSpan = [&](Span &span) {
        move(span.start);
        move(span.end);
    };
    if (known.object)
        moveSpan(*known.object);
    for (KnownTeil &teil : known.teils) {
        if (teil.value.end < from)
            continue;
        move(teil.keyStart);
        moveSpan(teil.value);
        for (KnownAttempt &attempt : teil.attempts) {
            move(attempt.keyStart);
            moveSpan(attempt.value);
        }
    }
}

// What a save worked out in place is what walking its text gives.
bool sameLayout(const Known &a, const Known &b)
{
    if (a.damaged != b.damaged || a.object != b.object || a.teils.size() != b.teils.size())
        return false;
    for (qsizetype t = 0; t < a.teils.size(); ++t) {
        const KnownTeil &x = a.teils.at(t);
        const KnownTeil &y = b.teils.at(t);
        if (x.id != y.id || x.keyStart != y.keyStart || x.value != y.value || x.isObject != y.isObject
            || x.attempts.size() != y.attempts.size())
            return false;
        for (qsizetype i = 0; i < x.attempts.size(); ++i) {
            const KnownAttempt &p = x.attempts.at(i);
            const KnownAttempt &q = y.attempts.at(i);
            if (p.id != q.id || p.keyStart != q.keyStart || p.value != q.value)
                return false;
        }
    }
    return true;
}

QString memberText(const QString &key, QStringView value)
{
    QString text = json_spans::keyText(key);
    text.append(QLatin1Char(':'));
    text.append(value);
    return text;
}

// The entry as a new text of its readable corrections (each key once, in its first place, with
// its last value), the saved one put in; what cannot be read as the entry's own shape, or null.
struct Rebuilt {
    QString text;
    QString unreadable;
};

Rebuilt rebuild(Known &known, const QString &teilId, const QString &attemptId, const QString &value)
{
    QStringList teils;
    QStringList aside;
    QSet<QString> teilsDone;
    bool savedTeilWritten = false;
    for (const KnownTeil &first : std::as_const(known.teils)) {
        if (teilsDone.contains(first.id))
            continue;
        teilsDone.insert(first.id);
        KnownTeil &teil = *teilOf(known, first.id);
        if (!teil.isObject) {
            aside.append(memberText(teil.id, textOf(known.text, teil.value)));
            if (teil.id != teilId)
                continue;
        }
        QStringList attempts;
        QStringList attemptsAside;
        QSet<QString> attemptsDone;
        bool savedWritten = false;
        for (const KnownAttempt &firstAttempt : std::as_const(teil.attempts)) {
            if (attemptsDone.contains(firstAttempt.id))
                continue;
            attemptsDone.insert(firstAttempt.id);
            KnownAttempt &attempt = *attemptOf(teil, firstAttempt.id);
            check(known.text, attempt);
            if (attempt.check == Check::unreadable)
                attemptsAside.append(memberText(attempt.id, textOf(known.text, attempt.value)));
            if (teil.id == teilId && attempt.id == attemptId) {
                attempts.append(memberText(attempt.id, value));
                savedWritten = true;
            } else if (attempt.check == Check::readable) {
                attempts.append(memberText(attempt.id, textOf(known.text, attempt.value)));
            }
        }
        if (!attemptsAside.isEmpty())
            aside.append(
                memberText(teil.id, QLatin1Char('{') + attemptsAside.join(QLatin1Char(',')) + QLatin1Char('}')));
        if (teil.id == teilId) {
            if (!savedWritten)
                attempts.append(memberText(attemptId, value));
            savedTeilWritten = true;
        }
        teils.append(memberText(teil.id, QLatin1Char('{') + attempts.join(QLatin1Char(',')) + QLatin1Char('}')));
    }
    if (!savedTeilWritten)
        teils.append(memberText(teilId, QLatin1Char('{') + memberText(attemptId, value) + QLatin1Char('}')));
    Rebuilt rebuilt;
    rebuilt.text = QLatin1Char('{') + teils.join(QLatin1Char(',')) + QLatin1Char('}');
    if (!aside.isEmpty())
        rebuilt.unreadable = QLatin1Char('{') + aside.join(QLatin1Char(',')) + QLatin1Char('}');
    return rebuilt;
}

// Whether every correction of the entry reads (each checked once per stored text).
bool allReadable(Known &known)
{
    bool readable = !known.repeats;
    for (KnownTeil &teil : known.teils) {
        readable = readable && teil.isObject;
        for (KnownAttempt &attempt : teil.attempts) {
            check(known.text, attempt);
            readable = readable && attempt.check == Check::readable;
        }
    }
    return readable;
}

bool everyChecked(const Known &known)
{
    return std::none_of(known.teils.cbegin(), known.teils.cend(), [](const KnownTeil &teil) {
        return std::any_of(teil.attempts.cbegin(), teil.attempts.cend(),
            [](const KnownAttempt &attempt) { return attempt.check == Check::unknown; });
    });
}

// Walks `text` (the entry's in `store`) and checks every correction of it on a worker, from a
// copy of it, so that the next save finds them checked. What was worked out is handed back on
// the event loop's thread: added to what is known where that is the same text, else kept until
// the next call, which takes it where the stored text is still that one. The store is only a key
// here: nothing of it is touched, so it may be gone by then. A call that comes first does the
// work itself.
void workAhead(const void *store, const QString &text)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (text.isEmpty() || !application || QThread::currentThread() != application->thread())
        return;
    const auto underWay = textsUnderWay().constFind(store);
    if (underWay != textsUnderWay().cend() && sameText(*underWay, text))
        return;
    textsUnderWay().insert(store, text);
    QThreadPool::globalInstance()->start([store, text] {
        auto checked = std::make_shared<Known>(walk(text));
        for (KnownTeil &teil : checked->teils) {
            for (KnownAttempt &attempt : teil.attempts)
                check(checked->text, attempt);
        }
        QCoreApplication *application = QCoreApplication::instance();
        if (!application)
            return;
        QMetaObject::invokeMethod(
            application,
            [store, checked] {
                const auto underWay = textsUnderWay().constFind(store);
                if (underWay != textsUnderWay().cend() && sameText(*underWay, checked->text))
                    textsUnderWay().erase(underWay);
                Known &now = knownEntries()[store];
                if (!now.walked || !sameText(now.text, checked->text)) {
                    aheadEntries().insert(store, checked);
                    return;
                }
                if (now.teils.size() != checked->teils.size())
                    return;
                for (qsizetype t = 0; t < now.teils.size(); ++t) {
                    QList<KnownAttempt> &attempts = now.teils[t].attempts;
                    const QList<KnownAttempt> &read = checked->teils.at(t).attempts;
                    for (qsizetype i = 0; i < attempts.size() && i < read.size(); ++i) {
                        if (attempts.at(i).check == Check::unknown) {
                            attempts[i].check = read.at(i).check;
                            attempts[i].decoded = read.at(i).decoded;
                        }
                    }
                }
            },
            Qt::QueuedConnection);
    });
}

} // namespace

} // namespace correction_store

WritingCorrectionLocalStorage::WritingCorrectionLocalStorage(platform::PreferencesPlugin *preferences)
    : m_preferences(preferences)
{
}

std::optional<WritingCorrectionResult> WritingCorrectionLocalStorage::getCorrection(
    const QString &attemptId, const QString &teilId) const
{
    using namespace correction_store;
    const auto &preferences = m_preferences.get();
    Known &known = knownFor(preferences, preferences.getString(storageKey).value_or(QString()));
    // A save may follow: the others are checked on a worker meanwhile.
    if (!known.damaged && !everyChecked(known))
        workAhead(&preferences, known.text);
    KnownTeil *teil = teilOf(known, teilId);
    if (!teil || !teil->isObject)
        return std::nullopt;
    KnownAttempt *attempt = attemptOf(*teil, attemptId);
    if (!attempt)
        return std::nullopt;
    check(known.text, *attempt);
    if (!attempt->decoded)
        return std::nullopt;
    return *attempt->decoded;
}

void WritingCorrectionLocalStorage::readAhead() const
{
    using namespace correction_store;
    const auto &preferences = m_preferences.get();
    const QString stored = preferences.getString(storageKey).value_or(QString());
    const Known &known = knownEntries()[&preferences];
    if (known.walked && sameText(known.text, stored) && (known.damaged || everyChecked(known)))
        return;
    const auto ahead = aheadEntries().constFind(&preferences);
    if (ahead != aheadEntries().cend() && sameText((*ahead)->text, stored))
        return;
    workAhead(&preferences, stored);
}

bool WritingCorrectionLocalStorage::knowsStoredText() const
{
    using namespace correction_store;
    const auto &preferences = m_preferences.get();
    const QString stored = preferences.getString(storageKey).value_or(QString());
    if (stored.isEmpty())
        return true;
    const Known &known = knownEntries()[&preferences];
    if (known.walked && sameText(known.text, stored))
        return known.damaged || everyChecked(known);
    const auto ahead = aheadEntries().constFind(&preferences);
    return ahead != aheadEntries().cend() && sameText((*ahead)->text, stored);
}

void WritingCorrectionLocalStorage::saveCorrection(
    const QString &attemptId, const WritingCorrectionResult &result, const QString &teilId)
{
    using namespace correction_store;
    auto &preferences = m_preferences.get();
    QString stored = preferences.getString(storageKey).value_or(QString());
    Known &known = knownFor(preferences, stored);
    const QString value = QString::fromUtf8(ordered_json::valueText(result.toJson(), resultLayout()));
    const auto saved = std::make_shared<const WritingCorrectionResult>(result);

    if (known.damaged || !known.object || !allReadable(known)) {
        // What cannot be read goes aside first, so that the write below destroys nothing.
        QString next;
        if (known.damaged || !known.object) {
            if (known.damaged)
                store_json::setAside(preferences, storageKey, stored);
            next = QLatin1Char('{')
                + memberText(teilId, QLatin1Char('{') + memberText(attemptId, value) + QLatin1Char('}'))
                + QLatin1Char('}');
        } else {
            Rebuilt rebuilt = rebuild(known, teilId, attemptId, value);
            if (!rebuilt.unreadable.isEmpty())
                store_json::setAside(preferences, storageKey, rebuilt.unreadable);
            next = std::move(rebuilt.text);
        }
        preferences.setString(storageKey, next);
        known = walk(next);
        KnownAttempt *attempt = attemptOf(*teilOf(known, teilId), attemptId);
        attempt->check = Check::readable;
        attempt->decoded = saved;
        return;
    }

    // The new correction goes into its place; the rest of the text stays as it stands.
    qsizetype at = 0;
    qsizetype removed = 0;
    QString inserted;
    KnownTeil *teil = teilOf(known, teilId);
    KnownAttempt *attempt = teil ? attemptOf(*teil, attemptId) : nullptr;
    if (attempt) {
        at = attempt->value.start;
        removed = attempt->value.size();
        inserted = value;
    } else if (teil) {
        at = teil->value.end - 1; // its closing brace
        inserted = (teil->attempts.isEmpty() ? QString() : QStringLiteral(",")) + memberText(attemptId, value);
    } else {
        at = known.object->end - 1;
        inserted = (known.teils.isEmpty() ? QString() : QStringLiteral(","))
            + memberText(teilId, QLatin1Char('{') + memberText(attemptId, value) + QLatin1Char('}'));
    }
    const QString next = json_spans::spliced(stored, at, removed, inserted);
    preferences.setStringWithSameEnds(
        storageKey, next, platform::PreferencesPlugin::SameEnds{stored, at, stored.size() - at - removed});

    shift(known, at + removed == at ? at + 1 : at + removed, inserted.size() - removed);
    if (attempt) {
        attempt->check = Check::readable;
        attempt->decoded = saved;
    } else {
        const qsizetype keyStart = at + (inserted.startsWith(QLatin1Char(',')) ? 1 : 0);
        qsizetype attemptKey = keyStart;
        if (!teil) {
            const qsizetype open = keyStart + json_spans::keyText(teilId).size() + 1;
            known.teils.append(KnownTeil{teilId, keyStart, Span{open, at + inserted.size()}, true, {}});
            teil = &known.teils.last();
            attemptKey = open + 1;
        }
        const qsizetype valueStart = attemptKey + json_spans::keyText(attemptId).size() + 1;
        teil->attempts.append(
            KnownAttempt{attemptId, attemptKey, Span{valueStart, valueStart + value.size()}, Check::readable, saved});
    }
    known.text = next;
    Q_ASSERT(sameLayout(known, walk(next)));
    json_spans::keepSpare(std::move(stored));
}

void WritingCorrectionLocalStorage::clearAll()
{
    // What was set aside is the learner's too.
    store_json::removeWithAside(m_preferences.get(), storageKey);
}

} // namespace vesk
