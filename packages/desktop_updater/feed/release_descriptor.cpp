/*
 * Reads a release descriptor from JSON, checks it, writes it back and compares it with the index
 * item that led to it. fromJson fills the struct member by member and ends with validate, which
 * checks the identity fields and then calls validateArtifact, validateDelta and validateInstall;
 * the first broken rule throws. A struct filled by hand stays unchecked until validate is called.
 * verifyArtifactUrl and verifyDescriptorMatchesIndexItem are separate steps that fromJson does not
 * run, so a caller has to invoke them itself.
 */
#include "desktop_updater/feed/release_descriptor.h"

#include "base/failures.h"
#include "desktop_updater/feed/feed_json.h"
#include "desktop_updater/feed/release_index.h"
#include "desktop_updater/feed/update_errors.h"
#include "desktop_updater/signing/canonical_json.h"

#include <QRegularExpression>

namespace varnel::desktop_updater {

namespace {

// A scheme is enough here, and a fragment is refused: a bare "app.zip" fails for lack of a scheme.
// The host is not looked at; verifyArtifactUrl does that for web URLs.
bool isAbsolute(const QUrl& url)
{
    return !url.scheme().isEmpty() && !url.hasFragment();
}

void validateArtifact(const ReleaseArtifact& artifact)
{
    static const QStringList kinds{QStringLiteral("zip"), QStringLiteral("dmg"), QStringLiteral("pkgInstaller"),
                                   QStringLiteral("innoInstaller")};
    if (!kinds.contains(artifact.kind))
        throwFormatError(QStringLiteral("Unsupported release artifact kind: ") + artifact.kind);
    if (!isAbsolute(artifact.url))
        throwFormatError(QStringLiteral("release.json artifact.url must be absolute."));
    if (!feed::isLowerHex64(artifact.sha256))
        throwFormatError(QStringLiteral("release.json artifact.sha256 must be 64 lowercase hex characters."));
    if (artifact.length < 0)
        throwFormatError(QStringLiteral("release.json artifact.length is required."));
}

// The same digest, URL and length rules as for the full artifact, but the only kind is bsdiff and
// the version the delta starts from must be named.
void validateDelta(const ReleaseDeltaArtifact& delta)
{
    if (delta.fromVersion.trimmed().isEmpty())
        throwFormatError(QStringLiteral("release.json deltaArtifacts.fromVersion is required."));
    if (delta.kind != u"bsdiff")
        throwFormatError(QStringLiteral("Unsupported release delta artifact kind: ") + delta.kind);
    if (!isAbsolute(delta.url))
        throwFormatError(QStringLiteral("release.json deltaArtifacts.url must be absolute."));
    if (!feed::isLowerHex64(delta.sha256))
        throwFormatError(QStringLiteral("release.json deltaArtifacts.sha256 must be 64 lowercase hex characters."));
    if (delta.length < 0)
        throwFormatError(QStringLiteral("release.json deltaArtifacts.length is required."));
}

// Ties artifact kind, strategy and platform together in both directions, so neither an installer
// kind with a foreign strategy nor an installer strategy with a foreign kind gets through. A zip
// for linux passes with any non-empty strategy except pkgInstaller and innoInstaller. The optional
// blocks are dereferenced only after their presence has been checked.
void validateInstall(const ReleaseInstall& install, const QString& kind, const QString& platform)
{
    const QString& strategy = install.strategy;
    if (strategy.trimmed().isEmpty())
        throwFormatError(QStringLiteral("release.json install.strategy is required."));
    if (kind == u"innoInstaller" && strategy != u"innoInstaller")
        throwFormatError(QStringLiteral("release.json innoInstaller artifacts require install.strategy innoInstaller."));
    if (kind == u"dmg") {
        if (platform != u"macos" || strategy != u"wholeBundleReplace")
            throwFormatError(QStringLiteral("release.json dmg artifacts are only supported for macos wholeBundleReplace."));
        if (!install.macosDmg)
            throwFormatError(QStringLiteral("release.json install.macosDmg is required for dmg artifacts."));
        const QString& name = install.macosDmg->appBundleName;
        // The suffix test is case-sensitive, and the slash test keeps the name to one path
        // component: "Demo.app" passes, "sub/Demo.app" does not.
        if (!name.endsWith(QStringLiteral(".app")) || name.contains(u'/'))
            throwFormatError(QStringLiteral("release.json install.macosDmg.appBundleName must be a simple .app name."));
    }
    if (kind == u"pkgInstaller") {
        if (platform != u"macos" || strategy != u"pkgInstaller")
            throwFormatError(QStringLiteral("release.json pkgInstaller artifacts require install.strategy pkgInstaller on macos."));
        if (!install.macosPkg)
            throwFormatError(QStringLiteral("release.json install.macosPkg is required for pkgInstaller."));
        // The normalized mode is compared, so "installerApp" passes as well as
        // "privilegedInstallerTool". An absent launchMode is read as installerApp and therefore
        // passes too.
        if (install.macosPkg->normalizedLaunchMode() != u"privilegedInstallerTool")
            throwFormatError(QStringLiteral("release.json install.macosPkg.launchMode must be privilegedInstallerTool."));
        if (install.macosPkg->expectedPackageIds.isEmpty())
            throwFormatError(QStringLiteral("release.json install.macosPkg.expectedPackageIds must not be empty."));
    } else if (strategy == u"pkgInstaller") {
        // The reverse direction of the rule above: a zip with strategy pkgInstaller ends here.
        throwFormatError(QStringLiteral("release.json pkgInstaller strategy is only supported for pkgInstaller artifacts."));
    }
    // An innoInstaller kind with another strategy was already refused above; this branch refuses
    // the strategy with another kind or platform, then applies the installer's own rules.
    if (strategy == u"innoInstaller") {
        if (platform != u"windows" || kind != u"innoInstaller")
            throwFormatError(QStringLiteral("release.json innoInstaller is only supported for windows installer artifacts."));
        if (!install.inno)
            throwFormatError(QStringLiteral("release.json install.inno is required for innoInstaller."));
        install.inno->validate();
    }
}

// Used for mismatch messages, where an absent number has to read differently from 0.
QString numberOrNull(const std::optional<qint64>& number)
{
    return number ? QString::number(*number) : QStringLiteral("null");
}

} // namespace

// Members are only read and defaulted here; a default such as schema version 0 or an empty
// packageId is refused later by validate. Version, platform and channel are trimmed on reading,
// which is why validate can test them with isEmpty alone, while appName is kept as written and
// trimmed only for the test.
ReleaseDescriptor ReleaseDescriptor::fromJson(const Json& json)
{
    ReleaseDescriptor out;
    out.schemaVersion = feed::optionalInt(json, "schemaVersion").value_or(0);
    out.packageId = feed::optionalString(json, "packageId").value_or(QString()).trimmed();
    out.appName = feed::optionalString(json, "appName").value_or(QString());
    out.version = feed::optionalString(json, "version").value_or(QString()).trimmed();
    out.buildNumber = feed::optionalInt(json, "buildNumber");
    out.platform = feed::optionalString(json, "platform").value_or(QString()).trimmed();
    out.channel = feed::optionalString(json, "channel").value_or(QStringLiteral("stable")).trimmed();
    // A missing artifact is read from an empty object, so it gets an empty kind and a length of
    // -1, and validateArtifact refuses it by its kind.
    if (const Json* artifact = feed::optionalObject(json, "artifact"))
        out.artifact = ReleaseArtifact::fromJson(*artifact);
    else
        out.artifact = ReleaseArtifact::fromJson(Json::object());
    if (const Json* install = feed::optionalObject(json, "install"))
        out.install = ReleaseInstall::fromJson(*install);
    if (!feed::isAbsent(json, "minimumOS")) {
        const Json& minimumOS = json["minimumOS"];
        if (!minimumOS.is_object())
            throwFormatError(QStringLiteral("release.json minimumOS must be an object."));
        for (auto it = minimumOS.begin(); it != minimumOS.end(); ++it) {
            const QString key = varnel::fromStd(it.key()).trimmed();
            // The text form lets a bare number stand for a version: 11 becomes "11" and is later
            // written back as a string. A null value becomes empty and is refused below.
            const QString value = feed::textForm(it.value()).trimmed();
            if (key.isEmpty() || value.isEmpty())
                throwFormatError(QStringLiteral("release.json minimumOS entries must use non-empty strings."));
            out.minimumOS.append({key, value});
        }
    }
    if (!feed::isAbsent(json, "deltaArtifacts")) {
        const Json& deltas = json["deltaArtifacts"];
        if (!deltas.is_array())
            throwFormatError(QStringLiteral("release.json deltaArtifacts must be a list."));
        for (const Json& delta : deltas) {
            if (!delta.is_object())
                throwFormatError(QStringLiteral("release.json deltaArtifacts entries must be objects."));
            out.deltaArtifacts.append(ReleaseDeltaArtifact::fromJson(delta));
        }
    }
    if (const Json* signature = feed::optionalObject(json, "signature"))
        out.signature = ReleaseSignature::fromJson(*signature);
    out.minimumUpdaterVersion = feed::optionalString(json, "minimumUpdaterVersion").value_or(QString());
    // A missing time becomes the Unix epoch, so toJson has a definite value to write.
    out.generatedAt = feed::parseUtcTime(feed::optionalString(json, "generatedAt").value_or(QStringLiteral("1970-01-01T00:00:00Z")));
    // Runs last because some rules span several members, such as the build number that a
    // pkgInstaller artifact needs or the platform that a strategy needs.
    out.validate();
    return out;
}

void ReleaseDescriptor::validate() const
{
    // Exactly 3 is accepted; lower and higher versions are both refused.
    if (schemaVersion != 3)
        throwFormatError(QStringLiteral("Unsupported release descriptor schema version: %1").arg(schemaVersion));
    if (packageId.trimmed().isEmpty())
        throwFormatError(QStringLiteral("release.json packageId is required."));
    if (appName.trimmed().isEmpty())
        throwFormatError(QStringLiteral("release.json appName is required."));
    if (version.isEmpty())
        throwFormatError(QStringLiteral("release.json version is required."));
    if (platform.isEmpty())
        throwFormatError(QStringLiteral("release.json platform is required."));
    if (channel.isEmpty())
        throwFormatError(QStringLiteral("release.json channel is required."));
    if (buildNumber && *buildNumber < 0)
        throwFormatError(QStringLiteral("release.json buildNumber must be zero or greater when provided."));
    // Only presence counts here, so a build number of 0 satisfies the rule.
    if (artifact.kind == u"pkgInstaller" && !buildNumber)
        throwFormatError(QStringLiteral("release.json buildNumber is required for pkgInstaller artifacts."));
    // Checked before the install block, so validateInstall sees only one of the four known kinds.
    validateArtifact(artifact);
    for (const ReleaseDeltaArtifact& delta : deltaArtifacts)
        validateDelta(delta);
    validateInstall(install, artifact.kind, platform);
}

// The signing bytes are built from this output, so adding, dropping or reformatting a member here
// changes what a signature covers. An empty minimumUpdaterVersion is still written, whereas an
// unset build number and empty minimumOS or deltaArtifacts lists are left out.
Json ReleaseDescriptor::toJson() const
{
    Json out{{"schemaVersion", schemaVersion}, {"packageId", toStd(packageId)}, {"appName", toStd(appName)},
             {"version", toStd(version)}};
    if (buildNumber)
        out["buildNumber"] = *buildNumber;
    out["platform"] = toStd(platform);
    out["channel"] = toStd(channel);
    out["artifact"] = artifact.toJson();
    out["install"] = install.toJson();
    if (signature)
        out["signature"] = signature->toJson();
    out["minimumUpdaterVersion"] = toStd(minimumUpdaterVersion);
    if (!minimumOS.isEmpty()) {
        Json entries = Json::object();
        for (const auto& [platformName, minimum] : minimumOS)
            entries[toStd(platformName)] = toStd(minimum);
        out["minimumOS"] = entries;
    }
    if (!deltaArtifacts.isEmpty()) {
        Json deltas = Json::array();
        for (const ReleaseDeltaArtifact& delta : deltaArtifacts)
            deltas.push_back(delta.toJson());
        out["deltaArtifacts"] = deltas;
    }
    out["generatedAt"] = toStd(varnel::formatIsoUtc(generatedAt));
    return out;
}

std::optional<QString> ReleaseDescriptor::minimumOSForPlatform(const QString& platformName) const
{
    // Names are compared exactly, including case, and the first match wins.
    for (const auto& [name, minimum] : minimumOS) {
        if (name == platformName)
            return minimum;
    }
    return std::nullopt;
}

void verifyArtifactUrl(const QUrl& url)
{
    const QString scheme = url.scheme();
    // QUrl holds schemes in lower case, so exact comparison is enough. A relative URL has an empty
    // scheme and is refused here, before the host test.
    if (scheme != u"https" && scheme != u"http" && scheme != u"file")
        throw UnsupportedOperationError(QStringLiteral("Unsupported update URL scheme: ") + scheme);
    // File URLs are exempt because a local path normally has no host.
    if (scheme != u"file" && url.host().isEmpty())
        throw varnel::FormatError(QStringLiteral("Artifact URL must be exact and absolute: ") + feed::urlText(url));
}

void verifyDescriptorMatchesIndexItem(const ReleaseDescriptor& descriptor, const ReleaseIndexItem& item)
{
    // Every call throws, so only the first difference is reported. The index item supplies the
    // expected value, the descriptor the one received.
    auto mismatch = [](const char* field, const QString& expected, const QString& got) {
        throw varnel::FormatError(QStringLiteral("release.json %1 does not match app-archive.json: expected %2, got %3.")
                                      .arg(QString::fromLatin1(field), expected, got));
    };
    // Compared as text, not as parsed versions: "1.2" and "1.2.0" do not match.
    if (descriptor.version != item.version)
        mismatch("version", item.version, descriptor.version);
    // Two absent numbers match, but absent against 0 is a mismatch, reported as null and 0.
    if (descriptor.buildNumber != item.buildNumber)
        mismatch("buildNumber", numberOrNull(item.buildNumber), numberOrNull(descriptor.buildNumber));
    if (descriptor.platform != item.platform)
        mismatch("platform", item.platform, descriptor.platform);
    if (descriptor.channel != item.channel)
        mismatch("channel", item.channel, descriptor.channel);
}

Json ReleaseDescriptor::toCanonicalSignatureJson() const
{
    // The namespace is needed: the bare name would find this member, which takes no argument,
    // instead of the free function.
    return desktop_updater::toCanonicalSignatureJson(*this);
}

QByteArray ReleaseDescriptor::canonicalSignatureBytes() const
{
    return desktop_updater::canonicalSignatureBytes(*this);
}

} // namespace varnel::desktop_updater
