#pragma once
// A version the update engine reasons about: a version name in semantic-version form and an optional
// build number. When both sides of a comparison carry a build number, the build numbers alone decide.

#include "desktop_updater/version/semantic_version.h"

#include <optional>

namespace varnel::desktop_updater {

struct DesktopVersionInfo {
    std::optional<QString> versionName;
    std::optional<QString> normalizedVersionName;
    std::optional<SemanticVersion> semanticVersion;
    std::optional<qint64> buildNumber;

    // Throws FormatError "Could not parse \"<input>\"." when a non-empty name is not a semantic version.
    static DesktopVersionInfo fromParts(std::optional<QString> versionName = std::nullopt,
                                        std::optional<QString> buildNumber = std::nullopt);
    bool operator==(const DesktopVersionInfo&) const = default;
};

// -1, 0 or 1.
int compareDesktopVersions(const DesktopVersionInfo& a, const DesktopVersionInfo& b);

} // namespace varnel::desktop_updater
