#pragma once

#include "core/localization/text_key.h"
#include "core/providers/providers.h"
#include "core/utils/clock.h"

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace vesk {

// The app's transient message: a card over every page, so that code outside any page can show
// one (a sign-out notice, socket events). At most one is shown; showing one removes the
// current one at once. Its state lives in the app's container (snackBarProvider); the root page
// draws it with VkSnackBarView. Texts are keys, so a shown card follows a language switch.
//   VkSnackBar::showError(TextKey(QT_TRID_NOOP("networkErrorTimeout")));   // from C++, UI thread
class VkSnackBar {
public:
    enum class Type { Success, Error, Warning, Info };

    static constexpr std::chrono::milliseconds defaultDuration{3000};

    // Each goes to the snack bar of the app's container; without a container nothing shows.
    // `duration`: how long it stays (the default 3 s without one).
    static void showInfo(const TextKey &message, const TextKey &title = {},
        std::optional<std::chrono::milliseconds> duration = std::nullopt);
    // A persistent one stays until closed or replaced.
    static void showSuccess(
        const TextKey &message, std::function<void()> onTap = {}, bool persistent = false, const TextKey &title = {});
    static void showError(const TextKey &message, std::optional<std::chrono::milliseconds> duration = std::nullopt);
    // Removes the current snack bar at once, without animation.
    static void dismissCurrent();
};

// What the snack bar shows: nothing (serial 0), or one card. A new card has a new serial; the
// view starts its entrance for each. `leaving`: the card fades out, then the view reports it
// gone (SnackBarNotifier::left).
struct SnackBarState {
    Q_GADGET
    QML_VALUE_TYPE(snackBarState)
    Q_PROPERTY(int serial MEMBER serial)
    Q_PROPERTY(bool shown READ shown)
    Q_PROPERTY(vesk::TextKey message MEMBER message)
    Q_PROPERTY(vesk::TextKey title MEMBER title)
    Q_PROPERTY(int type MEMBER type)
    Q_PROPERTY(bool leaving MEMBER leaving)

public:
    int serial = 0;
    TextKey message;
    TextKey title; // empty: no title
    int type = static_cast<int>(VkSnackBar::Type::Info);
    bool leaving = false;

    [[nodiscard]] bool shown() const { return serial != 0; }
    bool operator==(const SnackBarState &) const = default;
};

// The snack bar's state and rules: the dismissal timer, the tap action, one card at a time.
// The view's reports name the card they are about, so a late one never touches its successor.
class SnackBarNotifier : public Notifier<SnackBarState> {
    Q_OBJECT
public:
    struct Request {
        TextKey message;
        TextKey title;
        VkSnackBar::Type type = VkSnackBar::Type::Info;
        std::optional<std::chrono::milliseconds> duration; // default 3 s
        bool persistent = false;
        std::function<void()> onTap;
    };

    explicit SnackBarNotifier(TimerSource &timers = systemTimers());

    void show(Request request);
    // Removes the current card at once.
    void dismissCurrent();

    // The view's reports: a tap on the card runs its action and keeps it; close starts its
    // fade-out (as its duration's end does); left removes it once faded.
    void tap(int serial);
    void close(int serial);
    void left(int serial);

private:
    TimerSource &m_timers;
    TimerHandle m_timer;
    std::function<void()> m_onTap;
    int m_lastSerial = 0;
};

extern const NotifierProvider<SnackBarNotifier> snackBarProvider;

// The view's handle on the snack bar of the app's container (VkSnackBarView holds one).
class VkSnackBarController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vesk::SnackBarState state READ state NOTIFY stateChanged)
public:
    explicit VkSnackBarController(QObject *parent = nullptr);

    [[nodiscard]] SnackBarState state() const { return m_snackBar.state(); }

    Q_INVOKABLE void tap(int serial);
    Q_INVOKABLE void close(int serial);
    Q_INVOKABLE void left(int serial);

Q_SIGNALS:
    void stateChanged();

private:
    NotifierHandle<SnackBarNotifier> m_snackBar;
};

// VkSnackBar for QML: `VkSnackBar.showError("networkErrorTimeout")`, with text ids.
class VkSnackBarQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(VkSnackBar)
    QML_SINGLETON
public:
    enum Type { Success, Error, Warning, Info };
    Q_ENUM(Type)

    static VkSnackBarQml *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE void showInfo(const QString &messageKey, const QString &titleKey = {});
    Q_INVOKABLE void showSuccess(const QString &messageKey, const QJSValue &onTap = QJSValue(), bool persistent = false,
        const QString &titleKey = {});
    // durationMs below 0: the default 3 s.
    Q_INVOKABLE void showError(const QString &messageKey, int durationMs = -1);
    Q_INVOKABLE void dismissCurrent();

private:
    using QObject::QObject;
};

} // namespace vesk

Q_DECLARE_METATYPE(vesk::SnackBarState)
