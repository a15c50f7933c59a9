#include "support/qml_warning_guard.h"

#include "support/source_paths.h"

#include <QDir>
#include <QQmlEngine>
#include <QQmlError>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace vesk::test {

namespace {

std::atomic_bool g_lateWarning{false};

// Qt Test keeps the file name of a failure by pointer; these outlive every test.
const char *lastingFileName(const QUrl &url)
{
    static QSet<QByteArray> names;
    const QByteArray name = (url.isLocalFile() ? url.toLocalFile() : url.toString()).toUtf8();
    return names.insert(name)->constData();
}

void failTheTest(const QmlWarning &warning)
{
    const QByteArray message = "QML warning of our own file: " + warning.text.toUtf8();
    if (QTest::currentTestFunction()) {
        QTest::qFail(message.constData(), lastingFileName(warning.url), warning.line);
        return;
    }
    g_lateWarning = true;
    std::fprintf(stderr, "FAIL! (after the test functions) %s\n", message.constData());
}

// A picture from the network that could not be fetched: the network's outcome, which the page
// shows with its fallback, not a fault of the page. An image says so with the network's own
// words; a missing or unreadable bundled picture ("Cannot open", "Error decoding"), an image
// provider's failure and anything else an image warns of still count.
bool isFailedNetworkPicture(const QQmlError &error)
{
    static const QRegularExpression image(QStringLiteral("^QML QQuick(Animated|Border)?Image: "));
    const QString description = error.description();
    const auto match = image.match(description);
    if (!match.hasMatch())
        return false;
    const QString said = description.mid(match.capturedLength());
    static const QStringList ownFaults{QStringLiteral("Cannot open"), QStringLiteral("Error decoding"),
        QStringLiteral("Failed to get image"), QStringLiteral("Invalid image"), QStringLiteral("Binding loop")};
    return std::none_of(
        ownFaults.cbegin(), ownFaults.cend(), [&](const QString &fault) { return said.contains(fault); });
}

} // namespace

bool isOwnQmlFile(const QUrl &url)
{
    if (url.scheme() == QLatin1String("qrc"))
        return url.path().startsWith(QLatin1String("/qt/qml/Vesk/"));
    if (!url.isLocalFile())
        return false;
    const QString root = sourceRoot();
    if (root.isEmpty())
        return false;
    const QString path = QDir::cleanPath(url.toLocalFile());
    const QDir source(root);
    for (const char *folder : {"app", "tests"}) {
        if (path.startsWith(QDir::cleanPath(source.filePath(QLatin1String(folder))) + QLatin1Char('/')))
            return true;
    }
    return false;
}

QmlWarningGuard::QmlWarningGuard(QQmlEngine &engine)
    : QObject(&engine)
    , m_report(failTheTest)
{
    connect(&engine, &QQmlEngine::warnings, this, [this](const QList<QQmlError> &errors) {
        for (const QQmlError &error : errors) {
            if (isOwnQmlFile(error.url()) && !isFailedNetworkPicture(error))
                take(QmlWarning{error.url(), error.line(), error.toString()});
        }
    });
}

QmlWarningGuard *QmlWarningGuard::of(const QQmlEngine *engine)
{
    return engine ? engine->findChild<QmlWarningGuard *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool QmlWarningGuard::lateWarningSeen()
{
    return g_lateWarning;
}

QList<QmlWarning> QmlWarningGuard::takeUnaudited()
{
    const QList<QmlWarning> unaudited = m_warnings.mid(m_audited);
    m_audited = m_warnings.size();
    return unaudited;
}

void QmlWarningGuard::take(const QmlWarning &warning)
{
    m_warnings.append(warning);
    if (m_report)
        m_report(warning);
}

} // namespace vesk::test
