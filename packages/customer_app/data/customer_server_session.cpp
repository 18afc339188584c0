// The session steps of the hosted-service client: the session object, its keychain item and the
// chain that orders the item's writes.

#include "customer_app/data/customer_server_service.h"

#include "base/iso_time.h"

namespace varnel::customer_app {

using namespace std::chrono_literals;

// A missing session, an absent member and a value that is not a string all yield none, so callers
// cannot tell them apart.
std::optional<QString> CustomerServerService::sessionText(const char* member) const
{
    if (!session_)
        return std::nullopt;
    const auto found = session_->find(member);
    if (found == session_->end() || !found->is_string())
        return std::nullopt;
    return fromStd(found->get<std::string>());
}

std::optional<QString> CustomerServerService::authenticatedUserId() const { return sessionText("authUserId"); }

// Accepts only an object whose "token" and "refreshToken" are both strings. An absent member falls
// back to a null Json and fails is_string() just like a wrong type. Text that does not parse
// yields none instead of an exception.
std::optional<Json> CustomerServerService::decodeSession(const QString& text)
{
    Json decoded;
    try {
        decoded = parseJson(text.toUtf8());
    } catch (const FormatError&) {
        return std::nullopt;
    }
    if (!decoded.is_object() || !decoded.value("token", Json()).is_string() || !decoded.value("refreshToken", Json()).is_string())
        return std::nullopt;
    return decoded;
}

QCoro::Task<void> CustomerServerService::saveTokens(Json reply, std::function<bool()> isCurrent, bool keepUnsaved)
{
    // The lambda is a coroutine that reads its captures from the closure, so the closure is a
    // named local that lives until the await below ends.
    const std::function<QCoro::Task<void>()> step = [this, reply, isCurrent, keepUnsaved]() -> QCoro::Task<void> {
        const LifetimeGuard guard = lifetime_.guard();
        // Asked when the step gets its turn, not when it was queued: a save overtaken while
        // waiting changes nothing.
        if (!isCurrent())
            co_return;
        if (!reply.is_object() || !reply.value("token", Json()).is_string() || !reply.value("refreshToken", Json()).is_string())
            throw FormatError(QStringLiteral("Invalid authentication response"));
        const QString text = QString::fromUtf8(dumpJson(reply));
        const std::optional<Json> previous = session_;
        // Memory changes before the write, so requests made while the write is suspended already
        // see the new tokens; `previous` allows the way back.
        session_ = reply;
        std::exception_ptr failure;
        try {
            co_await sessionStore_->write(text);
        } catch (...) {
            failure = std::current_exception();
        }
        guard.check();
        if (failure) {
            // With keepUnsaved the new session stays in use and its text waits for saveUnsaved();
            // otherwise the earlier session returns. The caller gets the exception either way.
            if (keepUnsaved)
                unsavedSessionText_ = text;
            else
                session_ = previous;
            std::rethrow_exception(failure);
        }
        unsavedSessionText_.reset();
        if (isCurrent()) {
            storedSessionText_ = text;
            co_return;
        }
        // A sign-out or a newer sign-in overtook this save.
        session_.reset();
        storedSessionText_.reset();
        // The write has already reached the item, so resetting memory alone would leave the
        // overtaken session to be read later.
        co_await sessionStore_->clear();
    };
    co_await sessionChain_.run<void>(step);
}

QCoro::Task<void> CustomerServerService::saveUnsaved()
{
    if (!unsavedSessionText_)
        co_return;
    const QString text = *unsavedSessionText_;
    const std::function<QCoro::Task<void>()> step = [this, text]() -> QCoro::Task<void> {
        const LifetimeGuard guard = lifetime_.guard();
        // While this step waited, another one may have saved or cleared the session; writing the
        // older text then would undo that.
        if (unsavedSessionText_ != text)
            co_return;
        bool written = false;
        try {
            co_await sessionStore_->write(text);
            written = true;
        } catch (...) {
            // Stays unsaved; the next request tries again.
        }
        if (written && guard.alive()) {
            unsavedSessionText_.reset();
            storedSessionText_ = text;
        }
    };
    co_await sessionChain_.run<void>(step);
}

// True means that the stored session was taken over and its token is still usable. False does not
// mean that nothing changed: a session with a missing, unreadable or near expiry is adopted before
// false is returned.
QCoro::Task<bool> CustomerServerService::adoptStoredSession(quint64 generation)
{
    const LifetimeGuard guard = lifetime_.guard();
    std::optional<QString> stored;
    bool readFailed = false;
    try {
        stored = co_await sessionStore_->read();
    } catch (...) {
        readFailed = true;
    }
    guard.check();
    // Text equal to storedSessionText_ is what this instance already knows, so it offers no newer
    // tokens.
    if (readFailed || tokenGeneration_ != generation || !stored || stored == storedSessionText_ || !session_)
        co_return false;
    const std::optional<Json> candidate = decodeSession(*stored);
    // The same refresh token brings nothing new, and another authUserId would silently switch the
    // account.
    if (!candidate || candidate->value("refreshToken", Json()) == session_->value("refreshToken", Json())
        || candidate->value("authUserId", Json()) != session_->value("authUserId", Json()))
        co_return false;
    session_ = candidate;
    storedSessionText_ = stored;
    const Json expiresAt = candidate->value("tokenExpiresAt", Json());
    if (!expiresAt.is_string())
        co_return false;
    const std::optional<Timestamp> expiry = parseIso(fromStd(expiresAt.get<std::string>()));
    // With the clock at 12:00:00, an expiry of 12:00:30 gives false and 12:00:31 gives true.
    co_return expiry && *expiry > clock_->now() + 30s;
}

QCoro::Task<void> CustomerServerService::dropRefusedSession()
{
    const std::function<QCoro::Task<void>()> step = [this]() -> QCoro::Task<void> {
        const LifetimeGuard guard = lifetime_.guard();
        // Copied before the resets, because the comparison with the item below needs it.
        const std::optional<QString> remembered = storedSessionText_;
        session_.reset();
        storedSessionText_.reset();
        unsavedSessionText_.reset();
        std::optional<QString> item;
        bool readFailed = false;
        try {
            item = co_await sessionStore_->read();
        } catch (...) {
            readFailed = true;
        }
        guard.check();
        // Another instance may have stored its own session meanwhile: that one stays.
        if (readFailed || !item || item != remembered)
            co_return;
        co_await sessionStore_->clear();
    };
    co_await sessionChain_.run<void>(step);
}

// Clears the item whatever it holds, unlike dropRefusedSession(). Going through the chain puts it
// behind saves queued earlier, so none of them can write the item back afterwards.
QCoro::Task<void> CustomerServerService::clearTokens()
{
    const std::function<QCoro::Task<void>()> step = [this]() -> QCoro::Task<void> {
        session_.reset();
        storedSessionText_.reset();
        unsavedSessionText_.reset();
        co_await sessionStore_->clear();
    };
    co_await sessionChain_.run<void>(step);
}

} // namespace varnel::customer_app
