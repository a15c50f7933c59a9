/*
 * Loads small QML pages built around one or two shared controls and checks their size, look and
 * reaction to clicks and typing, then checks the C++ helpers for icon glyphs and image paths
 * directly. The control tests follow one path: controlsPage() wraps a snippet, a fresh PageHarness
 * with a chosen window size loads it, items are found by objectName, and their properties are read
 * back after simulated input. Click handlers in the snippets report through a counter on the page
 * root. The translators are the only state the tests share, and they must be in place before the
 * first test runs.
 */
#include "core/localization/l10n/app_localizations.h"
#include "shared/widgets/vk_app_image_paths.h"
#include "shared/widgets/vk_icons.h"
#include "shared/widgets/vk_layout.h"

#include "support/page_harness.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>
#include <QRegularExpression>
#include <QTest>

using namespace vesk;
using vesk::test::PageHarness;

namespace {

// The controls take their default width from the window, so the window size is the one option the
// tests vary; the others keep their defaults. The height stays 700 unless the caller gives one, as
// the scrolling test does with 400.
PageHarness::Options window(int width, int height = 700)
{
    PageHarness::Options options;
    options.windowSize = QSize(width, height);
    return options;
}

// The body lands inside an Item with the id "page", so a handler in it can write page.clicks++ and
// the test can read the sum from the root item's "clicks" property. The body is pasted in as it
// is, so it must be valid QML, and several controls may follow each other on separate lines.
QByteArray controlsPage(const QByteArray &body)
{
    return "import QtQuick\nimport Vesk\nItem {\n    id: page\n    property int clicks: 0\n" + body + "\n}\n";
}

} // namespace

class TestVkControls : public QObject {
    Q_OBJECT
private:
    // Held as a member so that the translation stays in place across the whole run.
    LanguageTranslators m_translators;

private Q_SLOTS:
    // Runs once, before the first test. The validation test compares a German message word for
    // word, so it depends on this call.
    void initTestCase() { m_translators.apply(QStringLiteral("de")); }

    // Without a width of its own, a button takes a share of the window, limited to 400. Primary:
    // 20 % from 1024 on and 90 % below, so 1023 gives 920.7, cut to 400, and 400 gives 360.
    // Secondary: 70 % on a phone, so 500 gives 350.
    void buttonWidths_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<double>("width");
        const QByteArray primary = "VkPrimaryButton { objectName: \"button\"; label: \"Weiter\" }";
        const QByteArray secondary = "VkSecondaryButton { objectName: \"button\"; label: \"Zurück\" }";
        // A fifth of 2000 is exactly 400, so this row sits where the share and the limit meet.
        QTest::newRow("primary, 2000 desktop: 20 % capped") << 2000 << primary << 400.0;
        QTest::newRow("primary, 1200 desktop: 20 %") << 1200 << primary << 240.0;
        // With the next row this pins the breakpoint: one pixel less and the share jumps from 20 %
        // to 90 %.
        QTest::newRow("primary, 1024 is desktop") << 1024 << primary << 204.8;
        QTest::newRow("primary, 1023 tablet: 90 % capped") << 1023 << primary << 400.0;
        QTest::newRow("primary, 500 phone: 90 % capped") << 500 << primary << 400.0;
        QTest::newRow("primary, 400 phone: 90 %") << 400 << primary << 360.0;
        // A width set by the page replaces both the share and the limit: 600 stays 600 although
        // the limit is 400.
        QTest::newRow("primary, explicit width")
            << 1200 << QByteArray("VkPrimaryButton { objectName: \"button\"; label: \"Weiter\"; width: 600 }") << 600.0;
        QTest::newRow("secondary, 500 phone: 70 %") << 500 << secondary << 350.0;
        QTest::newRow("secondary, 1200 desktop: 20 %") << 1200 << secondary << 240.0;
        QTest::newRow("secondary, 2000 desktop: capped") << 2000 << secondary << 400.0;
    }
    void buttonWidths()
    {
        QFETCH(int, windowWidth);
        QFETCH(QByteArray, button);
        QFETCH(double, width);
        // A new harness for each row, so the button is laid out for this window width from the
        // start rather than after a resize.
        PageHarness harness(window(windowWidth));
        QVERIFY2(harness.loadInline(controlsPage(button)), qPrintable(harness.errors()));
        auto *item = harness.findItem(QStringLiteral("button"));
        // The lines below dereference the item, so a missing one has to end the test here.
        QVERIFY(item);
        QCOMPARE(item->width(), width);
        // The minimum height holds for each row, whatever width the button got.
        QVERIFY(item->height() >= 48);
    }

    // The window is 2000 wide on purpose: without compact, both buttons would be 400 wide there. A
    // short label under 120 and a long one at least 100 wider show that the width comes from the
    // content instead.
    void compactButtonsTakeTheirNaturalWidth()
    {
        PageHarness harness(window(2000));
        QVERIFY2(
            harness.loadInline(controlsPage("VkPrimaryButton { objectName: \"short\"; label: \"OK\"; compact: true }\n"
                                            "VkPrimaryButton { objectName: \"long\"; compact: true; y: 60;\n"
                                            "    label: \"Weiter zur nächsten Übung\"; leadingIcon: \"arrow_back\" }")),
            qPrintable(harness.errors()));
        const double shortWidth = harness.findItem(QStringLiteral("short"))->width();
        const double longWidth = harness.findItem(QStringLiteral("long"))->width();
        QVERIFY2(shortWidth < 120, qPrintable(QString::number(shortWidth)));
        // The long button also carries a leading icon, so the difference covers icon and text
        // together. Only a clear gap is asked for, because exact text widths depend on the font.
        QVERIFY(longWidth > shortWidth + 100);
    }

    // One button goes through three states in a row: loading, ready, disabled. The counter must
    // read 0, 1 and 1, so the click that counts in the middle proves that the others were ignored
    // and did not simply miss the button.
    void loadingOrDisabledButtonIgnoresTaps()
    {
        PageHarness harness(window(800));
        QVERIFY2(harness.loadInline(controlsPage("VkPrimaryButton { id: b; objectName: \"button\"; label: \"Senden\";\n"
                                                 "    isLoading: true; onClicked: page.clicks++ }")),
            qPrintable(harness.errors()));
        QObject *root = harness.rootItem();
        auto *button = harness.findItem(QStringLiteral("button"));
        QVERIFY(harness.findItem(QStringLiteral("vkPrimaryButtonSpinner"))->isVisible());
        // A true result from click() says that the click was sent, not that the button acted on
        // it; the counter on the next line tells that.
        QVERIFY(harness.click(button));
        QCOMPARE(root->property("clicks").toInt(), 0);

        button->setProperty("isLoading", false);
        // The spinner item stays in the tree after loading ends and is only hidden, so it can
        // still be found here.
        QVERIFY(!harness.findItem(QStringLiteral("vkPrimaryButtonSpinner"))->isVisible());
        QVERIFY(harness.click(button));
        QCOMPARE(root->property("clicks").toInt(), 1);

        // No action: the button is disabled.
        button->setProperty("enabled", false);
        QVERIFY(harness.click(button));
        QCOMPARE(root->property("clicks").toInt(), 1);
    }

    // The short label shows that this button is as wide as its text needs, the long one that the
    // width stops at 400. The second button sits at y 60 so that it does not cover the first,
    // which is clicked at the end.
    void tertiaryButton()
    {
        PageHarness harness(window(1200));
        QVERIFY2(
            harness.loadInline(controlsPage("VkTertiaryButton { objectName: \"short\"; label: \"Passwort vergessen?\";"
                                            " onClicked: page.clicks++ }\n"
                                            "VkTertiaryButton { objectName: \"long\"; y: 60;"
                                            " label: \"Dies ist ein sehr langer Text, der mehr Platz braucht, als der "
                                            "Knopf ohne eigene Breite je bekommen darf\" }")),
            qPrintable(harness.errors()));
        auto *shortButton = harness.findItem(QStringLiteral("short"));
        // The minimum height is 44 here, lower than the 48 of the primary and secondary buttons.
        QVERIFY(shortButton->height() >= 44);
        QVERIFY(shortButton->width() < 400);
        QCOMPARE(harness.findItem(QStringLiteral("long"))->width(), 400.0);
        QVERIFY(harness.click(shortButton));
        QCOMPARE(harness.rootItem()->property("clicks").toInt(), 1);
    }

    // Follows three things that must change together on each click of the eye: the field's
    // obscured flag, the input's echo mode and the icon. The icon shows the present state, so a
    // hidden password has "visibility_off".
    void passwordEyeToggles()
    {
        PageHarness harness(window(800));
        QVERIFY2(harness.loadInline(
                     controlsPage("VkPasswordField { objectName: \"password\"; width: 600; label: \"Passwort\" }")),
            qPrintable(harness.errors()));
        auto *field = harness.findItem(QStringLiteral("password"));
        // The names of the inner items are built from the field's own objectName: "password" gives
        // "passwordInput" and "passwordToggle".
        auto *input = harness.findItem(QStringLiteral("passwordInput"));
        auto *toggle = harness.findItem(QStringLiteral("passwordToggle"));
        QVERIFY(field && input && toggle);
        QVERIFY(field->property("obscured").toBool());
        QCOMPARE(input->property("echoMode").toInt(), 2); // TextInput.Password
        QCOMPARE(toggle->property("icon").toString(), QStringLiteral("visibility_off"));
        QVERIFY(harness.typeText(QStringLiteral("passwordInput"), QStringLiteral("Geheim1!")));
        // The text property holds the real password even while it is masked; displayText is what
        // gets drawn. Checking both shows that masking changes the display and not the value.
        QCOMPARE(input->property("text").toString(), QStringLiteral("Geheim1!"));
        QVERIFY(input->property("displayText").toString() != QStringLiteral("Geheim1!"));

        QVERIFY(harness.click(toggle));
        QVERIFY(!field->property("obscured").toBool());
        QCOMPARE(input->property("echoMode").toInt(), 0); // TextInput.Normal
        QCOMPARE(toggle->property("icon").toString(), QStringLiteral("visibility"));
        QCOMPARE(input->property("displayText").toString(), QStringLiteral("Geheim1!"));

        // A second click has to lead back to the first state, so the eye is a real toggle and not
        // a one-way reveal.
        QVERIFY(harness.click(toggle));
        QVERIFY(field->property("obscured").toBool());
        QCOMPARE(toggle->property("icon").toString(), QStringLiteral("visibility_off"));
    }

    // Walks one field through its error states in order: empty and validated, corrected by typing,
    // then given an error from outside. Each step builds on the one before, so the order matters.
    void textFieldIsCentredAndValidates()
    {
        PageHarness harness(window(1000));
        QVERIFY2(harness.loadInline(controlsPage(
                     "VkTextField { objectName: \"email\"; width: 1000; label: \"E-Mail\"; hint: \"name@example.de\";\n"
                     "    prefixIcon: \"mail_outline\"; validator: function(text) { return "
                     "VkFormValidators.email(text) } }")),
            qPrintable(harness.errors()));
        auto *field = harness.findItem(QStringLiteral("email"));
        auto *input = harness.findItem(QStringLiteral("emailInput"));
        QCOMPARE(input->width(), 400.0);
        // The field fills 1000, but its input stops at 400 and is centred: (1000 - 400) / 2 = 300
        // from the left edge.
        QCOMPARE(input->mapToItem(field, QPointF(0, 0)).x(), 300.0);

        QVariant valid;
        // The validate function is reached by name through the meta object, and its result comes
        // back as a QVariant.
        QVERIFY(QMetaObject::invokeMethod(field, "validate", Q_RETURN_ARG(QVariant, valid)));
        // The field is still empty, so the validator reports the required-field message rather
        // than a wrong address.
        QVERIFY(!valid.toBool());
        auto *error = harness.findItem(QStringLiteral("emailError"));
        QVERIFY(error->isVisible());
        QCOMPARE(error->property("text").toString(), QStringLiteral("Dieses Feld ist erforderlich"));
        // Once validated, each edit validates again.
        QVERIFY(harness.typeText(QStringLiteral("emailInput"), QStringLiteral("anna@example.de")));
        // The typed address is valid and validate() is not called again here, so the error can
        // only have gone through the edit itself.
        QVERIFY(!error->isVisible());
        // An error from the caller wins.
        field->setProperty("errorText", QStringLiteral("Schon vergeben"));
        // The text is still a valid address at this point, so the message shown can only come from
        // errorText.
        QVERIFY(error->isVisible());
        QCOMPARE(error->property("text").toString(), QStringLiteral("Schon vergeben"));
    }

    // Empty initials become a question mark and letters are shown in upper case, including ones
    // outside ASCII such as "ü".
    void avatar_data()
    {
        QTest::addColumn<QString>("initials");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty") << ""
                               << "?";
        QTest::newRow("lower case") << "ab"
                                    << "AB";
        QTest::newRow("one letter") << "ü"
                                    << "Ü";
    }
    void avatar()
    {
        QFETCH(QString, initials);
        QFETCH(QString, shown);
        PageHarness harness(window(400));
        QVERIFY2(harness.loadInline(controlsPage("VkAvatar { objectName: \"avatar\"; avatarSize: VkAvatar.Medium }")),
            qPrintable(harness.errors()));
        auto *avatar = harness.findItem(QStringLiteral("avatar"));
        // The initials are set after loading, so the test also covers the shown text following a
        // later change.
        avatar->setProperty("initials", initials);
        QCOMPARE(harness.findItem(QStringLiteral("vkAvatarText"))->property("text").toString(), shown);
        // The Medium size is 40 by 40 and does not depend on the initials.
        QCOMPARE(avatar->size(), QSizeF(40, 40));
    }

    // A tapAction alone does nothing; the icon must also be interactive. The two actions add 1 and
    // 10, so the sum tells which of them ran.
    void iconTapNeedsInteractive()
    {
        PageHarness harness(window(400));
        QVERIFY2(harness.loadInline(controlsPage(
                     "VkIcon { objectName: \"plain\"; icon: \"info\"; tapAction: function() { page.clicks++ } }\n"
                     "VkIcon { objectName: \"tappable\"; x: 100; icon: \"close\"; size: 30; interactive: true;\n"
                     "    tapAction: function() { page.clicks += 10 } }")),
            qPrintable(harness.errors()));
        auto *plain = harness.findItem(QStringLiteral("plain"));
        auto *tappable = harness.findItem(QStringLiteral("tappable"));
        // This icon sets no size, so 20 is the default, and it gets no extra margin because it is
        // not interactive.
        QCOMPARE(plain->width(), 20.0);
        // Size 30 with a fifth, 6, on both sides: 30 + 2 * 6 = 42.
        QCOMPARE(tappable->width(), 42.0); // a fifth of the size on each side
        QVERIFY(harness.click(plain));
        QCOMPARE(harness.rootItem()->property("clicks").toInt(), 0);
        QVERIFY(harness.click(tappable));
        QCOMPARE(harness.rootItem()->property("clicks").toInt(), 10);
    }

    // Every icon the app names is a glyph of the bundled font, at the codepoint the font's
    // package lists for that name.
    void iconsAreInTheFont()
    {
        // Under a family of its own, so that a system's copy of the font's own family (another
        // version, another format) is never drawn in its place.
        QCOMPARE(VkIcons::fontFamily(), QStringLiteral("Kolvani Glyphs"));
        // Qt silently picks another family when the wanted one is absent. An exact match proves
        // that the bundled font was registered under this name.
        QVERIFY(QFontInfo(QFont(VkIcons::fontFamily())).exactMatch());
        QFile fontFile(VkIcons::fontResource);
        QVERIFY(fontFile.open(QIODevice::ReadOnly));
        // A raw font built from the file's own bytes knows no fallback fonts, so
        // supportsCharacter() below answers for this font alone.
        const QRawFont font(fontFile.readAll(), 24);
        QVERIFY(font.isValid());

        QFile list(QStringLiteral("/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss"));
        QMap<QString, uint> packageCodepoints;
        // The list comes from a system package that may not be installed. The map then stays empty
        // and only the glyph check runs.
        if (list.open(QIODevice::ReadOnly)) {
            // Captures a quoted name and a hexadecimal number: an entry "abc": 1f would be stored
            // as abc with the value 31.
            static const QRegularExpression entry(QStringLiteral("\"([a-z0-9_]+)\":\\s*([0-9a-f]+)"));
            auto matches = entry.globalMatch(QString::fromUtf8(list.readAll()));
            while (matches.hasNext()) {
                const auto match = matches.next();
                packageCodepoints.insert(match.captured(1), match.captured(2).toUInt(nullptr, 16));
            }
        }
        for (const QString &name : VkIcons::names()) {
            const auto point = VkIcons::codepoint(name);
            // Must come before the next lines, which dereference the codepoint.
            QVERIFY(point);
            QVERIFY2(font.supportsCharacter(QChar(*point)), qPrintable(name));
            // A name that the package does not list yields 0 from value(), so the comparison fails
            // for it instead of passing unnoticed.
            if (!packageCodepoints.isEmpty())
                QCOMPARE(uint(*point), packageCodepoints.value(name));
        }
        // An unknown name gives an empty string, so nothing is drawn for it.
        QVERIFY(VkIcons::glyph(QStringLiteral("no_such_icon")).isEmpty());
    }

    void networkPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("network");
        QTest::newRow("http") << "http://example.org/a.jpg" << true;
        QTest::newRow("https with blanks") << "  https://example.org/a.jpg " << true;
        QTest::newRow("capital scheme") << "HTTPS://example.org/a.jpg" << false;
        QTest::newRow("mixed case") << "Http://example.org/a.jpg" << false;
        QTest::newRow("asset") << "assets/images/logo.png" << false;
        QTest::newRow("ftp") << "ftp://example.org/a.jpg" << false;
        QTest::newRow("empty") << "" << false;
    }
    void networkPaths()
    {
        QFETCH(QString, path);
        QFETCH(bool, network);
        QCOMPARE(VkAppImagePaths::isNetworkPath(path), network);
    }

    // Only files inside the bundled assets resolve; nothing reaches the file system.
    void assetPathsStayInTheBundle_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("url");
        QTest::newRow("bundled") << "assets/images/logo.png"
                                 << "qrc:/assets/images/logo.png";
        QTest::newRow("blanks around") << " assets/images/modules/lesen_mt1_teil1.jpg "
                                       << "qrc:/assets/images/modules/lesen_mt1_teil1.jpg";
        // The ".." is resolved before the check: the path cleans to assets/images/logo.png, which
        // lies inside the assets and exists.
        QTest::newRow("climbs back in") << "assets/images/../images/logo.png"
                                        << "qrc:/assets/images/logo.png";
        // The path is well formed but names no bundled file, so it resolves to nothing instead of
        // to a URL that fails later.
        QTest::newRow("missing file") << "assets/images/nothing.jpg"
                                      << "";
        QTest::newRow("a folder") << "assets/images"
                                  << "";
        // The cleaned path, qt/qml/Vesk/main/VeskRoot.qml, leaves the assets folder, so it is
        // refused even though it stays within the resources.
        QTest::newRow("out of the assets") << "assets/../qt/qml/Vesk/main/VeskRoot.qml"
                                           << "";
        QTest::newRow("out of the bundle") << "assets/../../etc/passwd"
                                           << "";
        QTest::newRow("absolute") << "/etc/passwd"
                                  << "";
        QTest::newRow("file URL") << "file:///etc/passwd"
                                  << "";
        QTest::newRow("resource path") << ":/assets/images/logo.png"
                                       << "";
        // A resolved URL is not accepted as input, so a result of assetUrl() must not be passed
        // through it a second time.
        QTest::newRow("resource URL") << "qrc:/assets/images/logo.png"
                                      << "";
        QTest::newRow("backslashes") << "assets\\images\\logo.png"
                                     << "";
        QTest::newRow("capital scheme") << "HTTPS://example.org/a.jpg"
                                        << "";
    }
    void assetPathsStayInTheBundle()
    {
        QFETCH(QString, path);
        QFETCH(QString, url);
        QCOMPARE(VkAppImagePaths::assetUrl(path), url);
    }

    // At most one of the two sources is set for a path. The fallback column says whether the icon
    // ends up on screen, which also happens for a web address whose load fails.
    void appImageSources_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("fallback");
        QTest::addColumn<QString>("assetSource");
        QTest::addColumn<QString>("networkSource");
        QTest::newRow("empty path") << "" << true << ""
                                    << "";
        QTest::newRow("blank path") << "   " << true << ""
                                    << "";
        QTest::newRow("bundled asset") << "assets/images/modules/horen_mt1_teil1.jpg" << false
                                       << "qrc:/assets/images/modules/horen_mt1_teil1.jpg"
                                       << "";
        QTest::newRow("capital scheme is an asset path") << "HTTPS://127.0.0.1:9/a.jpg" << true << ""
                                                         << "";
        // Nothing listens on the discard port: the load fails at once.
        QTest::newRow("web address, trimmed") << "  http://127.0.0.1:9/a.jpg " << true << ""
                                              << "http://127.0.0.1:9/a.jpg";
    }
    void appImageSources()
    {
        QFETCH(QString, path);
        QFETCH(bool, fallback);
        QFETCH(QString, assetSource);
        QFETCH(QString, networkSource);
        PageHarness harness(window(600));
        QVERIFY2(harness.loadInline(controlsPage("VkAppImage { objectName: \"image\"; width: 300; height: 200;"
                                                 " fallbackIcon: \"broken_image\" }")),
            qPrintable(harness.errors()));
        // Set on the loaded image, so both sources have to follow a change of path.
        harness.findItem(QStringLiteral("image"))->setProperty("path", path);
        auto *asset = harness.findItem(QStringLiteral("vkAssetImage"));
        auto *network = harness.findItem(QStringLiteral("vkNetworkImage"));
        // Compared as text, because an unset source then reads as an empty string and fits the
        // empty columns of the table.
        QCOMPARE(asset->property("source").toUrl().toString(), assetSource);
        QCOMPARE(network->property("source").toUrl().toString(), networkSource);
        auto *icon = harness.findItem(QStringLiteral("vkImageFallbackIcon"));
        if (fallback) {
            // A failed web load is reported later, so the icon may need a moment to appear; the
            // macro keeps checking until it does.
            QTRY_VERIFY(icon->isVisible());
            QCOMPARE(icon->property("icon").toString(), QStringLiteral("broken_image"));
        } else {
            // The picture may still be loading when its source is already right, so visibility is
            // waited for here too.
            QTRY_VERIFY(asset->isVisible());
            QVERIFY(!icon->isVisible());
        }
    }

    // The padding of 16 counts on both sides: the height is 1200 + 32 = 1232 and the child's width
    // 600 - 32 = 568.
    void scrollableContentAlwaysShowsItsScrollbar()
    {
        PageHarness harness(window(600, 400));
        QVERIFY2(harness.loadInline(
                     controlsPage("VkScrollableContent { objectName: \"scroll\"; anchors.fill: parent; padding: 16\n"
                                  "    Rectangle { objectName: \"tall\"; width: parent.width; height: 1200;"
                                  " color: \"steelblue\" } }")),
            qPrintable(harness.errors()));
        auto *scroll = harness.findItem(QStringLiteral("scroll"));
        auto *bar = harness.findItem(QStringLiteral("vkScrollBar"));
        QCOMPARE(scroll->property("contentHeight").toDouble(), 1232.0);
        QCOMPARE(harness.findItem(QStringLiteral("tall"))->width(), 568.0);
        // Checked before any scrolling, since a bar that appears only during movement would be
        // hidden at this point.
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->property("policy").toInt(), 2); // ScrollBar.AlwaysOn
        QVERIFY(bar->opacity() > 0);
        // A mouse drag moves the content.
        QTest::mousePress(&harness.window(), Qt::LeftButton, {}, QPoint(300, 300));
        // Twenty moves of 10 pixels with short pauses, 200 pixels upwards in all. A drag starts
        // only after the pointer has passed a threshold, so the test asks for more than 50 and not
        // for the full distance.
        for (int y = 290; y >= 100; y -= 10)
            QTest::mouseMove(&harness.window(), QPoint(300, y), 5);
        QTest::mouseRelease(&harness.window(), Qt::LeftButton, {}, QPoint(300, 100));
        QTRY_VERIFY(scroll->property("contentY").toDouble() > 50);
    }
};

// Supplies main() and runs the private slots as tests. The moc file is included after it because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestVkControls)
#include "tst_vk_controls.moc"
