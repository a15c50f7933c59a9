#include "core/theme/theme_mode_provider.h"
#include "core/theme/vk_app_theme.h"
#include "core/theme/vk_theme.h"
#include "main/app_entry.h"

#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace vesk;

Q_DECLARE_METATYPE(vesk::ThemeMode)

namespace {

// WCAG contrast ratio of two opaque colours.
double contrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QRgb argb(const QColor &color)
{
    return color.rgba();
}

} // namespace

class TestTheme : public QObject {
    Q_OBJECT
private:
    test::FakePluginRegistry *m_registry = nullptr;

private Q_SLOTS:
    void init()
    {
        m_registry = new test::FakePluginRegistry;
        setPluginRegistry(m_registry);
    }
    void cleanup()
    {
        VkTheme::overrideSystemDark(std::nullopt);
        setPluginRegistry(nullptr);
        delete m_registry;
    }

    // The brand roles are exact in both themes, whatever the generator made of them.
    void brandRolesArePinned_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("role");
        QTest::addColumn<uint>("expected");
        const auto row = [](bool dark, const char *role, uint value) {
            QTest::addRow("%s %s", dark ? "dark" : "light", role) << dark << QString::fromLatin1(role) << value;
        };
        const QList<std::tuple<const char *, uint, uint>> table{
            {"primary", 0xFF002A42, 0xFF8BB4CC},
            {"onPrimary", 0xFFFFFFFF, 0xFF002A42},
            {"primaryContainer", 0xFFD4E0E8, 0xFF1A3F54},
            {"onPrimaryContainer", 0xFF002A42, 0xFFD4E0E8},
            {"secondary", 0xFFFF8A3D, 0xFFFF8A3D},
            {"onSecondary", 0xFF2A1400, 0xFF2A1400},
            {"secondaryContainer", 0xFFFFDCC8, 0xFFFFDCC8},
            {"onSecondaryContainer", 0xFF3D1F0A, 0xFF3D1F0A},
            {"tertiary", 0xFF2A9D8F, 0xFF2A9D8F},
            {"onTertiary", 0xFFFFFFFF, 0xFFFFFFFF},
            {"tertiaryContainer", 0xFFB8E8E0, 0xFFB8E8E0},
            {"onTertiaryContainer", 0xFF003730, 0xFF003730},
            {"outline", 0xFFDCE1E6, 0xFF8A9BAB},
        };
        for (const auto &[role, light, dark] : table) {
            row(false, role, light);
            row(true, role, dark);
        }
    }
    void brandRolesArePinned()
    {
        QFETCH(bool, dark);
        QFETCH(QString, role);
        QFETCH(uint, expected);
        // Read through the palette QML sees, which names each role as the scheme does.
        VkPalette palette(dark ? AppTheme::dark() : AppTheme::light());
        const QVariant value = palette.property(role.toLatin1().constData());
        QVERIFY2(value.isValid(), qPrintable(role));
        QCOMPARE(argb(value.value<QColor>()), QRgb(expected));
    }

    void themeSettings()
    {
        const VkThemeData &light = AppTheme::light();
        QCOMPARE(argb(light.primaryColor), QRgb(0xFF002A42));
        QCOMPARE(argb(light.scaffoldBackground), QRgb(0xFFEEF0F2));
        QCOMPARE(light.outlinedButtonColor, light.colorScheme.primary);
        QCOMPARE(light.textButtonColor, light.colorScheme.primary);
        QCOMPARE(light.componentRadius, 12.0);
        QVERIFY(light.outlinedTextFields);

        const VkThemeData &dark = AppTheme::dark();
        QVERIFY(dark.colorScheme.dark);
        QCOMPARE(argb(dark.primaryColor), QRgb(0xFF8BB4CC));
        // The dark theme keeps the generated (dark) scaffold.
        QCOMPARE(dark.scaffoldBackground, dark.colorScheme.surface);
        QVERIFY(dark.scaffoldBackground.lightnessF() < 0.2);
        // Built once and shared.
        QCOMPARE(&AppTheme::light(), &light);
    }

    // The generated roles are usable: text roles stand out from the surfaces they sit on.
    void generatedRolesAreLegible_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void generatedRolesAreLegible()
    {
        QFETCH(bool, dark);
        const VkColorScheme &s = (dark ? AppTheme::dark() : AppTheme::light()).colorScheme;
        for (const QColor *surface :
            {&s.surface, &s.surfaceContainerLowest, &s.surfaceContainer, &s.surfaceContainerHighest}) {
            QVERIFY2(contrast(s.onSurface, *surface) >= 7.0, qPrintable(surface->name()));
            QVERIFY2(contrast(s.onSurfaceVariant, *surface) >= 4.5, qPrintable(surface->name()));
        }
        QVERIFY(contrast(s.onError, s.error) >= 4.5);
        QVERIFY(contrast(s.onErrorContainer, s.errorContainer) >= 4.5);
        QVERIFY(contrast(s.onInverseSurface, s.inverseSurface) >= 4.5);
        // Surfaces lean toward the tint rather than grey.
        QVERIFY(s.surface.blue() >= s.surface.red());
    }

    void gradientFromScheme()
    {
        const VkColorScheme &scheme = AppTheme::light().colorScheme;
        const VkAppGradients gradients = VkAppGradients::fromColorScheme(scheme);
        QCOMPARE(gradients.begin, QPointF(0, 0));
        QCOMPARE(gradients.end, QPointF(1, 1));
        QCOMPARE(gradients.colors.size(), 3);
        QCOMPARE(argb(gradients.colors[0]), QRgb(0xFF002A42));
        // 55 % of the way from 0x002A42 to 0xD4E0E8, per channel.
        QCOMPARE(argb(gradients.colors[1]), qRgb(117, 142, 157));
        QCOMPARE(argb(gradients.colors[2]), QRgb(0xFFD4E0E8));
        QCOMPARE(AppTheme::light().gradients, gradients);

        VkColorScheme noContainer = scheme;
        noContainer.primaryContainer = QColor();
        const VkAppGradients flat = VkAppGradients::fromColorScheme(noContainer);
        QCOMPARE(flat.colors, QList<QColor>(3, scheme.primary));
    }

    void gradientLerp()
    {
        const VkAppGradients &light = AppTheme::light().gradients;
        const VkAppGradients &dark = AppTheme::dark().gradients;
        QCOMPARE(light.lerp(&dark, 0.0), light);
        QCOMPARE(light.lerp(&dark, 1.0), dark);
        const VkAppGradients half = light.lerp(&dark, 0.5);
        QCOMPARE(argb(half.colors[0]), qRgb((0x00 + 0x8B + 1) / 2, (0x2A + 0xB4) / 2, (0x42 + 0xCC) / 2));
        // Not a gradient extension: unchanged.
        QCOMPARE(light.lerp(nullptr, 0.7), light);
        // A gradient short of colours lends its first one.
        VkAppGradients single;
        single.colors = {QColor(Qt::white)};
        const VkAppGradients blended = light.lerp(&single, 1.0);
        QCOMPARE(blended.colors, QList<QColor>(3, QColor(Qt::white)));
        QCOMPARE(blended.begin, light.begin);
    }

    void demarrageVariant()
    {
        const VkThemeData base = AppTheme::light();
        const VkThemeData first = AppTheme::demarrage(base);
        const VkColorScheme &s = first.colorScheme;
        QCOMPARE(argb(s.surface), QRgb(0xFF002A42));
        QCOMPARE(argb(s.onSurface), QRgb(0xFFFFFFFF));
        QCOMPARE(argb(s.onSurfaceVariant), qRgba(255, 255, 255, qRound(0.72 * 255)));
        QCOMPARE(argb(s.secondary), QRgb(0xFFFF8A3D));
        QCOMPARE(argb(s.onSecondary), QRgb(0xFF002A42));
        QCOMPARE(argb(s.secondaryContainer), QRgb(0xFFFFA765));
        QCOMPARE(argb(s.onSecondaryContainer), QRgb(0xFF002A42));
        QCOMPARE(argb(s.tertiary), QRgb(0xFF1FB814));
        QCOMPARE(argb(s.onTertiary), QRgb(0xFFFFFFFF));
        QCOMPARE(argb(s.error), QRgb(0xFFE5484D));
        QCOMPARE(argb(s.onError), QRgb(0xFFFFFFFF));
        QCOMPARE(argb(s.outline), qRgba(255, 255, 255, qRound(0.14 * 255)));
        QCOMPARE(argb(s.outlineVariant), qRgba(255, 255, 255, qRound(0.08 * 255)));
        // Everything else is the base theme's.
        QCOMPARE(s.primary, base.colorScheme.primary);
        QCOMPARE(s.surfaceContainer, base.colorScheme.surfaceContainer);
        QCOMPARE(first.primaryColor, s.primary);
        QCOMPARE(first.scaffoldBackground, s.surface);
        QCOMPARE(first.gradients, base.gradients);
    }

    void storedModeIsReadAfterStart_data()
    {
        QTest::addColumn<QString>("stored"); // "<none>": nothing stored
        QTest::addColumn<ThemeMode>("mode");
        QTest::newRow("nothing stored") << "<none>" << ThemeMode::System;
        QTest::newRow("light") << "light" << ThemeMode::Light;
        QTest::newRow("dark") << "dark" << ThemeMode::Dark;
        QTest::newRow("system") << "system" << ThemeMode::System;
        QTest::newRow("unknown text") << "sepia" << ThemeMode::System;
        QTest::newRow("case matters") << "Dark" << ThemeMode::System;
        QTest::newRow("empty") << "" << ThemeMode::System;
    }
    void storedModeIsReadAfterStart()
    {
        QFETCH(QString, stored);
        QFETCH(ThemeMode, mode);
        if (stored != QLatin1String("<none>"))
            m_registry->fakePreferences().setString(QStringLiteral("selected_theme_mode"), stored);
        ProviderContainer container;
        // System until the stored text has been read.
        QCOMPARE(container.read(themeModeProvider), ThemeMode::System);
        QTRY_VERIFY(container.notifier(themeModeProvider).storedModeRead());
        QCOMPARE(container.read(themeModeProvider), mode);
    }

    void storedNonTextReadsAsSystem()
    {
        m_registry->fakePreferences().setBool(QStringLiteral("selected_theme_mode"), true);
        ProviderContainer container;
        (void)container.read(themeModeProvider);
        QTRY_VERIFY(container.notifier(themeModeProvider).storedModeRead());
        QCOMPARE(container.read(themeModeProvider), ThemeMode::System);
    }

    void choosingWritesTheModeText_data()
    {
        QTest::addColumn<ThemeMode>("mode");
        QTest::addColumn<QString>("text");
        QTest::newRow("light") << ThemeMode::Light << "light";
        QTest::newRow("dark") << ThemeMode::Dark << "dark";
        QTest::newRow("system") << ThemeMode::System << "system";
    }
    void choosingWritesTheModeText()
    {
        QFETCH(ThemeMode, mode);
        QFETCH(QString, text);
        m_registry->fakePreferences().setString(QStringLiteral("selected_theme_mode"), QStringLiteral("dark"));
        ProviderContainer container;
        auto &notifier = container.notifier(themeModeProvider);
        QTRY_VERIFY(notifier.storedModeRead());
        notifier.setThemeMode(mode);
        QCOMPARE(container.read(themeModeProvider), mode);
        QCOMPARE(m_registry->fakePreferences().getString(QStringLiteral("selected_theme_mode")), std::optional(text));
    }

    // A choice made before the stored mode was read is newer and stays.
    void choiceBeforeTheReadWins()
    {
        m_registry->fakePreferences().setString(QStringLiteral("selected_theme_mode"), QStringLiteral("dark"));
        ProviderContainer container;
        auto &notifier = container.notifier(themeModeProvider);
        notifier.setThemeMode(ThemeMode::Light);
        QTRY_VERIFY(notifier.storedModeRead());
        QCOMPARE(container.read(themeModeProvider), ThemeMode::Light);
        QCOMPARE(m_registry->fakePreferences().getString(QStringLiteral("selected_theme_mode")),
            std::optional(QStringLiteral("light")));
    }

    void failedWriteKeepsTheModeForThisRun()
    {
        ProviderContainer container;
        auto &notifier = container.notifier(themeModeProvider);
        QTRY_VERIFY(notifier.storedModeRead());
        m_registry->fakePreferences().failNextWrite();
        notifier.setThemeMode(ThemeMode::Dark);
        QCOMPARE(container.read(themeModeProvider), ThemeMode::Dark);
        QVERIFY(!m_registry->fakePreferences().contains(QStringLiteral("selected_theme_mode")));
    }

    void qmlThemeFollowsTheProvider()
    {
        VkTheme::overrideSystemDark(false);
        m_registry->fakePreferences().setString(QStringLiteral("selected_theme_mode"), QStringLiteral("dark"));
        ProviderContainer container;
        VkTheme theme(&container);
        QSignalSpy paletteChanges(&theme, &VkTheme::paletteChanged);
        // Until the stored mode is read, the system's light applies.
        QCOMPARE(theme.themeMode(), VkTheme::System);
        QVERIFY(!theme.isDark());
        QTRY_VERIFY(theme.isDark());
        QCOMPARE(theme.palette(), theme.dark());
        QCOMPARE(argb(theme.palette()->primary()), QRgb(0xFF8BB4CC));
        QCOMPARE(paletteChanges.count(), 1);

        theme.setThemeMode(VkTheme::System);
        QCOMPARE(container.read(themeModeProvider), ThemeMode::System);
        QVERIFY(!theme.isDark());
        // In system mode the theme follows the system's brightness.
        VkTheme::overrideSystemDark(true);
        QVERIFY(theme.isDark());
        QCOMPARE(paletteChanges.count(), 3);
        theme.setThemeMode(VkTheme::Light);
        QCOMPARE(theme.palette(), theme.light());
        QCOMPARE(argb(theme.palette()->scaffoldBackground()), QRgb(0xFFEEF0F2));
    }

    void qmlThemeWithoutContainerKeepsItsOwnMode()
    {
        VkTheme::overrideSystemDark(false);
        VkTheme theme(nullptr);
        QCOMPARE(theme.themeMode(), VkTheme::System);
        theme.setThemeMode(VkTheme::Dark);
        QVERIFY(theme.isDark());
        QCOMPARE(theme.demarrage()->surface(), QColor(0xFF002A42u));
    }
};

QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
