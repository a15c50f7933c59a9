#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace vesk {

// How VkAppImage reads its path: a web address, or an asset bundled with the app.
class VkAppImagePaths : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static VkAppImagePaths *create(QQmlEngine *, QJSEngine *);

    // True when the trimmed path begins with "http://" or "https://", written in lower case.
    Q_INVOKABLE static bool isNetworkPath(const QString &path);
    // The resource URL ("qrc:/assets/...") of a bundled asset path ("assets/..."); an empty text
    // for anything that does not name an existing file inside the bundled assets, so that no
    // path from content can reach the file system or leave the asset folder.
    Q_INVOKABLE static QString assetUrl(const QString &path);

private:
    using QObject::QObject;
};

} // namespace vesk
