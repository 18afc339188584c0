/*
 * Draws bytes from the system's generator and encodes them as text; the uninitialised buffer is
 * filled completely before it is encoded.
 */
#include "customer_app/data/customer_random_key.h"

#include <QByteArray>
#include <QRandomGenerator>

namespace varnel::customer_app {

QString customerRandomKey(int bytes)
{
    QByteArray drawn(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(drawn.begin(), drawn.end());
    return QString::fromLatin1(drawn.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

} // namespace varnel::customer_app
