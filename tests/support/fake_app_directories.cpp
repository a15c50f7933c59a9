#include "support/fake_app_directories.h"

#include <QDir>

#include <stdexcept>

namespace vesk::test {

FakeAppDirectories::FakeAppDirectories()
{
    if (!m_root.isValid())
        throw std::runtime_error("FakeAppDirectories: cannot create a temporary folder");
}

QString FakeAppDirectories::folder(const QString &name) const
{
    const auto path = QDir(m_root.path()).filePath(name);
    QDir().mkpath(path);
    return path;
}

QString FakeAppDirectories::applicationSupportDirectory() const
{
    return folder(QStringLiteral("support"));
}
QString FakeAppDirectories::cacheDirectory() const
{
    return folder(QStringLiteral("cache"));
}
QString FakeAppDirectories::temporaryDirectory() const
{
    return folder(QStringLiteral("tmp"));
}
QString FakeAppDirectories::documentsDirectory() const
{
    return folder(QStringLiteral("documents"));
}

} // namespace vesk::test
