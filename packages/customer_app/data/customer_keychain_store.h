#pragma once
// One keychain item of the hosted-service client (the session, the pending sign-in, the analytics
// installation id). Each operation may fail, and the failure reaches the caller.

#include <QCoroTask>
#include <QString>
#include <optional>

namespace varnel::customer_app {

class CustomerKeychainStore {
public:
    virtual ~CustomerKeychainStore() = default;
    // The stored text, or none when there is no item.
    virtual QCoro::Task<std::optional<QString>> read() = 0;
    // Replaces the item.
    virtual QCoro::Task<void> write(QString text) = 0;
    // Deletes the item.
    virtual QCoro::Task<void> clear() = 0;
};

} // namespace varnel::customer_app
