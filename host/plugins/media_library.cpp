#include "plugins/media_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QStringList>

namespace vesk::host {

void *mediaLibraryEntry(const char *symbol, QString *error)
{
    QStringList tried;
    for (const QString &directory : {QCoreApplication::applicationDirPath(), QStringLiteral(VESK_MEDIA_BUILD_DIR)}) {
        // Owned by the application; destroying a QLibrary leaves its library loaded, so the
        // code stays mapped for the life of the process.
        auto *library
            = new QLibrary(QDir(directory).filePath(QStringLiteral("VeskMedia")), QCoreApplication::instance());
        if (library->load()) {
            if (auto entry = library->resolve(symbol))
                return reinterpret_cast<void *>(entry);
        }
        tried.append(library->errorString());
        library->unload();
        delete library;
    }
    if (error)
        *error = tried.join(QStringLiteral("; "));
    return nullptr;
}

} // namespace vesk::host
