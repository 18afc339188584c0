#pragma once
// The one self-contained page the loopback callback answers the browser with: how the sign-in went,
// a link back into the app and, after a success, following it by itself. It loads nothing, and its
// policy admits only its own inline style and script, by hashes of the very texts it embeds.

#include <QString>
#include <QUrl>

#include "base/enum_text.h"

namespace varnel::customer_app {

VARNEL_ENUM(CustomerLoginCallbackOutcome, succeeded, failed, pending, expired)

class CustomerLoginCallbackPage {
public:
    CustomerLoginCallbackPage(CustomerLoginCallbackOutcome outcome, QString returnUri) : outcome_(outcome), returnUri_(std::move(returnUri)) {}

    CustomerLoginCallbackOutcome outcome() const { return outcome_; }
    const QString& returnUri() const { return returnUri_; }
    QString html() const;
    QString contentSecurityPolicy() const;
    // A CSP hash source: "sha256-" and the padded base64 of the SHA-256 of the UTF-8 bytes.
    static QString hash(const QString& text);

private:
    CustomerLoginCallbackOutcome outcome_;
    QString returnUri_;
};

} // namespace varnel::customer_app
