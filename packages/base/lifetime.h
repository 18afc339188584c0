#pragma once
// The one way a member coroutine survives the destruction of its object. The object owns a
// `Lifetime`; a coroutine takes a `LifetimeGuard` before its first suspension and calls `check()`
// after every co_await that may suspend, before it touches the object again. Once the object is
// gone, `check()` raises ObjectDestroyedError, so the work ends with a clear failure for whoever
// awaits it and never touches freed memory. Work that should end silently tests `alive()` instead.

#include "base/failures.h"

#include <QString>
#include <memory>

namespace varnel {

// Raised into work whose object was destroyed before it finished.
class ObjectDestroyedError : public StateError {
public:
    explicit ObjectDestroyedError(const QString& owner);
};

class LifetimeGuard {
public:
    bool alive() const { return !token_.expired(); }
    // Raises ObjectDestroyedError naming the owner when the owner is gone.
    void check() const
    {
        if (token_.expired())
            throw ObjectDestroyedError(owner_);
    }

private:
    friend class Lifetime;
    LifetimeGuard(std::weak_ptr<const void> token, QString owner) : token_(std::move(token)), owner_(std::move(owner)) {}
    std::weak_ptr<const void> token_;
    QString owner_;
};

class Lifetime {
public:
    // `owner` names the object in failures ("the file gate").
    explicit Lifetime(QString owner) : token_(std::make_shared<char>()), owner_(std::move(owner)) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    LifetimeGuard guard() const { return LifetimeGuard(token_, owner_); }
    // Ends the lifetime early, for owners that must stop their work before their members go.
    void end() { token_.reset(); }

private:
    std::shared_ptr<const void> token_;
    QString owner_;
};

} // namespace varnel
