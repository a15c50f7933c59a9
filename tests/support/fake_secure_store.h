#pragma once

#include "vesk/platform/secure_store.h"

#include <QMap>

#include <memory>

#include <optional>

namespace vesk::test {

// The credential store in memory. Failures are scripted until clearFailures(): writes (and
// removals) refused with a code and message, reads failing.
class FakeSecureStore final : public platform::SecureStorePlugin {
public:
    [[nodiscard]] QCoro::Task<std::optional<QString>> read(QString key) override;
    [[nodiscard]] QCoro::Task<void> write(QString key, QString value) override;
    [[nodiscard]] QCoro::Task<void> remove(QString key) override;

    void refuseWrites(QString code, QString message);
    // Only the next `count` writes (or removals) land, as when the app quits right after them;
    // every later one is refused with `code` and `message` until clearFailures().
    void refuseWritesAfter(int count, QString code, QString message);
    void refuseRemovalsAfter(int count, QString code, QString message);
    void failReads(QString code, QString message);
    // Only the reads of `key` fail (a keychain that cannot read one entry).
    void failReadsOf(const QString &key, QString code, QString message);
    void clearFailures();
    // Reads wait until releaseReads(), as the system's store may take its time; release them
    // before the store goes.
    void holdReads() { *m_readsHeld = true; }
    void releaseReads() { *m_readsHeld = false; }

    // A whole session as a sign-in stores it: both tokens and the stand-in's sample learner
    // (Mira Hoffmann) as the account's id, role and record. An access token alone is no
    // session: the app takes it for what a quit in the middle of a sign-in left.
    void storeSession(const QString &accessToken, const QString &refreshToken = QStringLiteral("refresh-1"));

    // Direct access that bypasses the scripted failures.
    void setValue(const QString &key, const QString &value) { m_values.insert(key, value); }
    [[nodiscard]] std::optional<QString> value(const QString &key) const;
    [[nodiscard]] bool contains(const QString &key) const { return m_values.contains(key); }
    [[nodiscard]] QStringList keys() const { return m_values.keys(); }

private:
    struct Failure {
        QString code;
        QString message;
    };
    QMap<QString, QString> m_values;
    std::optional<Failure> m_writeFailure;
    std::optional<Failure> m_removalFailure; // removals only, once m_removalsLeft is spent
    std::optional<int> m_writesLeft;
    std::optional<int> m_removalsLeft;
    std::optional<Failure> m_readFailure;
    QString m_failingKey; // empty: every read fails while m_readFailure is set
    std::shared_ptr<bool> m_readsHeld = std::make_shared<bool>(false);
};

} // namespace vesk::test
