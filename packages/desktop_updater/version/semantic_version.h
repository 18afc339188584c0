#pragma once
// A semantic version in the published 2.0.0 syntax and its precedence. Leading zeros of the three
// numbers are read as numbers; nothing may stand before or after the version.

#include <QString>
#include <QStringList>
#include <optional>

namespace varnel::desktop_updater {

struct SemanticVersion {
    quint64 major = 0;
    quint64 minor = 0;
    quint64 patch = 0;
    QStringList preRelease;
    QStringList build;

    // Nothing when the text is not a semantic version.
    static std::optional<SemanticVersion> parse(const QString& text);
    // major.minor.patch and, when there are any, a hyphen and the pre-release identifiers.
    QString withoutBuild() const;
    bool operator==(const SemanticVersion&) const = default;
};

// Precedence: -1, 0 or 1; build metadata takes no part.
int comparePrecedence(const SemanticVersion& a, const SemanticVersion& b);

} // namespace varnel::desktop_updater
