#pragma once
// The signature object of the feed's two documents: three strings, none trimmed.

#include "base/json.h"

#include <QString>

namespace varnel::desktop_updater {

struct ReleaseSignature {
    QString algorithm;
    QString publicKeyId;
    QString value;

    static ReleaseSignature fromJson(const Json& json);
    Json toJson() const;
    // The same signature with its value blanked: what the signer signed.
    ReleaseSignature copyWith() const { return {algorithm, publicKeyId, QString()}; }
    bool operator==(const ReleaseSignature&) const = default;
};

} // namespace varnel::desktop_updater
