#pragma once
// A keychain item in memory for the customer tests. Two services may share one, as two instances of
// the program share one keychain; each operation can be made to fail on demand.

#include "base/completer.h"
#include "customer_app/data/customer_keychain_store.h"

namespace varnel::customer_app::testing {

class InMemoryKeychainStore final : public CustomerKeychainStore {
public:
    QCoro::Task<std::optional<QString>> read() override;
    QCoro::Task<void> write(QString text) override;
    QCoro::Task<void> clear() override;

    const std::optional<QString>& text() const { return text_; }
    void setText(std::optional<QString> text) { text_ = std::move(text); }

    // While set, the operation fails (with a FileSystemError, as a keychain tool would).
    bool failReads = false;
    bool failWrites = false;
    bool failClears = false;
    // While set, reads wait until it completes (a keychain prompt the user has not answered yet).
    std::optional<Completer<>> holdReads;
    int reads = 0;
    int writes = 0;
    int clears = 0;

private:
    std::optional<QString> text_;
};

} // namespace varnel::customer_app::testing
