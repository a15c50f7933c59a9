#include "shared/widgets/vk_snack_bar.h"

#include "shared/widgets/vk_layout.h"

#include <QDebug>
#include <QJSEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace vesk {

namespace {

struct SnackBarState {
    QPointer<QQuickWindow> rootWindow;
    QPointer<QQmlEngine> rootEngine;
    TimerSource *timers = nullptr;
    QPointer<QObject> current;
};

SnackBarState &state()
{
    static SnackBarState snackBarState;
    return snackBarState;
}

TimerSource &timers()
{
    return state().timers ? *state().timers : systemTimers();
}

const QUrl &viewUrl()
{
    static const QUrl url(QStringLiteral("qrc:/qt/qml/Vesk/Ui/VkSnackBarView.qml"));
    return url;
}

void removeView(QObject *view)
{
    if (state().current == view)
        state().current = nullptr;
    view->setProperty("visible", false);
    // Later: the removal may come from inside one of the view's own signals.
    view->deleteLater();
}

// Lives as a child of one snack bar's view: its tap callback, its dismissal timer, and the
// answers to the view's signals. Dies with the view, which cancels the timer.
class VkSnackBarConnector : public QObject {
    Q_OBJECT
public:
    VkSnackBarConnector(QObject *view, std::function<void()> onTap)
        : QObject(view)
        , m_view(view)
        , m_onTap(std::move(onTap))
    {
    }

    void startTimer(std::chrono::milliseconds duration)
    {
        m_timer = timers().singleShot(duration, [this] { leave(); });
    }

public Q_SLOTS:
    void tapped()
    {
        if (m_onTap)
            m_onTap();
    }
    void leave() { QMetaObject::invokeMethod(m_view, "leave"); }
    void left() { removeView(m_view); }

private:
    QObject *m_view;
    std::function<void()> m_onTap;
    TimerHandle m_timer;
};

} // namespace

void VkSnackBar::showInfo(const QString &message, const QString &title, QQuickItem *context)
{
    show({message, title, Type::Info, std::nullopt, false, {}}, context);
}

void VkSnackBar::showSuccess(
    const QString &message, std::function<void()> onTap, bool persistent, const QString &title, QQuickItem *context)
{
    show({message, title, Type::Success, std::nullopt, persistent, std::move(onTap)}, context);
}

void VkSnackBar::showError(
    const QString &message, std::optional<std::chrono::milliseconds> duration, QQuickItem *context)
{
    show({message, {}, Type::Error, duration, false, {}}, context);
}

void VkSnackBar::dismissCurrent()
{
    if (QObject *view = state().current)
        removeView(view);
}

void VkSnackBar::setRoot(QQuickWindow *window, QQmlEngine *engine)
{
    state().rootWindow = window;
    state().rootEngine = engine;
}

void VkSnackBar::setTimerSource(TimerSource *timers)
{
    state().timers = timers;
}

QQuickItem *VkSnackBar::current()
{
    if (!state().current)
        return nullptr;
    return state().current->property("card").value<QQuickItem *>();
}

void VkSnackBar::show(Request request, QQuickItem *context)
{
    // The current one goes first, even when nothing new can be shown.
    dismissCurrent();

    QQuickWindow *window = context && context->window() ? context->window() : state().rootWindow.data();
    if (!window)
        return;
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!engine)
        engine = state().rootEngine;
    if (!engine)
        return;
    // Layout and theme are fixed now; a later resize or theme change leaves this one as it is.
    const QQuickWindow *layoutWindow = state().rootWindow ? state().rootWindow.data() : window;
    const bool compact = VkLayout::isMobile(layoutWindow->width());

    QQmlComponent component(engine, viewUrl());
    const QVariantMap properties{
        {QStringLiteral("parent"), QVariant::fromValue(window->contentItem())},
        {QStringLiteral("message"), request.message},
        {QStringLiteral("title"), request.title},
        {QStringLiteral("type"), static_cast<int>(request.type)},
        {QStringLiteral("compact"), compact},
    };
    QObject *view = component.createWithInitialProperties(properties);
    if (!view) {
        qWarning().noquote() << "VkSnackBar: the snack bar could not be created:" << component.errorString();
        return;
    }
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    view->setParent(window->contentItem());

    auto *connector = new VkSnackBarConnector(view, std::move(request.onTap));
    QObject::connect(view, SIGNAL(tapped()), connector, SLOT(tapped()));
    QObject::connect(view, SIGNAL(closeRequested()), connector, SLOT(leave()));
    QObject::connect(view, SIGNAL(left()), connector, SLOT(left()));
    if (!request.persistent)
        connector->startTimer(request.duration.value_or(defaultDuration));
    state().current = view;
    QMetaObject::invokeMethod(view, "open");
}

VkSnackBarQml *VkSnackBarQml::create(QQmlEngine *, QJSEngine *engine)
{
    auto *snackBar = new VkSnackBarQml(engine);
    QJSEngine::setObjectOwnership(snackBar, QJSEngine::JavaScriptOwnership);
    return snackBar;
}

void VkSnackBarQml::showInfo(const QString &message, const QString &title, QQuickItem *context)
{
    VkSnackBar::showInfo(message, title, context);
}

void VkSnackBarQml::showSuccess(
    const QString &message, const QJSValue &onTap, bool persistent, const QString &title, QQuickItem *context)
{
    std::function<void()> callback;
    if (onTap.isCallable()) {
        callback = [onTap] {
            const QJSValue result = onTap.call();
            if (result.isError())
                qWarning().noquote() << "VkSnackBar: the tap callback failed:" << result.toString();
        };
    }
    VkSnackBar::showSuccess(message, std::move(callback), persistent, title, context);
}

void VkSnackBarQml::showError(const QString &message, int durationMs, QQuickItem *context)
{
    std::optional<std::chrono::milliseconds> duration;
    if (durationMs >= 0)
        duration = std::chrono::milliseconds(durationMs);
    VkSnackBar::showError(message, duration, context);
}

void VkSnackBarQml::dismissCurrent()
{
    VkSnackBar::dismissCurrent();
}

} // namespace vesk

#include "vk_snack_bar.moc"
