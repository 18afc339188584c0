#pragma once
// A credential store in memory that records every call, so tests see which items were touched; an
// account can be made to refuse clearing, and the whole store to be unavailable.

#include "base/completer.h"
#include "toolchain/credential/credential_store_backend.h"
#include "toolchain/credential/credential_store_failure.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace varnel::app::testing {

class RecordingCredentialBackend final : public toolchain::CredentialStoreBackend {
public:
    QString storeName() const override { return QStringLiteral("memory"); }
    QCoro::Task<bool> isAvailable() override
    {
        calls.append(QStringLiteral("available?"));
        co_return available;
    }
    QCoro::Task<void> store(toolchain::CredentialKey key, QString secret) override
    {
        calls.append(QStringLiteral("store ") + key.qualifiedName());
        if (holdStores) {
            const Completer<> held = *holdStores;
            co_await held.future();
        }
        items.insert(key.qualifiedName(), secret);
    }
    QCoro::Task<std::optional<QString>> lookup(toolchain::CredentialKey key) override
    {
        calls.append(QStringLiteral("lookup ") + key.qualifiedName());
        const auto it = items.constFind(key.qualifiedName());
        co_return it == items.constEnd() ? std::nullopt : std::optional<QString>(*it);
    }
    QCoro::Task<void> clear(toolchain::CredentialKey key) override
    {
        calls.append(QStringLiteral("clear ") + key.qualifiedName());
        if (refusedClears.contains(key.account()))
            throw toolchain::CredentialStoreFailure(QStringLiteral("clear"), QStringLiteral("refused"));
        items.remove(key.qualifiedName());
        co_return;
    }

    // By qualified name (service + "/" + account).
    QHash<QString, QString> items;
    QStringList calls;
    QSet<QString> refusedClears;
    bool available = true;
    // While set, stores wait until it completes (a keychain tool that takes its time).
    std::optional<Completer<>> holdStores;
};

} // namespace varnel::app::testing
