// Fuzz target: the REST path builders. Whatever identifiers come from links or routes, a built
// path keeps the shape of its template: it stays under /api/, each identifier stays one segment
// (no "/" added), and nothing starts a query or fragment. Refusal is InvalidPathSegment only.

#include "core/network/api_endpoints.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

using vesk::ApiEndpoints;

namespace {

// The path built from `a` and `b` must have as many segments as the one built from plain ids.
void expectShape(
    const std::function<QString(const QString &, const QString &)> &build, const QString &a, const QString &b)
{
    QString path;
    try {
        path = build(a, b);
    } catch (const vesk::InvalidPathSegment &) {
        return;
    }
    const QString plain = build(QStringLiteral("x"), QStringLiteral("y"));
    if (!path.startsWith(QLatin1String("/api/")) || path.count(QLatin1Char('/')) != plain.count(QLatin1Char('/'))
        || path.contains(QLatin1Char('?')) || path.contains(QLatin1Char('#')))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Two identifiers: the input up to the first NUL byte, and the rest.
    const auto *text = reinterpret_cast<const char *>(data);
    size_t split = 0;
    while (split < size && text[split] != '\0')
        ++split;
    const QString a = QString::fromUtf8(text, static_cast<qsizetype>(split));
    const QString b
        = split < size ? QString::fromUtf8(text + split + 1, static_cast<qsizetype>(size - split - 1)) : QString();

    using Build = std::function<QString(const QString &, const QString &)>;
    const std::vector<Build> builders{
        [](const QString &x, const QString &) { return ApiEndpoints::examAttempt(x); },
        [](const QString &x, const QString &y) { return ApiEndpoints::examBlock(x, y); },
        [](const QString &x, const QString &y) { return ApiEndpoints::examBlockStart(x, y); },
        [](const QString &x, const QString &y) { return ApiEndpoints::examBlockAnswers(x, y); },
        [](const QString &x, const QString &y) { return ApiEndpoints::examBlockSubmit(x, y); },
        [](const QString &x, const QString &y) { return ApiEndpoints::examAudioPlay(x, y); },
        [](const QString &x, const QString &) { return ApiEndpoints::examSpeaking(x); },
        [](const QString &x, const QString &) { return ApiEndpoints::examResult(x); },
        [](const QString &x, const QString &) { return ApiEndpoints::examSessionStart(x); },
        [](const QString &x, const QString &) { return ApiEndpoints::meNotificationRead(x); },
        [](const QString &x, const QString &) { return ApiEndpoints::listeningAudioPlay(x); },
        [](const QString &x, const QString &) { return ApiEndpoints::speakingRoom(x); },
        [](const QString &x, const QString &) { return ApiEndpoints::speakingRoomByCode(x); },
        [](const QString &x, const QString &) { return ApiEndpoints::vocabEntry(x); },
        [](const QString &x, const QString &) { return ApiEndpoints::vocabEntryProgress(x); },
        [](const QString &x, const QString &y) { return ApiEndpoints::prepTip(x, static_cast<int>(y.size())); },
    };
    for (const auto &build : builders)
        expectShape(build, a, b);

    try {
        const QString segment = ApiEndpoints::segment(a);
        if (segment.contains(QLatin1Char('/')) || segment.contains(QLatin1Char('?'))
            || segment.contains(QLatin1Char('#')))
            std::abort();
    } catch (const vesk::InvalidPathSegment &) {
    }
    return 0;
}
