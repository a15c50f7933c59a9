#pragma once

#include <QByteArray>

#include <vector>

namespace vesk::assets {

// One note of a feedback sound: a soft bell-like partial stack with a quick attack and an
// exponential decay, so overlapping notes never click.
struct Note {
    double start = 0; // seconds
    double frequency = 440; // Hz
    double length = 0.2; // seconds until the note has faded out
    double gain = 0.5; // 0..1 before the final normalisation
};

// Renders the notes into 16-bit mono samples, normalised to the given peak (0..1).
[[nodiscard]] std::vector<qint16> renderNotes(const std::vector<Note> &notes, int sampleRate, double peak);

// A canonical RIFF/WAVE file: PCM, one channel, 16 bits per sample.
[[nodiscard]] QByteArray wavFile(const std::vector<qint16> &samples, int sampleRate);

} // namespace vesk::assets
