/*
 * Turns a list of same-sized opaque images into the bytes of a looping animated GIF. The frames
 * are converted to 32-bit RGB, their colours are counted to build one shared palette, and each
 * frame is mapped to palette indices. The header, palette and loop block are written next,
 * followed by a control block, an image descriptor and LZW data for each frame. The palette has to
 * be final before the first frame is indexed, because the colour lookup cache is shared by all
 * frames. The indexed frames are returned beside the bytes so that a caller can compare them with
 * a decoder's output.
 */
#include "gif_writer.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace vesk::assets {

namespace {

// Frames must hold 32-bit pixels, since the scan lines are read as QRgb. With more than 256
// distinct colours the rarest get no entry, and toIndexed maps them to a neighbour.
QList<QRgb> buildPalette(const QList<QImage> &frames)
{
    QHash<QRgb, qint64> counts;
    for (const QImage &frame : frames) {
        for (int y = 0; y < frame.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(frame.constScanLine(y));
            for (int x = 0; x < frame.width(); ++x)
                ++counts[line[x] | 0xFF000000u];
        }
    }
    std::vector<std::pair<qint64, QRgb>> byCount;
    byCount.reserve(std::size_t(counts.size()));
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        byCount.emplace_back(it.value(), it.key());
    // Most frequent first; equal counts by colour value so the output is the same on every run.
    std::sort(byCount.begin(), byCount.end(),
        [](const auto &a, const auto &b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
    QList<QRgb> palette;
    for (std::size_t i = 0; i < byCount.size() && i < 256; ++i)
        palette.append(byCount[i].second);
    return palette;
}

// The cache holds one palette index per colour, so the search over the palette runs once per
// distinct colour and not once per pixel. The indices are positions in this palette, so the cache
// must not be reused with another one.
QImage toIndexed(const QImage &frame, const QList<QRgb> &palette, QHash<QRgb, uchar> &nearest)
{
    QImage indexed(frame.size(), QImage::Format_Indexed8);
    indexed.setColorTable(palette);
    for (int y = 0; y < frame.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(frame.constScanLine(y));
        uchar *out = indexed.scanLine(y);
        for (int x = 0; x < frame.width(); ++x) {
            // Setting the top byte gives the same form as the palette entries, whatever that byte
            // held in the pixel.
            const QRgb colour = in[x] | 0xFF000000u;
            auto found = nearest.constFind(colour);
            if (found == nearest.cend()) {
                int best = 0;
                int bestDistance = INT_MAX;
                for (int i = 0; i < palette.size(); ++i) {
                    const int dr = qRed(colour) - qRed(palette[i]);
                    const int dg = qGreen(colour) - qGreen(palette[i]);
                    const int db = qBlue(colour) - qBlue(palette[i]);
                    // Squared distance with green weighted most and blue least. Its largest value
                    // is 9 * 255 * 255 = 585225, which fits an int.
                    const int distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
                    // Strictly less, so a tie goes to the lower index, which is the entry sorted
                    // first in the palette.
                    if (distance < bestDistance) {
                        bestDistance = distance;
                        best = i;
                    }
                }
                found = nearest.insert(colour, uchar(best));
            }
            out[x] = found.value();
        }
    }
    return indexed;
}

// Packs variable-width codes least significant bit first, as GIF wants.
class CodeWriter {
public:
    // Fewer than 8 bits are left over between calls, so a 12-bit code uses at most 19 of the 32.
    // Writing 256 and then 7, both 9 bits wide, emits 0x00 and keeps a single 1 bit; then 7 << 1 |
    // 1 = 0x0F is emitted and two zero bits stay.
    void write(quint32 code, int width)
    {
        m_bits |= code << m_count;
        m_count += width;
        while (m_count >= 8) {
            m_bytes.push_back(char(m_bits & 0xFF));
            m_bits >>= 8;
            m_count -= 8;
        }
    }
    QByteArray finish()
    {
        if (m_count > 0)
            m_bytes.push_back(char(m_bits & 0xFF));
        m_bits = 0;
        m_count = 0;
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    quint32 m_bits = 0;
    int m_count = 0;
};

// Extends the current string while the table knows it, and otherwise writes its code and stores
// the longer string. Pixels 7 7 7 7 give clear, 7, 258, 7, clear, end: 258 is stored as "7 7" at
// the second pixel and used for the next two.
QByteArray lzwCompress(const QImage &indexed)
{
    constexpr int minCodeSize = 8;
    constexpr quint32 clearCode = 1u << minCodeSize;
    constexpr quint32 endCode = clearCode + 1;
    constexpr quint32 maxCodes = 4096;

    // next[code * 256 + byte]: the code of the string "code + byte", 0 when not yet known.
    std::vector<quint16> next(std::size_t(maxCodes) * 256, 0);
    CodeWriter writer;
    int codeSize = minCodeSize + 1;
    quint32 lastCode = endCode;
    writer.write(clearCode, codeSize);

    bool first = true;
    quint32 current = 0;
    for (int y = 0; y < indexed.height(); ++y) {
        const uchar *line = indexed.constScanLine(y);
        for (int x = 0; x < indexed.width(); ++x) {
            const uchar value = line[x];
            if (first) {
                current = value;
                first = false;
                continue;
            }
            const quint16 extended = next[std::size_t(current) * 256 + value];
            if (extended != 0) {
                current = extended;
                continue;
            }
            writer.write(current, codeSize);
            // A decoder adds this entry only when it reads the following code. The width therefore
            // grows when the newest code no longer fits: storing 512 moves from 9 to 10 bits.
            next[std::size_t(current) * 256 + value] = quint16(++lastCode);
            if (lastCode >= (1u << codeSize))
                ++codeSize;
            // Code 4095 is the last that fits 12 bits. The clear code still goes out at the old
            // width, and only then do table and width start again.
            if (lastCode == maxCodes - 1) {
                writer.write(clearCode, codeSize);
                std::fill(next.begin(), next.end(), 0);
                codeSize = minCodeSize + 1;
                lastCode = endCode;
            }
            current = value;
        }
    }
    writer.write(current, codeSize);
    // Reading that last code, a decoder adds one more table entry and may widen its codes;
    // follow it, then clear so the end code has the starting width.
    if (lastCode + 1 >= (1u << codeSize) && codeSize < 12)
        ++codeSize;
    writer.write(clearCode, codeSize);
    writer.write(endCode, minCodeSize + 1);
    const QByteArray packed = writer.finish();

    QByteArray out;
    out.append(char(minCodeSize));
    // GIF image data travels in blocks of at most 255 bytes, each led by its length, and a zero
    // length ends it. 600 bytes become 255, 255 and 90.
    for (qsizetype offset = 0; offset < packed.size(); offset += 255) {
        const qsizetype chunk = std::min<qsizetype>(255, packed.size() - offset);
        out.append(char(chunk));
        out.append(packed.constData() + offset, chunk);
    }
    out.append(char(0));
    return out;
}

// Low byte first: 480 is 0x01E0 and becomes E0 01.
void appendLe16(QByteArray &out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

} // namespace

GifAnimation encodeAnimatedGif(const QList<QImage> &frames, int delayCentiseconds)
{
    GifAnimation result;
    if (frames.isEmpty())
        return result;
    QList<QImage> rgb;
    for (const QImage &frame : frames)
        rgb.append(frame.convertToFormat(QImage::Format_RGB32));
    const QList<QRgb> palette = buildPalette(rgb);
    QHash<QRgb, uchar> nearest;
    for (const QImage &frame : rgb)
        result.indexedFrames.append(toIndexed(frame, palette, nearest));

    const QSize size = rgb.first().size();
    QByteArray &out = result.bytes;
    out.append("GIF89a", 6);
    appendLe16(out, size.width());
    appendLe16(out, size.height());
    out.append(char(0xF7)); // global palette of 2^(7+1) entries, 8 bits per primary
    out.append(char(0)); // background colour index
    out.append(char(0)); // square pixels
    // The header promises 256 entries, so a shorter palette is padded with black; otherwise a
    // decoder would read the following blocks as colours.
    for (int i = 0; i < 256; ++i) {
        const QRgb colour = i < palette.size() ? palette[i] : 0;
        out.append(char(qRed(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qBlue(colour)));
    }
    // Loop forever.
    out.append("\x21\xFF\x0B", 3);
    out.append("NETSCAPE2.0", 11);
    out.append("\x03\x01\x00\x00\x00", 5);

    for (const QImage &frame : result.indexedFrames) {
        out.append("\x21\xF9\x04", 3);
        out.append(char(0x04)); // keep the frame in place; every frame covers the whole image
        appendLe16(out, delayCentiseconds);
        out.append(char(0)); // no transparent colour
        out.append(char(0));
        out.append(char(0x2C));
        appendLe16(out, 0);
        appendLe16(out, 0);
        appendLe16(out, size.width());
        appendLe16(out, size.height());
        out.append(char(0)); // no local palette, not interlaced
        out.append(lzwCompress(frame));
    }
    out.append(char(0x3B));
    return result;
}

} // namespace vesk::assets
