#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace vesk::platform {

// Every native plugin implements one of the interfaces of this folder and derives from Plugin.
class Plugin {
public:
    virtual ~Plugin() = default;
};

// Raised when App asks a channel that nobody registered, or a plugin kind that this
// platform does not implement yet.
class PluginUnavailableError : public std::runtime_error {
public:
    PluginUnavailableError(const QString &channel, const QString &reason)
        : std::runtime_error(QStringLiteral("%1: %2").arg(channel, reason).toStdString())
        , m_channel(channel)
    {
    }
    [[nodiscard]] const QString &channel() const { return m_channel; }

private:
    QString m_channel;
};

class PluginRegistry;

// Handed to one plugin's registration entry; the plugin publishes its channel through it.
class PluginRegistrar {
public:
    PluginRegistrar(PluginRegistry &registry, QString pluginName)
        : m_registry(registry)
        , m_pluginName(std::move(pluginName))
    {
    }
    [[nodiscard]] const QString &pluginName() const { return m_pluginName; }
    inline void publish(const QString &channel, std::shared_ptr<Plugin> plugin);

private:
    PluginRegistry &m_registry;
    QString m_pluginName;
};

// Holds the host's plugins by channel name ("vesk.<kind>") for the life of the process.
// App looks plugins up here and nowhere else.
class PluginRegistry {
public:
    [[nodiscard]] std::unique_ptr<PluginRegistrar> registrarForPlugin(const QString &pluginName)
    {
        m_registrationOrder.append(pluginName);
        return std::make_unique<PluginRegistrar>(*this, pluginName);
    }

    void publish(const QString &channel, std::shared_ptr<Plugin> plugin)
    {
        if (!plugin)
            throw std::invalid_argument("PluginRegistry::publish: null plugin for " + channel.toStdString());
        for (auto &entry : m_channels) {
            if (entry.first == channel) {
                entry.second = std::move(plugin); // a later registration replaces an earlier one
                return;
            }
        }
        m_channels.emplace_back(channel, std::move(plugin));
    }

    // The plugin on `channel` if it implements Interface, else nullptr.
    template <typename Interface> [[nodiscard]] Interface *find(const QString &channel) const
    {
        for (const auto &[name, plugin] : m_channels) {
            if (name == channel)
                return dynamic_cast<Interface *>(plugin.get());
        }
        return nullptr;
    }

    template <typename Interface> [[nodiscard]] Interface &require(const QString &channel) const
    {
        if (auto *plugin = find<Interface>(channel))
            return *plugin;
        throw PluginUnavailableError(channel, QStringLiteral("no plugin is registered on this channel"));
    }

    [[nodiscard]] std::shared_ptr<Plugin> plugin(const QString &channel) const
    {
        for (const auto &[name, plugin] : m_channels) {
            if (name == channel)
                return plugin;
        }
        return nullptr;
    }

    // Plugin names in the order the host asked for their registrars.
    [[nodiscard]] const QStringList &registrationOrder() const { return m_registrationOrder; }

    [[nodiscard]] QStringList channels() const
    {
        QStringList names;
        for (const auto &entry : m_channels)
            names.append(entry.first);
        return names;
    }

private:
    QStringList m_registrationOrder;
    std::vector<std::pair<QString, std::shared_ptr<Plugin>>> m_channels;
};

inline void PluginRegistrar::publish(const QString &channel, std::shared_ptr<Plugin> plugin)
{
    m_registry.publish(channel, std::move(plugin));
}

} // namespace vesk::platform
