/*
 * Checks the configured keys one by one and returns them in order with trimmed ids, or throws at
 * the first that breaks a rule, so a caller never gets a partial list.
 */
#include "desktop_updater/signing/release_public_keys.h"

#include "base/failures.h"

#include <QRegularExpression>
#include <QSet>

namespace varnel::desktop_updater {

ReleasePublicKeys normalizeReleasePublicKeys(const ReleasePublicKeys& keys)
{
    // Padding may stand only in the last group of four: "QUI=" matches, "QUI" does not. Empty text
    // matches too and is refused by the length check.
    static const QRegularExpression strictBase64(
        QStringLiteral("^(?:[A-Za-z0-9+/]{4})*(?:[A-Za-z0-9+/]{2}==|[A-Za-z0-9+/]{3}=)?$"));
    if (keys.isEmpty())
        throw varnel::FormatError(QStringLiteral("Release public keys must contain at least one key."));
    ReleasePublicKeys out;
    QSet<QString> ids;
    for (const auto& [rawId, key] : keys) {
        const QString id = rawId.trimmed();
        if (id.isEmpty())
            throw varnel::FormatError(QStringLiteral("Release public key ids must not be blank."));
        // Compared after trimming, so "a" and " a " count as the same id.
        if (ids.contains(id))
            throw varnel::FormatError(QStringLiteral("Duplicate release public key id: %1.").arg(id));
        ids.insert(id);
        if (key != key.trimmed() || !strictBase64.match(key).hasMatch())
            throw varnel::FormatError(QStringLiteral("Release public key %1 must be strict base64.").arg(id));
        // fromBase64 skips foreign characters by default, so the pattern has to run first.
        if (QByteArray::fromBase64(key.toLatin1()).size() != 32)
            throw varnel::FormatError(QStringLiteral("Release public key %1 must decode to 32 bytes.").arg(id));
        out.append({id, key});
    }
    return out;
}

} // namespace varnel::desktop_updater
