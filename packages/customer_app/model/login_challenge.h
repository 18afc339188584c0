#pragma once
// How a sign-in begins, and what the controller gets back to show and to follow it.

#include "base/enum_text.h"

#include <QString>
#include <QUrl>
#include <chrono>
#include <optional>

namespace varnel::customer_app {

// The value's name is what the service receives as the provider.
VARNEL_ENUM(LoginProvider, email, github, google)

struct LoginChallenge {
    // The login's client state, 43 characters.
    QString state;
    // The provider's sign-in page; none for e-mail.
    std::optional<QUrl> url;
    // The address of an e-mail login; none for GitHub and Google.
    std::optional<QString> email;
    // Until a new e-mail link may be asked for; never negative.
    std::chrono::milliseconds resendAfter{0};

    bool operator==(const LoginChallenge&) const = default;
};

} // namespace varnel::customer_app
