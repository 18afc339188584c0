/*
 * Keeps one optional string in memory and counts each operation before it can wait or fail, so
 * attempts that throw are counted too.
 */
#include "customer_app/testing/in_memory_keychain_store.h"

#include "base/failures.h"

namespace varnel::customer_app::testing {

QCoro::Task<std::optional<QString>> InMemoryKeychainStore::read()
{
    ++reads;
    if (holdReads) {
        // This copy lives with the suspended read, so resetting holdReads meanwhile does not
        // destroy the object being awaited.
        const Completer<> hold = *holdReads;
        co_await hold.future();
    }
    // Tested after the wait, so a held read can still be made to fail.
    if (failReads)
        throw FileSystemError(QStringLiteral("Keychain read failed"), QStringLiteral("in-memory item"));
    // QCoro moves out of what co_return names.
    std::optional<QString> copy = text_;
    co_return copy;
}

QCoro::Task<void> InMemoryKeychainStore::write(QString text)
{
    ++writes;
    if (failWrites)
        throw FileSystemError(QStringLiteral("Keychain write failed"), QStringLiteral("in-memory item"));
    text_ = std::move(text);
    co_return;
}

QCoro::Task<void> InMemoryKeychainStore::clear()
{
    ++clears;
    if (failClears)
        throw FileSystemError(QStringLiteral("Keychain delete failed"), QStringLiteral("in-memory item"));
    text_.reset();
    co_return;
}

} // namespace varnel::customer_app::testing
