/*
 * Runs each message card through its life: shown, timed out or closed, faded, removed. The
 * VkSnackBar calls, reached from C++ or through VkSnackBarQml, look up the notifier in the app's
 * container, and VkSnackBarController passes the view's reports to that notifier. Closing takes
 * two steps: close() only marks the card as leaving, and the state is cleared when the view
 * answers with left().
 */
#include "shared/widgets/vk_snack_bar.h"

#include <QDebug>
#include <QJSEngine>

namespace vesk {

// The state carries the type as a plain int that QML reads against VkSnackBarQml's values, so the
// two enums must keep the same numbers.
static_assert(int(VkSnackBar::Type::Success) == VkSnackBarQml::Success
    && int(VkSnackBar::Type::Error) == VkSnackBarQml::Error && int(VkSnackBar::Type::Warning) == VkSnackBarQml::Warning
    && int(VkSnackBar::Type::Info) == VkSnackBarQml::Info);

namespace {

void showInApp(SnackBarNotifier::Request request)
{
    auto *container = appContainer();
    if (!container) {
        qWarning() << "VkSnackBar: no app container, nothing shown";
        return;
    }
    container->notifier(snackBarProvider).show(std::move(request));
}

TextKey keyOrNone(const QString &textId)
{
    return textId.isEmpty() ? TextKey() : TextKey(textId);
}

} // namespace

// ---- VkSnackBar

void VkSnackBar::showInfo(
    const TextKey &message, const TextKey &title, std::optional<std::chrono::milliseconds> duration)
{
    showInApp({message, title, Type::Info, duration, false, {}});
}

void VkSnackBar::showSuccess(const TextKey &message, std::function<void()> onTap, bool persistent, const TextKey &title)
{
    showInApp({message, title, Type::Success, std::nullopt, persistent, std::move(onTap)});
}

void VkSnackBar::showError(const TextKey &message, std::optional<std::chrono::milliseconds> duration)
{
    showInApp({message, {}, Type::Error, duration, false, {}});
}

void VkSnackBar::dismissCurrent()
{
    if (auto *container = appContainer())
        container->notifier(snackBarProvider).dismissCurrent();
}

// ---- SnackBarNotifier

SnackBarNotifier::SnackBarNotifier(TimerSource &timers)
    : m_timers(timers)
{
}

void SnackBarNotifier::show(Request request)
{
    m_timer.cancel();
    m_onTap = std::move(request.onTap);
    // Counting starts at 1, which leaves 0 for "nothing shown". Dismissing does not reset the
    // counter, so an old serial cannot match a later card.
    const int serial = ++m_lastSerial;
    setState({serial, std::move(request.message), std::move(request.title), static_cast<int>(request.type), false});
    // A persistent card gets no timer, so a duration given with it has no effect.
    if (!request.persistent)
        m_timer = m_timers.singleShot(
            request.duration.value_or(VkSnackBar::defaultDuration), [this, serial] { close(serial); });
}

void SnackBarNotifier::dismissCurrent()
{
    m_timer.cancel();
    m_onTap = nullptr;
    setState({});
}

void SnackBarNotifier::tap(int serial)
{
    if (serial != state().serial || !m_onTap)
        return;
    // A copy: the action may show another snack bar, which replaces this one's.
    const auto action = m_onTap;
    action();
}

void SnackBarNotifier::close(int serial)
{
    // The timeout and the view can both ask to close the same card; the second request finds
    // `leaving` set and changes nothing.
    if (serial != state().serial || state().leaving)
        return;
    m_timer.cancel();
    // Serial and texts stay as they are, since a new serial would make the view start an entrance
    // instead of a fade-out.
    SnackBarState next = state();
    next.leaving = true;
    setState(std::move(next));
}

// If card 5 replaces card 4 during its fade, left(4) no longer matches and card 5 stays.
void SnackBarNotifier::left(int serial)
{
    if (serial == state().serial)
        dismissCurrent();
}

const NotifierProvider<SnackBarNotifier> snackBarProvider{"snackBar"};

// ---- VkSnackBarController

VkSnackBarController::VkSnackBarController(QObject *parent)
    : QObject(parent)
    , m_snackBar(snackBarProvider, [this] { Q_EMIT stateChanged(); })
{
}

void VkSnackBarController::tap(int serial)
{
    if (auto *snackBar = m_snackBar.notifier())
        snackBar->tap(serial);
}

void VkSnackBarController::close(int serial)
{
    if (auto *snackBar = m_snackBar.notifier())
        snackBar->close(serial);
}

void VkSnackBarController::left(int serial)
{
    if (auto *snackBar = m_snackBar.notifier())
        snackBar->left(serial);
}

// ---- VkSnackBarQml

VkSnackBarQml *VkSnackBarQml::create(QQmlEngine *, QJSEngine *engine)
{
    auto *snackBar = new VkSnackBarQml(engine);
    QJSEngine::setObjectOwnership(snackBar, QJSEngine::JavaScriptOwnership);
    return snackBar;
}

void VkSnackBarQml::showInfo(const QString &messageKey, const QString &titleKey)
{
    VkSnackBar::showInfo(keyOrNone(messageKey), keyOrNone(titleKey));
}

void VkSnackBarQml::showSuccess(
    const QString &messageKey, const QJSValue &onTap, bool persistent, const QString &titleKey)
{
    // Stays empty when onTap is not callable, as with the default argument, and
    // SnackBarNotifier::tap then does nothing.
    std::function<void()> callback;
    if (onTap.isCallable()) {
        callback = [onTap] {
            // A JavaScript exception comes back as an error value, so it has to be checked for
            // here or it would pass unnoticed.
            const QJSValue result = onTap.call();
            if (result.isError())
                qWarning().noquote() << "VkSnackBar: the tap callback failed:" << result.toString();
        };
    }
    VkSnackBar::showSuccess(keyOrNone(messageKey), std::move(callback), persistent, keyOrNone(titleKey));
}

void VkSnackBarQml::showError(const QString &messageKey, int durationMs)
{
    // Left unset for a negative value, so that the default duration is chosen in one place,
    // SnackBarNotifier::show.
    std::optional<std::chrono::milliseconds> duration;
    if (durationMs >= 0)
        duration = std::chrono::milliseconds(durationMs);
    VkSnackBar::showError(keyOrNone(messageKey), duration);
}

void VkSnackBarQml::dismissCurrent()
{
    VkSnackBar::dismissCurrent();
}

} // namespace vesk
