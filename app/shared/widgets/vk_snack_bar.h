#pragma once

#include "core/utils/clock.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <optional>

class QQmlEngine;
class QJSEngine;
class QQuickWindow;

namespace vesk {

// The app's transient message: a card over every page, drawn into the overlay of the root
// window, so that code outside any page can show one (a sign-out notice, socket events). At
// most one is visible; showing one removes the current one at once.
//   VkSnackBar::showError(message);   // from C++, anywhere on the UI thread
class VkSnackBar {
public:
    enum class Type { Success, Error, Warning, Info };

    static constexpr std::chrono::milliseconds defaultDuration{3000};

    static void showInfo(const QString &message, const QString &title = {}, QQuickItem *context = nullptr);
    // A persistent one stays until closed or replaced.
    static void showSuccess(const QString &message, std::function<void()> onTap = {}, bool persistent = false,
        const QString &title = {}, QQuickItem *context = nullptr);
    static void showError(const QString &message, std::optional<std::chrono::milliseconds> duration = std::nullopt,
        QQuickItem *context = nullptr);
    // Removes the current snack bar at once, without animation.
    static void dismissCurrent();

    // The root window and its engine: where snack bars go when the caller gives no item, and
    // whose size decides their layout. The root application sets it once.
    static void setRoot(QQuickWindow *window, QQmlEngine *engine);
    // Timers for the auto-dismissal (tests); null goes back to the real ones.
    static void setTimerSource(TimerSource *timers);

    // The snack bar on screen (its card item), or null.
    [[nodiscard]] static QQuickItem *current();

private:
    struct Request {
        QString message;
        QString title;
        Type type = Type::Info;
        std::optional<std::chrono::milliseconds> duration;
        bool persistent = false;
        std::function<void()> onTap;
    };
    static void show(Request request, QQuickItem *context);
};

// VkSnackBar for QML: `VkSnackBar.showError(text)`. A snack bar shown from QML goes to the
// window of `context` when it is given and shown, else to the root window.
class VkSnackBarQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(VkSnackBar)
    QML_SINGLETON
public:
    enum Type { Success, Error, Warning, Info };
    Q_ENUM(Type)

    static VkSnackBarQml *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE void showInfo(const QString &message, const QString &title = {}, QQuickItem *context = nullptr);
    Q_INVOKABLE void showSuccess(const QString &message, const QJSValue &onTap = QJSValue(), bool persistent = false,
        const QString &title = {}, QQuickItem *context = nullptr);
    // durationMs below 0: the default 3 s.
    Q_INVOKABLE void showError(const QString &message, int durationMs = -1, QQuickItem *context = nullptr);
    Q_INVOKABLE void dismissCurrent();

private:
    using QObject::QObject;
};

} // namespace vesk
