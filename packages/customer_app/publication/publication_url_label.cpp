/*
 * Shortens an address for display only.
 */
#include "customer_app/publication/publication_url_label.h"

namespace varnel::customer_app {

QString publicationUrlLabel(const QUrl& address)
{
    const QString text = address.toString();
    // Eight is the length of the https scheme with its colon and two slashes.
    return address.scheme() == u"https" ? text.mid(8) : text;
}

} // namespace varnel::customer_app
