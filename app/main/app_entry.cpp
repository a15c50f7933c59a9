#include "main/app_entry.h"

#include "main/app_main.h"
#include "shared/widgets/vk_grid_tile_provider.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace vesk {

namespace {
const QUrl &rootPageUrl()
{
    static const QUrl url(QStringLiteral("qrc:/qt/qml/Vesk/main/VeskAppRoot.qml"));
    return url;
}
} // namespace

void setupQmlEngine(QQmlEngine *engine)
{
    // Qt 6.4 does not search its own resource prefix for modules.
    const auto resourceImports = QStringLiteral("qrc:/qt/qml");
    if (!engine->importPathList().contains(resourceImports))
        engine->addImportPath(resourceImports);
    if (!engine->imageProvider(QString::fromLatin1(VkGridTileProvider::id)))
        engine->addImageProvider(QString::fromLatin1(VkGridTileProvider::id), new VkGridTileProvider);
}

} // namespace vesk

int vesk_app_main(QQmlEngine *engine, QQuickWindow *window, vesk::platform::PluginRegistry *registry)
{
    if (!engine || !window || !registry)
        return 2;
    vesk::setPluginRegistry(registry);
    vesk::setupQmlEngine(engine);
    // The container lives as long as the engine that shows its providers.
    auto *container = vesk::createAppContainer().release();
    QObject::connect(engine, &QObject::destroyed, [container] {
        if (vesk::appContainer() == container)
            vesk::setAppContainer(nullptr);
        delete container;
    });
    vesk::setAppContainer(container);

    QQmlComponent component(engine, vesk::rootPageUrl());
    auto *object = component.beginCreate(engine->rootContext());
    auto *root = qobject_cast<QQuickItem *>(object);
    if (!root) {
        qWarning().noquote() << "Kolvani: the root page failed to load:" << component.errorString();
        delete object;
        return 1;
    }
    root->setParent(window->contentItem());
    root->setParentItem(window->contentItem());
    component.completeCreate();
    return 0;
}
