/*
 * Turns the artifact objects of a descriptor into structs and back. Reading checks member types
 * and URL syntax only: a missing text becomes empty and a missing length becomes -1. Refusing such
 * values is left to ReleaseDescriptor::validate, which runs once the whole descriptor has been
 * read.
 */
#include "desktop_updater/feed/release_artifact.h"

#include "desktop_updater/feed/feed_json.h"

namespace varnel::desktop_updater {

ReleaseArtifact ReleaseArtifact::fromJson(const Json& json)
{
    ReleaseArtifact out;
    out.kind = feed::optionalString(json, "kind").value_or(QString());
    out.url = feed::parseUrl(feed::optionalString(json, "url").value_or(QString()));
    out.sha256 = feed::optionalString(json, "sha256").value_or(QString());
    // -1 keeps a missing length apart from a real 0: validateArtifact refuses values below 0, so a
    // written 0 passes and an absent member does not.
    out.length = feed::optionalInt(json, "length").value_or(-1);
    return out;
}

Json ReleaseArtifact::toJson() const
{
    return Json{{"kind", toStd(kind)}, {"url", toStd(feed::urlText(url))}, {"sha256", toStd(sha256)}, {"length", length}};
}

ReleaseDeltaArtifact ReleaseDeltaArtifact::fromJson(const Json& json)
{
    ReleaseDeltaArtifact out;
    out.fromVersion = feed::optionalString(json, "fromVersion").value_or(QString());
    out.kind = feed::optionalString(json, "kind").value_or(QString());
    out.url = feed::parseUrl(feed::optionalString(json, "url").value_or(QString()));
    out.sha256 = feed::optionalString(json, "sha256").value_or(QString());
    out.length = feed::optionalInt(json, "length").value_or(-1);
    return out;
}

Json ReleaseDeltaArtifact::toJson() const
{
    return Json{{"fromVersion", toStd(fromVersion)}, {"kind", toStd(kind)}, {"url", toStd(feed::urlText(url))},
                {"sha256", toStd(sha256)}, {"length", length}};
}

} // namespace varnel::desktop_updater
