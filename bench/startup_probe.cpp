/*
 * Measures the start of a Qt Quick window from inside its own process and prints the figures as
 * one line. runStartupProbe hooks the window's frame signal, shows the window and queues a single
 * measuring run for when the event loop starts. That run rests, samples memory and libraries,
 * optionally measures idle cost, then times route changes, and finally quits the application. The
 * order matters: visiting pages or counting earlier would distort the later figures. Waiting is
 * done in nested event loops, so the window keeps working meanwhile, and -1 stands for a time that
 * was not measured.
 */
#include "startup_probe.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace vesk::bench {

namespace {

// Takes a copy, so sorting leaves the caller's order alone. With an even count it returns the
// upper of the two middle values: ten values give the sixth smallest, and 1, 2, 3, 4 give 3.
double median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

qint64 residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The line holds the label, padding, a number and a unit. Dropping the six label
        // characters and trimming leaves the number as the first field.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// Shared objects mapped into this process, each counted once.
int mappedLibraries()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return 0;
    // A library usually appears on several lines, one per mapped segment, and the set reduces them
    // to one path. Lines without a slash, such as the heap or anonymous memory, name no file.
    QSet<QByteArray> libraries;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const qsizetype slash = line.indexOf('/');
        if (slash < 0)
            continue;
        const QByteArray path = line.mid(slash);
        if (path.endsWith(".so") || path.contains(".so."))
            libraries.insert(path);
    }
    return int(libraries.size());
}

// User plus system time of the whole process, all threads included, so rendering off the main
// thread counts too. 1 s and 250000 µs give 1250 ms.
double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// Runs the event loop for `ms`.
void rest(int ms)
{
    if (ms <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The app's router view: the item that holds both the router and the page on screen.
QQuickItem *findRouterView(QQuickItem *item)
{
    if (!item)
        return nullptr;
    // The view is recognised by its properties rather than its type, depth first. The router must
    // also be set, because routeChange calls it without checking.
    if (item->metaObject()->indexOfProperty("currentPageItem") >= 0
        && item->metaObject()->indexOfProperty("router") >= 0 && item->property("router").value<QObject *>())
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findRouterView(child))
            return found;
    }
    return nullptr;
}

// Whether a loader below `item` is still loading its content.
bool stillLoading(QQuickItem *item)
{
    // Compared by class name because QQuickLoader is not part of Qt's public API; status 2 is
    // Loader.Loading.
    if (qstrcmp(item->metaObject()->className(), "QQuickLoader") == 0 && item->property("status").toInt() == 2)
        return true;
    const auto children = item->childItems();
    return std::any_of(children.begin(), children.end(), [](QQuickItem *child) { return stillLoading(child); });
}

// Milliseconds from go(location) to the frame that shows the new page, loaded and laid out; -1
// when it does not show within five seconds.
double routeChange(QQuickWindow &window, QQuickItem &routerView, const QString &location)
{
    QObject *router = routerView.property("router").value<QObject *>();
    // A guarded pointer, because navigation may destroy the old page. A plain one could then match
    // a new page created at the same address, and the change would go unnoticed.
    const QPointer<QQuickItem> before = routerView.property("currentPageItem").value<QQuickItem *>();
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    bool ready = false;
    double shown = -1;
    // The page must be a different item from the one before, so a location that keeps the current
    // item runs into the timeout and yields -1.
    const auto isReady = [&] {
        auto *page = routerView.property("currentPageItem").value<QQuickItem *>();
        return page && page != before && page->isVisible() && page->width() > 0 && page->height() > 0
            && !stillLoading(page);
    };
    QTimer poll;
    poll.setInterval(1);
    // Polling notices a page that becomes ready while no frames are being drawn; the update it
    // requests then leads to the frame that stops the clock.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!ready && isReady()) {
            ready = true;
            poll.stop();
            window.update(); // the frame that shows it, whether or not anything else asks for one
        }
    });
    // A frame that is first to find the page ready may have been drawn before it was, so it only
    // requests another, and the next swap takes the time. With the loop as context, the handler
    // runs on the loop's thread even if the signal comes from a render thread, so the shared flags
    // need no lock.
    const auto frames = QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, [&] {
        if (!ready && isReady()) {
            ready = true;
            poll.stop();
            window.update();
            return;
        }
        if (ready) {
            shown = clock.nsecsElapsed() / 1e6;
            loop.quit();
        }
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    poll.start();
    // Called after the handlers and the poll are in place, so a page that changes during the call
    // itself is still noticed.
    QMetaObject::invokeMethod(router, "go", Q_ARG(QString, location), Q_ARG(QVariant, QVariant()));
    loop.exec();
    QObject::disconnect(frames);
    return shown;
}

} // namespace

// A raw reading of the system's monotonic clock, not the time since this process started. The
// printed first frame time therefore only means something relative to a start time taken from the
// same clock.
double monotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

ProbeOptions probeOptionsFrom(const QStringList &arguments)
{
    ProbeOptions options;
    // Moves one argument at a time and looks at each neighbouring pair, so unknown arguments are
    // passed over and an option at the very end without a value is ignored. "--size 1280x720"
    // gives 1280 by 720; a size without exactly two parts keeps the default.
    for (int i = 0; i + 1 < arguments.size(); ++i) {
        const QString &name = arguments.at(i);
        const QString &value = arguments.at(i + 1);
        if (name == QLatin1String("--size")) {
            const QStringList sides = value.split(QLatin1Char('x'));
            if (sides.size() == 2)
                options.size = QSize(sides.at(0).toInt(), sides.at(1).toInt());
        } else if (name == QLatin1String("--routes")) {
            options.routes = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
        } else if (name == QLatin1String("--rest-ms")) {
            options.restMs = value.toInt();
        } else if (name == QLatin1String("--idle-ms")) {
            options.idleMs = value.toInt();
        }
    }
    return options;
}

// The handlers capture locals and options by reference. That holds because exec() blocks here
// until the queued run has quit the application.
int runStartupProbe(QGuiApplication &application, QQuickWindow &window, const ProbeOptions &options)
{
    double firstFrame = -1;
    int librariesAtFirstFrame = 0;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
        if (firstFrame < 0) {
            firstFrame = monotonicMs();
            librariesAtFirstFrame = mappedLibraries(); // after the clock: what the first frame needed
        }
    });
    window.resize(options.size);
    window.show();

    QTimer::singleShot(0, &application, [&] {
        rest(options.restMs);
        // Sampled before the idle period and the route changes, so pages loaded later do not add
        // to memory or library count.
        const qint64 rss = residentKilobytes();
        const int libraries = mappedLibraries();

        double idle = -1;
        int idleFrames = 0;
        if (options.idleMs > 0) {
            // Frames and CPU time cover the same period. Disconnecting afterwards keeps frames
            // drawn by the route changes out of the idle count.
            const auto counting
                = QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] { ++idleFrames; });
            const double start = cpuMs();
            rest(options.idleMs);
            idle = cpuMs() - start;
            QObject::disconnect(counting);
        }

        std::vector<double> changes;
        if (QQuickItem *routerView = options.routes.isEmpty() ? nullptr : findRouterView(window.contentItem())) {
            for (int i = 0; i < 10; ++i) {
                // Ten changes cycle through the routes: three routes are visited as 0, 1, 2, 0 and
                // so on, ending on 0. Timed-out changes are left out of the median, and with no
                // routes or no router view it prints -1.
                const double change = routeChange(window, *routerView, options.routes.at(i % options.routes.size()));
                if (change >= 0)
                    changes.push_back(change);
            }
        }
        std::printf("frame %.2f rss %lld libs %d framelibs %d route %.2f idle %.1f frames %d\n", firstFrame,
            static_cast<long long>(rss), libraries, librariesAtFirstFrame, median(changes), idle, idleFrames);
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    return QGuiApplication::exec();
}

} // namespace vesk::bench
