#pragma once
// What a customer preview may load: the service hands out preview addresses that go straight into a
// web view that runs scripts, so only https pages and pages on the service's own web origin load.
// Files, custom schemes, scripts as addresses and plain http elsewhere get the placeholder.

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class QQmlEngine;
class QQuickItem;

namespace varnel::customer_app {

using CustomerPreviewBuilder = std::function<QQuickItem*(const QString& address, int reloadToken)>;

bool customerPreviewAllowed(const QString& address, const std::optional<QUrl>& webOrigin);

// `builder` for the addresses that may load; any other gets "미리보기를 준비하고 있어요" in its place,
// made in the engine `engine` gives at the time. An empty builder stays empty.
CustomerPreviewBuilder guardCustomerPreviews(CustomerPreviewBuilder builder, std::optional<QUrl> webOrigin,
                                             std::function<QQmlEngine*()> engine);

} // namespace varnel::customer_app
