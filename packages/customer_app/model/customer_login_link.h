#pragma once
// The e-mail sign-in link as it reaches the app: the one-time code and the client state of the login
// that asked for it. Only `parse` makes one, and it never fails: anything that is not exactly a login
// link is none.

#include <QString>
#include <optional>

namespace varnel::customer_app {

class CustomerLoginLink {
public:
    // Accepts https://<webHost>/desktop/auth/email (port 443 at most given) when the deployment has a
    // web host, and varnel://desktop/auth/email, each without user information or query and with
    // "token" and "state" of 43 base64url characters in the fragment.
    static std::optional<CustomerLoginLink> parse(const QString& uri, const std::optional<QString>& webHost);

    const QString& token() const { return token_; }
    const QString& state() const { return state_; }
    bool operator==(const CustomerLoginLink&) const = default;

private:
    CustomerLoginLink(QString token, QString state) : token_(std::move(token)), state_(std::move(state)) {}

    QString token_;
    QString state_;
};

} // namespace varnel::customer_app
