#pragma once
// The states the customer controller moves through and shows.

#include "base/enum_text.h"

namespace varnel::customer_app {

// `checking` first: a stored session is being restored when the controller starts.
VARNEL_ENUM(CustomerLoginState, checking, idle, browser, emailSent, signedIn)

VARNEL_ENUM(CustomerConnectionStatus, online, reconnected, offline, requiresAuthentication)

// The pages of the customer workspace.
VARNEL_ENUM(CustomerPage, home, apps, editor, share, billing, settings, feedback, knowledge, fullstack)

// The page's bare name, as views and stored values write it: "home", "apps" …
inline QString customerPageName(CustomerPage page) { return toString(page).section(QLatin1Char('.'), 1); }

} // namespace varnel::customer_app
