#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace vesk {

// Paths of the pictures bundled with the app. A path "assets/..." is the Qt resource
// ":/assets/..." (in QML "qrc:/assets/...").
struct AppAssets {
    static inline const QString examinerIdleAnimation = QStringLiteral("assets/images/examiners/sivra_idle.gif");
    static inline const QString examinerStill = QStringLiteral("assets/images/examiners/examiner_01.jpg");

    static inline const QString sprechenHubCreate = QStringLiteral("assets/images/modules/sprechen_hub_create.jpg");
    static inline const QString sprechenHubJoin = QStringLiteral("assets/images/modules/sprechen_hub_join.jpg");
    static inline const QString sprechenHubSivra = QStringLiteral("assets/images/modules/sprechen_hub_sivra.jpg");
    static inline const QString sprechenSivraModeRandom
        = QStringLiteral("assets/images/modules/sprechen_sivra_mode_random.jpg");
    static inline const QString sprechenSivraModeChoose
        = QStringLiteral("assets/images/modules/sprechen_sivra_mode_choose.jpg");

    // The Teil picture of a module ("horen", "lesen", "schreiben", "sprechen", "sprachbausteine")
    // in model test 1 or 2; none for a Teil without a picture.
    [[nodiscard]] static std::optional<QString> moduleTeilImageMt1(const QString &moduleKey, int teil);
    [[nodiscard]] static std::optional<QString> moduleTeilImageMt2(const QString &moduleKey, int teil);
    // "sprechen_teile" counts as "sprechen"; model test 1 or lower uses the first set, 2 the
    // second, any other number has none.
    [[nodiscard]] static std::optional<QString> examTeilImage(int modelTest, const QString &moduleKey, int teil);
    // A module's cover: Teil 1 of model test 1 for the five modules, else a picture named after the key.
    [[nodiscard]] static QString moduleImage(const QString &moduleKey);
    // Skill keys as in preparation tips ("hoeren" for listening).
    [[nodiscard]] static std::optional<QString> prepTipImage(const QString &skill, int teil);
    [[nodiscard]] static QString sprechenSivraTopicImage(const QString &topicId);

    [[nodiscard]] static const QStringList &sprechenSivraTopicImages();
    [[nodiscard]] static const QStringList &prepTipImages();
    // Every bundled picture worth precaching, in display order, covers repeated.
    [[nodiscard]] static const QStringList &bundledModuleImages();

    // One of the two examiner pictures with equal chance. Call from the UI thread only: the
    // generator behind it is created on first use and not shared across threads.
    [[nodiscard]] static QString randomExaminerPath();
};

} // namespace vesk
