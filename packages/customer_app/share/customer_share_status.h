#pragma once
// What the share page reads off the current app at a moment: the link that may be copied or shown
// as a QR code, and the status text with the days it stays open.

#include "base/iso_time.h"
#include "customer_app/model/customer_project.h"

#include <QString>
#include <optional>

namespace varnel::customer_app {

// "닫힘" without a link, "만료됨" without an expiry or from it on, else "열림 · <d>일" with the days
// left rounded up from whole seconds.
QString customerShareStatus(const CustomerProject& project, Timestamp now);

// The link's full text while it may be shared and its expiry lies ahead; otherwise none.
std::optional<QString> customerShareActiveUrl(const CustomerProject& project, bool canShare, Timestamp now);

} // namespace varnel::customer_app
