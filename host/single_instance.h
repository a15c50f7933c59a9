#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

class QLockFile;

namespace vesk::host {

// Kolvani runs once per user. Two processes would each keep their own copy of the preferences
// and write whole values from it, so each would erase what the other stored.
//
// The running instance holds a lock file beside its data (the app data folder) for as long as it
// runs (a lock whose process has died counts as free) and takes later launches on the app-links
// socket. A later launch hands its link (or nothing) over there and ends.
class SingleInstance {
public:
    struct Address {
        QString lockFile;
        QString serverName; // where the running instance takes later launches
    };
    [[nodiscard]] static Address defaultAddress();

    enum class Role {
        primary, // this process is the one instance; the lock is held until destruction
        handedOver, // the running instance took this launch: end this process
        unanswered, // an instance runs but took no launch in time: end this process too
    };

    explicit SingleInstance(Address address = defaultAddress());
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // Becomes the one instance, or hands the launch of `arguments` (a whole command line) to
    // the running one. While the lock is taken but nobody listens yet (the running instance is
    // still starting, or two launches came at once), it tries again until `patience` runs out.
    // Blocks: call it before the event loop runs.
    [[nodiscard]] Role claim(
        const QStringList &arguments, std::chrono::milliseconds patience = std::chrono::seconds(15));

private:
    Address m_address;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace vesk::host
