/*
 * Holds the practice hub's fixed list of skills, each with its id, label, picture, route name and
 * icon, and finds one by id. The list is built once, on first use, and shared from then on, so
 * references and pointers into it stay valid while the program runs.
 */
#include "features/ueben/domain/ueben_skill.h"

#include <QtGlobal>

namespace vesk {

namespace {

UebenSkill skill(const char *id, TextKey label, const char *picture, const char *routeName, const char *icon)
{
    // Ids, file names, routes and icons are read as Latin-1, so they should stay plain ASCII; the
    // picture is a bare file name.
    return {QString::fromLatin1(id), std::move(label),
        QStringLiteral("assets/images/ueben/") + QString::fromLatin1(picture), QString::fromLatin1(routeName),
        QString::fromLatin1(icon)};
}

} // namespace

const QList<UebenSkill> &uebenSkills()
{
    // The design asks for outlined icons; the icon font has an outlined shape of the microphone
    // only, the regular glyph stands in for the others.
    static const QList<UebenSkill> skills{
        skill("schreiben", TextKey::plain(QStringLiteral("Schreiben")), "ueben_schreiben.jpg", "writing", "edit"),
        skill("hoeren", TextKey::plain(QStringLiteral("Hören")), "ueben_hoeren.jpg", "listening", "headphones"),
        skill("lesen", TextKey::plain(QStringLiteral("Lesen")), "ueben_lesen.jpg", "reading", "menu_book"),
        skill("sprachbausteine", TextKey(QT_TRID_NOOP("uebenSkillSprachbausteine")), "ueben_sprachbausteine.jpg",
            "sprachbausteine", "spellcheck"),
        skill("sprechen", TextKey::plain(QStringLiteral("Sprechen")), "ueben_sprechen.jpg", "speaking", "mic_none"),
        skill("enrich", TextKey::plain(QStringLiteral("Wortschatz & Grammatik")), "ueben_enrich.jpg", "enrich",
            "spellcheck"),
    };
    return skills;
}

const UebenSkill *findUebenSkill(const QString &id)
{
    // Iterates by reference because the address of the match is returned; a copy would leave the
    // caller with a dangling pointer. An unknown id gives null, which callers must check.
    for (const UebenSkill &candidate : uebenSkills()) {
        if (candidate.id == id)
            return &candidate;
    }
    return nullptr;
}

} // namespace vesk
