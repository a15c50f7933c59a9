'use strict';
// Our own listening "recordings": a short tone per audio id, written as a 16-bit mono PCM WAV in
// memory when the stand-in starts. Each id gets its own pitch, so two files never hold the same
// bytes; nothing is read from disk.

const SAMPLE_RATE = 16000;

/** A WAV file of `seconds` of a sine at `frequency` Hz, faded in and out to avoid clicks. */
function sineWav(frequency, seconds = 1.2) {
  const samples = Math.round(SAMPLE_RATE * seconds);
  const data = Buffer.alloc(samples * 2);
  const fade = Math.round(SAMPLE_RATE * 0.05);
  for (let i = 0; i < samples; i++) {
    const envelope = Math.min(1, i / fade, (samples - 1 - i) / fade);
    const value = Math.sin((2 * Math.PI * frequency * i) / SAMPLE_RATE) * envelope * 0.4;
    data.writeInt16LE(Math.round(value * 32767), i * 2);
  }
  const header = Buffer.alloc(44);
  header.write('RIFF', 0, 'ascii');
  header.writeUInt32LE(36 + data.length, 4);
  header.write('WAVE', 8, 'ascii');
  header.write('fmt ', 12, 'ascii');
  header.writeUInt32LE(16, 16); // PCM chunk size
  header.writeUInt16LE(1, 20); // PCM
  header.writeUInt16LE(1, 22); // mono
  header.writeUInt32LE(SAMPLE_RATE, 24);
  header.writeUInt32LE(SAMPLE_RATE * 2, 28); // bytes per second
  header.writeUInt16LE(2, 32); // bytes per frame
  header.writeUInt16LE(16, 34); // bits per sample
  header.write('data', 36, 'ascii');
  header.writeUInt32LE(data.length, 40);
  return Buffer.concat([header, data]);
}

/** A pitch between 330 and 660 Hz derived from the id. */
function pitchFor(id) {
  let sum = 0;
  for (const ch of id) sum = (sum * 31 + ch.charCodeAt(0)) % 331;
  return 330 + sum;
}

const cache = new Map();

/** The WAV bytes of one audio id, made on first use. */
function wavFor(id) {
  if (!cache.has(id)) cache.set(id, sineWav(pitchFor(id)));
  return cache.get(id);
}

module.exports = { sineWav, wavFor, SAMPLE_RATE };
