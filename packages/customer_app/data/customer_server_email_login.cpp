// The e-mail-only ways to finish a sign-in: polling the service for an approval given on another
// device, and the mailed link reaching the app. They and the browser callback exclude each other
// through `exchanging_`.

#include "customer_app/data/customer_server_service.h"

#include "base/iso_time.h"
#include "customer_app/data/customer_errors.h"
#include "customer_app/model/customer_login_link.h"

#include <QRegularExpression>

namespace varnel::customer_app {

using namespace std::chrono_literals;

namespace {

std::optional<Timestamp> customerRecordTime(const Json& record, const char* key)
{
    const Json value = record.value(key, Json());
    return value.is_string() ? parseIso(fromStd(value.get<std::string>())) : std::nullopt;
}

QString customerRecordText(const Json& record, const char* key)
{
    const Json value = record.value(key, Json());
    return value.is_string() ? fromStd(value.get<std::string>()) : QString();
}

} // namespace

void CustomerServerService::watchApproval()
{
    // Only e-mail logins hold a record, so the browser providers are never polled.
    if (approvalTimer_ || !pendingLogin_)
        return;
    const CancelToken timer;
    approvalTimer_ = timer;
    detach(runApprovalTimer(accountGeneration_, timer), QStringLiteral("the sign-in approval poll"));
}

QCoro::Task<void> CustomerServerService::runApprovalTimer(quint64 generation, CancelToken cancelled)
{
    const LifetimeGuard guard = lifetime_.guard();
    while (true) {
        co_await timers_->sleep(3s);
        if (!guard.alive() || cancelled.isCancelled())
            co_return;
        // The login finished another way (its record is gone): nothing is left to poll for.
        if (!pendingLogin_) {
            approvalTimer_.reset();
            co_return;
        }
        // A slow poll does not hold the ticks back; `polling_` keeps the next one from overlapping it.
        detach(pollApproval(generation), QStringLiteral("a sign-in approval poll"));
    }
}

QCoro::Task<void> CustomerServerService::pollApproval(quint64 generation)
{
    const LifetimeGuard guard = lifetime_.guard();
    if (polling_ || exchanging_ || accountGeneration_ != generation || !pendingLogin_)
        co_return;
    const Json record = *pendingLogin_;
    const std::optional<Timestamp> expiresAt = customerRecordTime(record, "expiresAt");
    if (!expiresAt || *expiresAt <= clock_->now()) {
        if (loginResults_)
            loginResults_->fail(std::make_exception_ptr(CustomerApiException(408)));
        try {
            co_await closeLogin(false);
        } catch (...) {
            // The login is over either way.
        }
        co_return;
    }
    polling_ = true;
    const Json payload{{"clientState", record.value("state", Json())}, {"codeVerifier", record.value("verifier", Json())}};
    const QString endpoint = QStringLiteral("customerDesktopAuth");
    CallOptions options;
    options.authenticated = false;
    const auto stop = [this, &guard] {
        if (guard.alive()) {
            exchanging_ = false;
            polling_ = false;
        }
    };
    try {
        if (!approvalExchanged_) {
            const QString method = QStringLiteral("emailApprovalStatus");
            Json status;
            status = co_await call(endpoint, method, payload, options);
            guard.check();
            if (status.value("approved", Json()) != Json(true) || accountGeneration_ != generation || exchanging_) {
                polling_ = false;
                co_return;
            }
        }
        exchanging_ = true;
        if (!approvalExchanged_) {
            const QString method = QStringLiteral("exchangeApprovedEmail");
            Json tokens;
            tokens = co_await call(endpoint, method, payload, options);
            guard.check();
            if (accountGeneration_ != generation) {
                stop();
                co_return;
            }
            co_await saveLoginTokens(tokens, generation);
            guard.check();
            if (accountGeneration_ != generation) {
                stop();
                co_return;
            }
            // A retry only loads the snapshot: the approval is never exchanged twice.
            approvalExchanged_ = true;
        }
        CustomerSnapshot loaded;
        loaded = co_await snapshot();
        guard.check();
        if (accountGeneration_ != generation) {
            stop();
            co_return;
        }
        // After a failed browser callback the stream is closed already and drops this.
        if (loginResults_)
            loginResults_->complete(loaded);
        co_await closeLogin(false);
    } catch (...) {
        // Silent: the next tick tries again.
    }
    stop();
}

QCoro::Task<std::optional<CustomerSnapshot>> CustomerServerService::completeLoginFromLink(QString uri)
{
    static const QRegularExpression key(QStringLiteral("^[A-Za-z0-9_-]{43}$"));
    const LifetimeGuard guard = lifetime_.guard();
    const std::optional<CustomerLoginLink> link = CustomerLoginLink::parse(uri, loginLinkHost_);
    if (!link || exchanging_)
        co_return std::nullopt;
    exchanging_ = true;
    const quint64 generation = accountGeneration_;
    std::optional<CustomerSnapshot> result;
    std::exception_ptr failure;
    try {
        std::optional<QString> stored;
        stored = co_await pendingLoginStore_->read();
        guard.check();
        std::optional<Json> record = pendingLogin_;
        if (!record && stored) {
            try {
                record = parseJson(stored->toUtf8());
            } catch (const FormatError&) {
            }
        }
        if (accountGeneration_ != generation) {
            exchanging_ = false;
            co_return std::nullopt;
        }
        if (!record || !record->is_object() || customerRecordText(*record, "state") != link->state())
            throw CustomerApiException(401);
        // Only a link that names the login in progress may take its place; any page can open a
        // link with another state.
        clientState_ = link->state();
        const std::optional<Timestamp> expiresAt = customerRecordTime(*record, "expiresAt");
        const QString verifier = customerRecordText(*record, "verifier");
        if (!expiresAt || *expiresAt <= clock_->now() || !key.match(verifier).hasMatch()) {
            co_await clearPending();
            throw CustomerApiException(408);
        }
        const QString endpoint = QStringLiteral("customerDesktopAuth");
        const QString method = QStringLiteral("exchangeEmail");
        const Json payload{{"code", toStd(link->token())}, {"codeVerifier", toStd(verifier)}};
        CallOptions options;
        options.authenticated = false;
        Json tokens;
        tokens = co_await call(endpoint, method, payload, options);
        guard.check();
        std::optional<CustomerSnapshot> loaded;
        loaded = co_await signInWithTokens(tokens, generation);
        guard.check();
        if (loaded) {
            co_await closeLogin(false);
            guard.check();
            result = loaded;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (guard.alive())
        exchanging_ = false;
    if (failure)
        std::rethrow_exception(failure);
    co_return result;
}

} // namespace varnel::customer_app
