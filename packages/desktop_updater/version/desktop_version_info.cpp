/*
 * Builds a version record from raw texts and orders two such records. The name is trimmed and
 * parsed first, because its build metadata can supply the build number when the separate text
 * gives none. Comparison falls back to semantic precedence unless both records have a build
 * number.
 */
#include "desktop_updater/version/desktop_version_info.h"

#include "base/failures.h"

namespace varnel::desktop_updater {

namespace {

// A decimal integer, with an optional sign, that fits; nothing otherwise.
std::optional<qint64> integerOf(const QString& text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

DesktopVersionInfo DesktopVersionInfo::fromParts(std::optional<QString> versionName, std::optional<QString> buildNumber)
{
    DesktopVersionInfo out;
    if (versionName)
        out.versionName = versionName->trimmed();
    std::optional<SemanticVersion> parsed;
    if (out.versionName && !out.versionName->isEmpty()) {
        parsed = SemanticVersion::parse(*out.versionName);
        if (!parsed)
            throw varnel::FormatError(QStringLiteral("Could not parse \"%1\".").arg(*out.versionName));
    }
    const QString buildText = buildNumber ? buildNumber->trimmed() : QString();
    // Text that is not an integer leaves the field empty instead of throwing, so the fallback
    // below still runs.
    if (!buildText.isEmpty())
        out.buildNumber = integerOf(buildText);
    // Only the first identifier counts: 1.2.3+45.abc gives 45, 1.2.3+abc.45 gives nothing.
    if (!out.buildNumber && parsed && !parsed->build.isEmpty())
        out.buildNumber = integerOf(parsed->build.first());
    if (parsed) {
        out.normalizedVersionName = parsed->withoutBuild();
        // Parsing the shortened name again drops the build list, so 1.2.3+45 is stored as plain
        // 1.2.3.
        out.semanticVersion = SemanticVersion::parse(*out.normalizedVersionName);
    }
    return out;
}

int compareDesktopVersions(const DesktopVersionInfo& a, const DesktopVersionInfo& b)
{
    if (a.buildNumber && b.buildNumber)
        return *a.buildNumber < *b.buildNumber ? -1 : (*a.buildNumber > *b.buildNumber ? 1 : 0);
    // Zero therefore means either equal or not comparable.
    if (!a.semanticVersion || !b.semanticVersion)
        return 0;
    return comparePrecedence(*a.semanticVersion, *b.semanticVersion);
}

} // namespace varnel::desktop_updater
