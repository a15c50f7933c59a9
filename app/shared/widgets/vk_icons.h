#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

namespace vesk {

// The app's icons: glyphs of the Material Icons font (Debian's
// fonts-material-design-icons-iconfont), compiled into libApp as :/fonts/MaterialIcons-Regular.ttf.
// QML names an icon by its Material name: `VkIcon { icon: "visibility_off" }`.
class VkIcons : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
public:
    static inline const QString fontResource = QStringLiteral(":/fonts/MaterialIcons-Regular.ttf");

    static VkIcons *create(QQmlEngine *, QJSEngine *);

    // The family of the loaded font; empty (with a warning, once) when it cannot be loaded.
    [[nodiscard]] static QString fontFamily();
    [[nodiscard]] static std::optional<char16_t> codepoint(const QString &name);
    [[nodiscard]] static QStringList names();

    // The glyph's text, or an empty text (with a warning) for a name the app does not know.
    Q_INVOKABLE static QString glyph(const QString &name);

private:
    using QObject::QObject;
};

} // namespace vesk
