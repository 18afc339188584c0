#pragma once
// The artifacts a release descriptor names: the one full artifact the client downloads, and delta
// artifacts that are carried, validated and written back.

#include "base/json.h"

#include <QString>
#include <QUrl>

namespace varnel::desktop_updater {

struct ReleaseArtifact {
    QString kind;
    QUrl url;
    QString sha256;
    // -1 when absent.
    qint64 length = -1;

    static ReleaseArtifact fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const ReleaseArtifact&) const = default;
};

struct ReleaseDeltaArtifact {
    QString fromVersion;
    QString kind;
    QUrl url;
    QString sha256;
    qint64 length = -1;

    static ReleaseDeltaArtifact fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const ReleaseDeltaArtifact&) const = default;
};

} // namespace varnel::desktop_updater
