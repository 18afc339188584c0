/*
 * Reads a signature object leniently, a field that yields nothing becoming an empty string, and
 * writes back all three keys, so an object read without one gains it as "" when written.
 */
#include "desktop_updater/feed/release_signature.h"

#include "desktop_updater/feed/feed_json.h"

namespace varnel::desktop_updater {

ReleaseSignature ReleaseSignature::fromJson(const Json& json)
{
    ReleaseSignature out;
    out.algorithm = feed::optionalString(json, "algorithm").value_or(QString());
    out.publicKeyId = feed::optionalString(json, "publicKeyId").value_or(QString());
    out.value = feed::optionalString(json, "value").value_or(QString());
    return out;
}

Json ReleaseSignature::toJson() const
{
    return Json{{"algorithm", toStd(algorithm)}, {"publicKeyId", toStd(publicKeyId)}, {"value", toStd(value)}};
}

} // namespace varnel::desktop_updater
