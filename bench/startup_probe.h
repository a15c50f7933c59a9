#pragma once

// What both start-up probes (the app's and the bare window's) measure of their own process, so
// that the two executables differ only in what they show. Links Qt Quick alone.

#include <QSize>
#include <QStringList>

class QGuiApplication;
class QQuickWindow;

namespace vesk::bench {

struct ProbeOptions {
    QSize size{1280, 800};
    // Locations to go to, in turn, after the window has settled (the app only).
    QStringList routes;
    // How long the window is left alone before its idle CPU is taken, and for how long.
    int restMs = 1500;
    int idleMs = 0;
};

// Reads "--size WxH", "--routes a,b", "--rest-ms N" and "--idle-ms N".
[[nodiscard]] ProbeOptions probeOptionsFrom(const QStringList &arguments);

// Monotonic milliseconds, comparable between processes (CLOCK_MONOTONIC).
[[nodiscard]] double monotonicMs();

// Shows `window`, then prints one line and quits:
//   "frame <monotonic ms> rss <kB> libs <n> route <ms> idle <cpu ms> frames <n>"
// frame: when the first frame was swapped; rss and libs (shared objects mapped) once it has
// settled; route: the median time from go() to the frame that shows the target page with its
// loaders done and its transition ended (-1 without routes); idle: CPU time and frames drawn
// over `idleMs` after `restMs` of rest.
int runStartupProbe(QGuiApplication &application, QQuickWindow &window, const ProbeOptions &options);

} // namespace vesk::bench
