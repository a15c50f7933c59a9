/*
 * Synthesises short sounds from a list of notes and wraps the samples in a WAV file. The renderer
 * sums all notes in floating point and scales the finished mix once, so overlapping notes cannot
 * clip on the way. The file builder then puts a 44-byte header before the samples; it must be
 * given the rate used for rendering.
 */
#include "wav_writer.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vesk::assets {

// Start times must not be negative, because they are cast to an unsigned index. An empty list
// gives no samples.
std::vector<qint16> renderNotes(const std::vector<Note> &notes, int sampleRate, double peak)
{
    double end = 0;
    for (const Note &note : notes)
        end = std::max(end, note.start + note.length);
    const auto count = static_cast<std::size_t>(std::ceil(end * sampleRate));
    std::vector<double> mix(count, 0.0);

    constexpr double attack = 0.006;
    for (const Note &note : notes) {
        const auto first = static_cast<std::size_t>(note.start * sampleRate);
        const auto length = static_cast<std::size_t>(note.length * sampleRate);
        // The second bound keeps a rounded start plus length inside the buffer.
        for (std::size_t i = 0; i < length && first + i < count; ++i) {
            const double t = double(i) / sampleRate;
            const double rise = std::min(1.0, t / attack);
            // Decays to about -60 dB at the end of the note; the last 10 ms fade to silence.
            const double fall = std::exp(-6.9 * t / note.length);
            const double tail = std::min(1.0, (note.length - t) / 0.01);
            const double phase = 2 * std::numbers::pi * note.frequency * t;
            const double tone = std::sin(phase) + 0.28 * std::sin(2 * phase) + 0.08 * std::sin(3 * phase);
            mix[first + i] += note.gain * rise * fall * std::max(0.0, tail) * tone;
        }
    }

    double loudest = 0;
    for (double v : mix)
        loudest = std::max(loudest, std::abs(v));
    // Silence has no peak to divide by, so its scale is 0. A peak of 0.6 brings the loudest sample
    // to about 19660; above 1 the result would no longer fit 16 bits.
    const double scale = loudest > 0 ? peak * 32767.0 / loudest : 0;
    std::vector<qint16> samples(count);
    std::transform(mix.begin(), mix.end(), samples.begin(),
        [scale](double v) { return static_cast<qint16>(std::lround(v * scale)); });
    return samples;
}

namespace {

void appendLe32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void appendLe16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

} // namespace

QByteArray wavFile(const std::vector<qint16> &samples, int sampleRate)
{
    const auto dataBytes = static_cast<quint32>(samples.size() * 2);
    QByteArray out;
    out.reserve(int(44 + dataBytes));
    out.append("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, hence 36 and not 44.
    appendLe32(out, 36 + dataBytes);
    out.append("WAVE", 4);
    out.append("fmt ", 4);
    appendLe32(out, 16);
    appendLe16(out, 1); // PCM
    appendLe16(out, 1); // mono
    appendLe32(out, quint32(sampleRate));
    appendLe32(out, quint32(sampleRate) * 2); // byte rate
    appendLe16(out, 2); // block align
    appendLe16(out, 16); // bits per sample
    out.append("data", 4);
    appendLe32(out, dataBytes);
    // The cast keeps the bit pattern: -2 becomes 0xFFFE and is stored as FE FF.
    for (qint16 sample : samples)
        appendLe16(out, quint16(sample));
    return out;
}

} // namespace vesk::assets
