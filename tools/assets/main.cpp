// Draws every picture and synthesises every sound the app bundles under app/assets/.
// Usage: vesk_asset_generator <app/assets folder>
#include "drawing.h"
#include "gif_writer.h"
#include "wav_writer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainterPath>
#include <QtMath>

#include <cstdio>

using namespace vesk::assets;

namespace {

// One row of the table that drives the picture loops in main. The two keys differ only for "horen"
// and "hoeren", because the asset names spell that module in two ways. Pictures are numbered from
// 1 up to and including teile.
struct Module {
    QString key; // the key of the asset names
    QString tipKey; // the key of the preparation-tip names
    Motif motif;
    QColor accent;
    int teile;
};

// Built on the first call and kept for the whole run, so references into it stay valid.
const QList<Module> &modules()
{
    static const QList<Module> list{
        {"horen", "hoeren", Motif::Headphones, palette::coral, 3},
        {"lesen", "lesen", Motif::OpenBook, palette::amber, 3},
        {"schreiben", "schreiben", Motif::LetterAndPen, palette::raspberry, 1},
        {"sprechen", "sprechen", Motif::SpeechBubbles, palette::teal, 3},
        {"sprachbausteine", "sprachbausteine", Motif::GapBlocks, palette::plum, 2},
    };
    return list;
}

// Accepts either spelling, so both "horen" and "hoeren" find the first row. An unknown key ends
// the program in qFatal, which is why no return follows the loop.
const Module &module(const QString &key)
{
    for (const Module &m : modules()) {
        if (m.key == key || m.tipKey == key)
            return m;
    }
    qFatal("unknown module %s", qPrintable(key));
}

// The colour is taken by value, so the shared palette constant passed in keeps its own alpha.
QColor alpha(QColor colour, qreal a)
{
    colour.setAlphaF(float(a));
    return colour;
}

// Each public drawing method paints one asset, encodes it in memory and hands the bytes to write,
// which also keeps the totals. Errors are counted by fail and do not stop the run, so one run can
// report several broken assets.
class Generator {
public:
    explicit Generator(QString root)
        : m_root(std::move(root))
    {
    }

    int failures() const { return m_failures; }
    int files() const { return m_files; }
    qint64 bytes() const { return m_bytes; }

    // Model test 2 gets the dark variant and any other number the light one. The relative file
    // name is also the seed for the blobs, so renaming an asset can change its background.
    void teilImage(const Module &m, int modelTest, int teil)
    {
        const QString name = QStringLiteral("images/modules/%1_mt%2_teil%3.jpg").arg(m.key).arg(modelTest).arg(teil);
        const bool dark = modelTest == 2;
        const QColor ground = dark ? palette::navy : mix(palette::cream, m.accent, 0.1);
        QImage image = canvas({480, 320}, ground);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        drawBlobs(p, image.rect(), alpha(m.accent, dark ? 0.3 : 0.2), 4, seedOf(name));
        // The XOR with a non-zero constant makes this seed differ from the first layer's, so that
        // the two layers need not share a layout.
        if (dark)
            drawBlobs(p, image.rect(), alpha(palette::navySoft, 0.9), 3, seedOf(name) ^ 0x5bd1e995u);
        drawDotGrid(p, QRectF(360, 230, 100, 80), 16, 2.5, alpha(dark ? palette::cream : palette::navy, 0.16));
        p.setPen(Qt::NoPen);
        p.setBrush(dark ? QColor(0, 0, 0, 60) : alpha(palette::navy, 0.07));
        // A flat, faint ellipse below the motif serves as its ground shadow, so it has to be
        // painted before the motif.
        p.drawEllipse(QPointF(264, 272), 130, 18);
        // Motifs are drawn around their own origin. Translating before scaling keeps the offset in
        // image pixels: the motif point (10, 0) lands at (264 + 21, 168).
        p.translate(264, 168);
        p.scale(2.1, 2.1);
        drawMotif(p, m.motif, inkFor(m.accent));
        // The badge position is given in image pixels, so the motif's transform must be gone
        // first.
        p.resetTransform();
        drawBadge(p, {72, 72}, 38, teil, dark ? palette::cream : palette::navy, dark ? palette::navy : palette::cream,
            m.accent);
        // Painting has to be finished before the image is read for encoding.
        p.end();
        saveJpeg(image, name, 80);
    }

    // A card picture: one motif on a soft ground with a large accent disc behind it.
    void cardImage(const QString &name, Motif motif, const QColor &accent, bool dark)
    {
        // The light ground is cream tinted with a fifth of the accent; the dark one is plain navy
        // and leaves the accent to the disc and the motif.
        const QColor ground = dark ? palette::navy : mix(palette::cream, accent, 0.2);
        QImage image = canvas({480, 320}, ground);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // Blobs and dots are given areas on the left, while the disc is centred at x = 310 with
        // radius 142 and so starts at x = 168.
        drawBlobs(p, QRectF(0, 0, 200, 320), alpha(dark ? palette::navySoft : palette::paper, dark ? 0.9 : 0.6), 4,
            seedOf(name));
        drawDotGrid(p, QRectF(28, 28, 120, 264), 18, 2.5, alpha(dark ? palette::cream : palette::navy, 0.14));
        p.setPen(Qt::NoPen);
        p.setBrush(alpha(accent, dark ? 0.35 : 0.28));
        p.drawEllipse(QPointF(310, 160), 142, 142);
        p.translate(310, 162);
        p.scale(2.05, 2.05);
        drawMotif(p, motif, inkFor(accent));
        p.end();
        saveJpeg(image, name, 80);
    }

    // Pairs a light bulb on a pale disc at the left with the module's own motif at the right. File
    // names use tipKey here, unlike teilImage.
    void prepTipImage(const Module &m, int teil)
    {
        const QString name = QStringLiteral("images/prep_tips/prep_tip_%1_teil%2.jpg").arg(m.tipKey).arg(teil);
        QImage image = canvas({480, 320}, mix(palette::cream, m.accent, 0.14));
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        drawPattern(p, image.rect(), 2, alpha(palette::paper, 0.55));
        drawBlobs(p, image.rect(), alpha(m.accent, 0.16), 3, seedOf(name));
        p.setPen(Qt::NoPen);
        p.setBrush(alpha(palette::paper, 0.85));
        p.drawEllipse(QPointF(150, 160), 96, 96);
        // Each motif gets its own save and restore, so the second translate starts from image
        // coordinates again and does not add to the first.
        p.save();
        p.translate(150, 168);
        p.scale(1.6, 1.6);
        drawMotif(p, Motif::LightBulb, inkFor(m.accent));
        p.restore();
        p.save();
        p.translate(330, 176);
        p.scale(1.4, 1.4);
        drawMotif(p, m.motif, inkFor(m.accent));
        p.restore();
        drawBadge(p, {418, 64}, 32, teil, palette::navy, palette::cream, m.accent);
        p.end();
        saveJpeg(image, name, 80);
    }

    void topicImage(int index)
    {
        // The number is one-based and padded to three digits: index 0 gives b1_t2_001 and index 59
        // gives b1_t2_060.
        const QString id = QStringLiteral("b1_t2_%1").arg(index + 1, 3, 10, QLatin1Char('0'));
        const QString name = QStringLiteral("images/modules/sprechen_sivra_topic_%1.jpg").arg(id);
        static const QList<QColor> colours{
            palette::coral, palette::amber, palette::teal, palette::plum, palette::raspberry, palette::sky};
        // Every index gets its own pair of glyph and colour; the pattern adds variety.
        const int glyph = index % topicGlyphCount;
        // Adding the round number shifts the colours by one each time the glyphs start over.
        // Without it, a glyph count divisible by six would give each glyph the same colour in
        // every round.
        const QColor colour = colours[(index / topicGlyphCount + index) % colours.size()];
        QImage image = canvas({360, 360}, mix(palette::cream, colour, 0.38));
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        drawPattern(p, image.rect(), index % patternCount, alpha(mix(palette::cream, colour, 0.62), 1.0));
        p.setPen(Qt::NoPen);
        p.setBrush(alpha(palette::navy, 0.12));
        // The shadow lies 4 pixels right of and 10 below the bubble body, and is painted first so
        // that only its edge shows.
        p.drawRoundedRect(QRectF(84, 90, 200, 160), 44, 44);
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(80, 80, 200, 160), 44, 44);
        QPainterPath tail;
        tail.moveTo(112, 232);
        tail.lineTo(150, 232);
        tail.lineTo(104, 284);
        tail.closeSubpath();
        p.setBrush(palette::paper);
        // The tail starts at y = 232, inside the body that ends at 240. Uniting the paths fills
        // that overlap, whereas two subpaths in one path would leave a hole under the default
        // odd-even rule.
        p.drawPath(bubble.united(tail));
        // This is the centre of the bubble body: 80 + 200 / 2 and 80 + 160 / 2.
        p.translate(180, 160);
        p.scale(2.8, 2.8);
        drawTopicGlyph(p, glyph, inkFor(colour));
        p.end();
        saveJpeg(image, name, 78);
    }

    // Uses the same teal-tinted ground as examinerAnimation, so the still and the animation match.
    void examinerStill()
    {
        QImage image = canvas({320, 320}, mix(palette::cream, palette::teal, 0.22));
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        drawBlobs(p, image.rect(), alpha(palette::paper, 0.7), 4, seedOf("examiner_01"));
        p.setPen(Qt::NoPen);
        p.setBrush(alpha(palette::teal, 0.25));
        p.drawEllipse(QPointF(160, 150), 112, 112);
        p.translate(160, 172);
        p.scale(2.6, 2.6);
        drawMotif(p, Motif::Person, inkFor(palette::teal));
        p.end();
        saveJpeg(image, "images/examiners/examiner_01.jpg", 82);
    }

    // Draws one full cycle of movement as separate opaque frames, encodes them as a GIF and then
    // verifies the file.
    void examinerAnimation()
    {
        constexpr int frameCount = 20;
        QList<QImage> frames;
        for (int k = 0; k < frameCount; ++k) {
            // Frame k stands at k * 18 degrees. The full turn at k = 20 is not drawn, because it
            // would repeat frame 0 and make the loop pause.
            const qreal phase = 2 * M_PI * k / frameCount;
            // Breathing bob and a glowing antenna; a blink near the end of the loop.
            const qreal bob = 3 * qSin(phase);
            // Doubling the phase gives two pulses per loop, kept within 0 to 1. The bob moves once
            // per loop by up to 3 pixels: lowest at k = 5, highest at k = 15.
            const qreal glow = 0.5 + 0.5 * qSin(phase * 2);
            const qreal eyes = k == 15 ? 0.45 : (k == 16 ? 0.0 : (k == 17 ? 0.45 : 1.0));
            QImage image = canvas({240, 240}, mix(palette::cream, palette::teal, 0.22));
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(mix(palette::cream, palette::teal, 0.4));
            p.drawEllipse(QPointF(120, 124), 92, 92);
            p.translate(120, 132 + bob);
            p.scale(1.9, 1.9);
            drawRobot(p, inkFor(palette::teal), eyes, glow);
            p.end();
            frames.append(image);
        }
        // 20 frames of 8 hundredths of a second make a loop of 1.6 seconds.
        const GifAnimation gif = encodeAnimatedGif(frames, 8);
        const QString name = QStringLiteral("images/examiners/sivra_idle.gif");
        // The check reads the file back from disk, so writing has to come first.
        write(name, gif.bytes);
        checkGif(name, gif);
    }

    void logo(const QString &name, int side)
    {
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has uninitialised pixels, so it must be cleared before painting. The logo
        // is saved as PNG because the transparent surroundings have to survive.
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        drawLogo(p, QRectF(0, 0, side, side));
        p.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG"))
            fail(name, "PNG encoding failed");
        write(name, bytes);
    }

    // The same rate goes to the renderer and into the file header; if they differed, pitch and
    // length would change on playback. The loudest sample reaches 0.6 of full scale.
    void sound(const QString &name, const std::vector<Note> &notes)
    {
        constexpr int rate = 44100;
        write(name, wavFile(renderNotes(notes, rate, 0.6), rate));
    }

private:
    void saveJpeg(const QImage &image, const QString &name, int quality)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // JPEG stores no alpha channel, so the image is brought to an opaque format first.
        if (!image.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPG", quality))
            fail(name, "JPEG encoding failed (is the Qt JPEG plugin installed?)");
        write(name, bytes);
    }

    // Names are relative to the root and may contain folders, which are created as needed. Files
    // and bytes are counted only after the whole array was accepted.
    void write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_root + QLatin1Char('/') + name;
        // The result can go unchecked, because opening the file fails if its folder is missing.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
            fail(name, file.errorString());
            return;
        }
        ++m_files;
        m_bytes += bytes.size();
    }

    // Decode what was written with Qt's own GIF reader and compare it with what was encoded.
    void checkGif(const QString &name, const GifAnimation &gif)
    {
        QImageReader reader(m_root + QLatin1Char('/') + name);
        // Each read moves on to the next frame, so the expected frames must be in file order. The
        // comparison uses the indexed frames and not the drawn ones, since reducing to 256 colours
        // may already have changed pixels.
        for (const QImage &expected : gif.indexedFrames) {
            const QImage decoded = reader.read();
            if (decoded.isNull()) {
                fail(name, "frame does not decode: " + reader.errorString());
                return;
            }
            // The reader may deliver another pixel format than the 8-bit indexed one, so both
            // sides are converted before comparing.
            if (decoded.convertToFormat(QImage::Format_RGB32) != expected.convertToFormat(QImage::Format_RGB32)) {
                fail(name, "a decoded frame differs from the encoded one");
                return;
            }
        }
    }

    // Only reports and counts; a caller that must not go on has to return by itself.
    void fail(const QString &name, const QString &why)
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(why));
        ++m_failures;
    }

    QString m_root;
    int m_failures = 0;
    int m_files = 0;
    qint64 m_bytes = 0;
};

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while the application object is constructed, so this has to
    // happen earlier. Offscreen lets the tool run without a display, and a value already set by
    // the user wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after constructing the application, because Qt removes the options it recognises
    // from argc and argv.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <app/assets folder>\n", argv[0]);
        return 2;
    }
    Generator generator(QString::fromLocal8Bit(argv[1]));

    // The teile values add up to 12, so this writes 24 pictures and the tip loop below another 12.
    for (int modelTest : {1, 2}) {
        for (const Module &m : modules()) {
            for (int teil = 1; teil <= m.teile; ++teil)
                generator.teilImage(m, modelTest, teil);
        }
    }
    for (const Module &m : modules()) {
        for (int teil = 1; teil <= m.teile; ++teil)
            generator.prepTipImage(m, teil);
    }

    generator.cardImage("images/modules/sprechen_hub_create.jpg", Motif::BubblePlus, palette::teal, true);
    generator.cardImage("images/modules/sprechen_hub_join.jpg", Motif::TwoPeople, palette::teal, true);
    generator.cardImage("images/modules/sprechen_hub_sivra.jpg", Motif::Robot, palette::teal, true);
    generator.cardImage("images/modules/sprechen_sivra_mode_random.jpg", Motif::Dice, palette::coral, true);
    generator.cardImage("images/modules/sprechen_sivra_mode_choose.jpg", Motif::TileGrid, palette::amber, true);
    for (int i = 0; i < 60; ++i)
        generator.topicImage(i);

    // These keys become part of the file names, hence the spelling "hoeren"; module finds that row
    // through its tipKey.
    for (const QString key : {"schreiben", "hoeren", "lesen", "sprachbausteine", "sprechen"}) {
        const Module &m = module(key);
        generator.cardImage("images/ueben/ueben_" + key + ".jpg", m.motif, m.accent, false);
    }
    generator.cardImage("images/ueben/ueben_enrich.jpg", Motif::Sparkle, palette::sky, false);
    generator.cardImage("images/enrich/enrich_card_grammatik.jpg", Motif::SentenceTree, palette::plum, false);
    generator.cardImage("images/enrich/enrich_card_wortschatz.jpg", Motif::Flashcards, palette::teal, false);
    generator.cardImage("images/enrich/grammar_daily_heute.jpg", Motif::Calendar, palette::coral, false);
    generator.cardImage("images/enrich/grammar_daily_qcm.jpg", Motif::Checklist, palette::raspberry, false);

    generator.examinerStill();
    generator.examinerAnimation();
    generator.logo("images/logo.png", 256);
    generator.logo("images/kolvani_logo.png", 512);

    // A rising fifth for a right answer, a soft falling third for a wrong one, an arpeggio to finish.
    generator.sound("sounds/success.wav", {{0.0, 659.25, 0.22, 0.45}, {0.09, 987.77, 0.34, 0.55}});
    // Each note lists start, frequency, length and gain. The second starts at 0.13 s while the
    // first lasts until 0.24 s, so they overlap, and the sound ends at 0.51 s.
    generator.sound("sounds/failure.wav", {{0.0, 392.00, 0.24, 0.5}, {0.13, 311.13, 0.38, 0.5}});
    generator.sound("sounds/complete.wav",
        {{0.0, 523.25, 0.30, 0.4}, {0.1, 659.25, 0.30, 0.42}, {0.2, 783.99, 0.34, 0.45}, {0.3, 1046.50, 0.60, 0.55}});

    // A run without failures reports 118 files.
    std::printf("%d files, %lld bytes\n", generator.files(), static_cast<long long>(generator.bytes()));
    // Exit status 1 means at least one asset failed, while 2 is kept for wrong usage, so a build
    // step can tell them apart.
    return generator.failures() == 0 ? 0 : 1;
}
