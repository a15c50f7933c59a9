/*
 * Maps icon names to glyph texts and loads the font that draws them. A name goes from glyph
 * through codepoint to the table and comes back as a one-character text, which shows the icon when
 * it is drawn in the family that fontFamily gives. The table and the family are shared by the
 * whole process; an instance holds no state of its own and exists so that QML can reach the static
 * methods.
 */
#include "shared/widgets/vk_icons.h"

#include <QDebug>
#include <QFontDatabase>
#include <QJSEngine>
#include <QResource>

#include <array>
#include <utility>

namespace vesk {

namespace {

// The icons the app uses, with their codepoints in the font (from the package's codepoint list).
// Sized by its entries, so adding one touches one line.
constexpr auto icons = std::to_array<std::pair<const char *, char16_t>>({
    {"arrow_back", 0xe5c4},
    {"arrow_forward", 0xe5c8},
    {"broken_image", 0xe3ad},
    {"check", 0xe5ca},
    {"check_circle_outline", 0xe92d},
    {"close", 0xe5cd},
    {"cloud_done", 0xe2bf},
    {"cloud_off", 0xe2c1},
    {"drag_indicator", 0xe945},
    {"error", 0xe000},
    {"error_outline", 0xe001},
    {"image", 0xe3f4},
    {"inbox", 0xe156},
    {"info", 0xe88e},
    {"info_outline", 0xe88f},
    {"lock", 0xe897},
    {"lock_outline", 0xe899},
    {"mail_outline", 0xe0e1},
    {"person", 0xe7fd},
    {"person_outline", 0xe7ff},
    {"phone", 0xe0cd},
    {"play_arrow", 0xe037},
    {"refresh", 0xe5d5},
    {"search", 0xe8b6},
    {"send", 0xe163},
    {"visibility", 0xe8f4},
    {"visibility_off", 0xe8f5},
    {"warning", 0xe002},
    {"warning_amber", 0xf083},
    {"wifi_off", 0xe648},
    {"email", 0xe0be},
    {"check_circle", 0xe86c},
    {"headphones", 0xf01f},
    {"history", 0xe889},
    {"mail", 0xe158},
    {"star", 0xe838},
    {"star_border", 0xe83a},
    {"timer", 0xe425},
    {"topic", 0xf1c8},
    {"home", 0xe88a},
    {"construction", 0xea3c},
    {"mic", 0xe029},
    {"edit", 0xe3c9},
    {"menu_book", 0xea19},
    {"vpn_key", 0xe0da},
    {"spellcheck", 0xe8ce},
    {"language", 0xe894},
    {"notifications_none", 0xe7f5},
    {"volume_up", 0xe050},
    {"dark_mode", 0xe51c},
    {"help_outline", 0xe8fd},
    {"logout", 0xe9ba},
    {"chevron_left", 0xe5cb},
    {"chevron_right", 0xe5cc},
    {"expand_less", 0xe5ce},
    {"expand_more", 0xe5cf},
    {"highlight_off", 0xe888},
    {"radio_button_checked", 0xe837},
    {"radio_button_unchecked", 0xe836},
    {"track_changes", 0xe8e1},
    {"mic_none", 0xe02a},
    {"swap_horiz", 0xe8d4},
    {"videocam", 0xe04b},
    {"videocam_off", 0xe04c},
    {"mic_off", 0xe02b},
    {"call_end", 0xe0b1},
    {"record_voice_over", 0xe91f},
    {"assignment", 0xe85d},
    {"school", 0xe80c},
    {"menu", 0xe5d2},
    {"tune", 0xe429},
    {"mode_edit_outline", 0xf035},
    {"local_offer", 0xe54e},
    {"bolt", 0xea0b},
    {"palette", 0xe40a},
    {"speed", 0xe9e4},
    {"alt_route", 0xf184},
    {"format_quote", 0xe244},
    {"lightbulb_outline", 0xe90f},
    {"smart_toy", 0xf06c},
    {"people", 0xe7fb},
    {"add", 0xe145},
    {"flag", 0xe153},
    {"schedule", 0xe8b5},
    {"hearing", 0xe023},
    {"shuffle", 0xe043},
    {"grid_view", 0xe9b0},
    {"cameraswitch", 0xefeb},
    {"fiber_manual_record", 0xe061},
    {"content_copy", 0xe14d},
    {"link", 0xe157},
    {"person_search", 0xf106},
    {"notifications", 0xe7f4},
    {"hourglass_empty", 0xe88b},
    {"stop", 0xe047},
});

} // namespace

// The engine is the parent, so the object does not outlive it. A second engine gets its own object
// but the same loaded font.
VkIcons *VkIcons::create(QQmlEngine *, QJSEngine *engine)
{
    auto *icons = new VkIcons(engine);
    QJSEngine::setObjectOwnership(icons, QJSEngine::JavaScriptOwnership);
    return icons;
}

QString VkIcons::fontFamily()
{
    // Runs at the first call and keeps its result, a failure included: there is no second attempt,
    // and the warning appears once. QFontDatabase needs a QGuiApplication, so the first call must
    // come after that is constructed.
    static const QString family = [] {
        // The font is stored uncompressed in libApp: the database reads it where it is mapped,
        // with no copy of its own.
        const QResource resource(fontResource);
        // fromRawData wraps the bytes without owning them, so they must stay mapped while the font
        // is in use. The other branch handles a resource that is compressed, at the price of an
        // unpacked copy.
        const QByteArray data = resource.compressionAlgorithm() == QResource::NoCompression
            ? QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), qsizetype(resource.size()))
            : resource.uncompressedData();
        // Empty data and a font that the database rejects both end as -1, then as an empty family
        // list, so one branch below reports either failure.
        const int id = data.isEmpty() ? -1 : QFontDatabase::addApplicationFontFromData(data);
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        if (families.isEmpty()) {
            qWarning().noquote() << "VkIcons: the icon font" << fontResource
                                 << "could not be loaded; icons will be blank";
            return QString();
        }
        return families.first();
    }();
    return family;
}

std::optional<char16_t> VkIcons::codepoint(const QString &name)
{
    // A plain scan, as the table is not sorted ("email" follows "wifi_off"). The match is exact
    // and case-sensitive, and a name entered twice would give its first codepoint.
    for (const auto &[iconName, point] : icons) {
        if (name == QLatin1String(iconName))
            return point;
    }
    return std::nullopt;
}

QStringList VkIcons::names()
{
    // The names come in the order of the table, not alphabetically.
    QStringList result;
    for (const auto &entry : icons)
        result.append(QString::fromLatin1(entry.first));
    return result;
}

QString VkIcons::glyph(const QString &name)
{
    // An empty name means no icon and stays quiet; just a name that is missing from the table is
    // worth a warning.
    if (name.isEmpty())
        return {};
    const auto point = codepoint(name);
    if (!point) {
        qWarning().noquote() << "VkIcons: unknown icon" << name;
        return {};
    }
    // One QChar is enough because the table stores char16_t; a codepoint above 0xffff would need a
    // surrogate pair and a wider type.
    return QString(QChar(*point));
}

} // namespace vesk
