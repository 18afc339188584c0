#pragma once
// The release public keys configured in the app: key id to base64 text of a 32-byte Ed25519 public
// key. Verification constants, not secrets.

#include <QList>
#include <QString>
#include <utility>

namespace varnel::desktop_updater {

// In the configured order; ids and keys free of surrounding white space once normalised.
using ReleasePublicKeys = QList<std::pair<QString, QString>>;

// Trims ids, refuses blank and repeated ids, keys that are not strict base64 or not 32 bytes;
// throws FormatError with the configuration's fixed messages.
ReleasePublicKeys normalizeReleasePublicKeys(const ReleasePublicKeys& keys);

} // namespace varnel::desktop_updater
