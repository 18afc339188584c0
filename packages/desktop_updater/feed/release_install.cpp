/*
 * Reads, writes and partly checks the install block of a descriptor, with one nested type per
 * installer. The fromJson functions check types and fill in defaults, but do not judge values. The
 * rules for the Inno block are in ReleaseInnoInstall::validate, which the descriptor's validation
 * calls once the strategy is innoInstaller; the macOS rules are in the descriptor itself. toJson
 * writes defaults out, so the written form can hold members the file left out.
 */
#include "desktop_updater/feed/release_install.h"

#include "desktop_updater/feed/update_errors.h"

#include "base/failures.h"
#include "desktop_updater/feed/feed_json.h"

#include <QRegularExpression>
#include <QSet>

namespace varnel::desktop_updater {

namespace {

bool containsAnyOf(const QString& text, QStringView characters)
{
    for (QChar c : characters) {
        if (text.contains(c))
            return true;
    }
    return false;
}

// Judges a copy in which backslashes are slashes, so both separators meet the same rules; the
// descriptor keeps the text as written. "bin\App.exe" passes, "..\App.exe" fails on its first
// segment, and "C:App.exe" fails on the drive letter.
bool isSafeExecutablePath(const QString& raw)
{
    QString path = raw;
    path.replace(u'\\', u'/');
    if (path.trimmed().isEmpty() || path.startsWith(u'/'))
        return false;
    if (path.size() >= 2 && path[0].unicode() < 128 && path[0].isLetter() && path[1] == u':')
        return false;
    for (const QString& segment : path.split(u'/')) {
        // An empty segment comes from a doubled slash, as in "bin//App.exe". Windows drops
        // trailing dots and spaces from names, so a segment ending in one could name a different
        // file from the one written.
        if (segment.isEmpty() || segment == u"." || segment == u".." || segment.endsWith(u'.') || segment.endsWith(u' '))
            return false;
        if (containsAnyOf(segment, u":*?\"<>|"))
            return false;
    }
    return path.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive);
}

// Both separators are barred, so the name cannot point into another folder: "install.log" passes,
// "logs/install.log" does not. No particular extension is required.
bool isSimpleFileName(const QString& name)
{
    if (name.trimmed().isEmpty() || name == u"." || name == u"..")
        return false;
    if (containsAnyOf(name, u"\\/:*?\"<>|"))
        return false;
    return !name.endsWith(u'.') && !name.endsWith(u' ');
}

} // namespace

// Maps both accepted spellings to one value for comparison. Any other text comes back unchanged,
// so that validateInstall can refuse it, and launchMode itself keeps its spelling for toJson.
QString ReleaseMacOSPkgInstall::normalizedLaunchMode() const
{
    if (launchMode == u"installerApp" || launchMode == u"privilegedInstallerTool")
        return QStringLiteral("privilegedInstallerTool");
    return launchMode;
}

ReleaseMacOSPkgInstall ReleaseMacOSPkgInstall::fromJson(const Json& json)
{
    ReleaseMacOSPkgInstall out;
    out.launchMode = feed::optionalString(json, "launchMode").value_or(QStringLiteral("installerApp"));
    out.expectedPackageIds = feed::stringList(json, "expectedPackageIds", QStringLiteral("install.macosPkg.expectedPackageIds"));
    out.relaunchAfterInstall = feed::optionalBool(json, "relaunchAfterInstall").value_or(false);
    return out;
}

Json ReleaseMacOSPkgInstall::toJson() const
{
    return Json{{"launchMode", toStd(launchMode)},
                {"expectedPackageIds", feed::stringsJson(expectedPackageIds)},
                {"relaunchAfterInstall", relaunchAfterInstall}};
}

ReleaseMacOSDmgInstall ReleaseMacOSDmgInstall::fromJson(const Json& json)
{
    ReleaseMacOSDmgInstall out;
    out.appBundleName = feed::optionalString(json, "appBundleName").value_or(QString());
    // Absent means true, and toJson then states it explicitly.
    out.verifyPrimarySignature = feed::optionalBool(json, "verifyPrimarySignature").value_or(true);
    return out;
}

Json ReleaseMacOSDmgInstall::toJson() const
{
    return Json{{"appBundleName", toStd(appBundleName)}, {"verifyPrimarySignature", verifyPrimarySignature}};
}

ReleaseAuthenticodePolicy ReleaseAuthenticodePolicy::fromJson(const Json& json)
{
    ReleaseAuthenticodePolicy out;
    // Absent means false, which ReleaseInnoInstall::validate refuses, so a usable Inno block has
    // to say true.
    out.required = feed::optionalBool(json, "required").value_or(false);
    out.sha256Thumbprints =
        feed::stringList(json, "sha256Thumbprints", QStringLiteral("install.inno.authenticode.sha256Thumbprints"));
    return out;
}

Json ReleaseAuthenticodePolicy::toJson() const
{
    Json out{{"required", required}};
    // An empty list is left out, so absent and empty lists are written alike.
    if (!sha256Thumbprints.isEmpty())
        out["sha256Thumbprints"] = feed::stringsJson(sha256Thumbprints);
    return out;
}

// Not every default is acceptable: the inherited directory and log name pass validation, but an
// absent silentArgs, executable path, digest or requiresElevation is read as empty and refused.
ReleaseInnoInstall ReleaseInnoInstall::fromJson(const Json& json)
{
    ReleaseInnoInstall out;
    out.silentArgs = feed::stringList(json, "silentArgs", QStringLiteral("install.inno.silentArgs"));
    out.inheritInstallDirectory = feed::optionalBool(json, "inheritInstallDirectory").value_or(true);
    out.installedExecutableRelativePath = feed::optionalString(json, "installedExecutableRelativePath").value_or(QString());
    out.installedExecutableSha256 = feed::optionalString(json, "installedExecutableSha256").value_or(QString());
    out.logFileName = feed::optionalString(json, "logFileName").value_or(QStringLiteral("desktop_updater_inno_install.log"));
    out.relaunchAfterInstall = feed::optionalBool(json, "relaunchAfterInstall").value_or(true);
    out.requiresElevation = feed::optionalString(json, "requiresElevation").value_or(QString());
    if (const Json* authenticode = feed::optionalObject(json, "authenticode"))
        out.authenticode = ReleaseAuthenticodePolicy::fromJson(*authenticode);
    return out;
}

Json ReleaseInnoInstall::toJson() const
{
    return Json{{"silentArgs", feed::stringsJson(silentArgs)},
                {"inheritInstallDirectory", inheritInstallDirectory},
                {"installedExecutableRelativePath", toStd(installedExecutableRelativePath)},
                {"installedExecutableSha256", toStd(installedExecutableSha256)},
                {"logFileName", toStd(logFileName)},
                {"relaunchAfterInstall", relaunchAfterInstall},
                {"requiresElevation", toStd(requiresElevation)},
                {"authenticode", authenticode.toJson()}};
}

void ReleaseInnoInstall::validate() const
{
    // Arguments must match these texts exactly, including case, so "/silent" is refused, as is any
    // switch that carries a value, such as "/DIR=x".
    static const QSet<QString> safeArguments{
        QStringLiteral("/CLOSEAPPLICATIONS"), QStringLiteral("/FORCECLOSEAPPLICATIONS"), QStringLiteral("/NOCANCEL"),
        QStringLiteral("/NORESTART"),         QStringLiteral("/SILENT"),                 QStringLiteral("/SP-"),
        QStringLiteral("/SUPPRESSMSGBOXES"),  QStringLiteral("/VERYSILENT")};
    QSet<QString> seen;
    for (const QString& argument : silentArgs) {
        if (!safeArguments.contains(argument) || seen.contains(argument))
            throwFormatError("release.json install.inno.silentArgs must contain only unique, fixed safe arguments.");
        seen.insert(argument);
    }
    // Comparing the two flags refuses both "neither" and "both": "/SILENT" with "/NORESTART" gives
    // false == true and passes, "/NORESTART" alone gives false == false and is refused.
    if (seen.contains(QStringLiteral("/VERYSILENT")) == seen.contains(QStringLiteral("/SILENT"))
        || !seen.contains(QStringLiteral("/NORESTART")))
        throwFormatError("release.json install.inno.silentArgs must include exactly one silent mode and /NORESTART.");
    if (!inheritInstallDirectory)
        throwFormatError("release.json install.inno requires inherited install directory.");
    if (!isSafeExecutablePath(installedExecutableRelativePath))
        throwFormatError("release.json install.inno.installedExecutableRelativePath must be a safe relative Windows executable path.");
    if (!feed::isLowerHex64(installedExecutableSha256))
        throwFormatError("release.json install.inno.installedExecutableSha256 must be 64 lowercase hex characters.");
    if (!isSimpleFileName(logFileName))
        throwFormatError("release.json install.inno.logFileName must be a simple file name.");
    if (requiresElevation != u"always")
        throwFormatError("release.json install.inno requires protected elevation with requiresElevation=always.");
    // Together with the last test in this function, this means at least one thumbprint is always
    // needed.
    if (authenticode.required && authenticode.sha256Thumbprints.isEmpty())
        throwFormatError("release.json install.inno.authenticode.sha256Thumbprints is required when Authenticode is required.");
    static const QRegularExpression thumbprint(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    QSet<QString> thumbprints;
    for (const QString& print : authenticode.sha256Thumbprints) {
        if (!thumbprint.match(print).hasMatch())
            throwFormatError("release.json Authenticode SHA-256 thumbprints must be 64 hex characters.");
        // Compared in lower case, because the pattern admits both cases: the same thumbprint in
        // capitals and in small letters is a duplicate. The stored texts keep their case.
        if (thumbprints.contains(print.toLower()))
            throwFormatError("release.json Authenticode SHA-256 thumbprints must be unique.");
        thumbprints.insert(print.toLower());
    }
    // Tested last, so a block with required false and a malformed thumbprint is refused for the
    // thumbprint.
    if (!authenticode.required)
        throwFormatError("release.json install.inno requires Authenticode verification.");
}

ReleaseInstall ReleaseInstall::fromJson(const Json& json)
{
    ReleaseInstall out;
    // Trimmed here because validateInstall compares the strategy exactly.
    out.strategy = feed::optionalString(json, "strategy").value_or(QString()).trimmed();
    // Each block present is read whatever the strategy, so a wrongly typed member refuses the
    // descriptor even in a block the strategy does not use.
    if (const Json* inno = feed::optionalObject(json, "inno"))
        out.inno = ReleaseInnoInstall::fromJson(*inno);
    if (const Json* dmg = feed::optionalObject(json, "macosDmg"))
        out.macosDmg = ReleaseMacOSDmgInstall::fromJson(*dmg);
    if (const Json* pkg = feed::optionalObject(json, "macosPkg"))
        out.macosPkg = ReleaseMacOSPkgInstall::fromJson(*pkg);
    return out;
}

Json ReleaseInstall::toJson() const
{
    // Blocks that were absent stay absent, unlike the defaults inside a block that is present.
    Json out{{"strategy", toStd(strategy)}};
    if (inno)
        out["inno"] = inno->toJson();
    if (macosDmg)
        out["macosDmg"] = macosDmg->toJson();
    if (macosPkg)
        out["macosPkg"] = macosPkg->toJson();
    return out;
}

} // namespace varnel::desktop_updater
