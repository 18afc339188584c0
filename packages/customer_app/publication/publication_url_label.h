#pragma once
// How a public address is shown: an https address without its "https://", any other as it is. The
// clipboard and QR codes always get the full address.

#include <QString>
#include <QUrl>

namespace varnel::customer_app {

QString publicationUrlLabel(const QUrl& address);

} // namespace varnel::customer_app
