#include "plugins/host_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QStringList>

namespace vesk::host {

void *hostLibraryEntry(const char *library, const char *symbol, QString *error)
{
    QStringList tried;
    const QString name = QString::fromLatin1(library);
    for (const QString &directory : {QCoreApplication::applicationDirPath(), QStringLiteral(VESK_HOST_LIBRARY_DIR)}) {
        // Owned by the application; destroying a QLibrary leaves its library loaded, so the
        // code stays mapped for the life of the process.
        auto *loaded = new QLibrary(QDir(directory).filePath(name), QCoreApplication::instance());
        if (loaded->load()) {
            if (auto entry = loaded->resolve(symbol))
                return reinterpret_cast<void *>(entry);
        }
        tried.append(loaded->errorString());
        loaded->unload();
        delete loaded;
    }
    if (error)
        *error = tried.join(QStringLiteral("; "));
    return nullptr;
}

} // namespace vesk::host
