#pragma once
// How a release is installed: the strategy and the records of the three installer kinds the format
// carries. Every descriptor is validated against all of them, whatever its platform.

#include "base/json.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace varnel::desktop_updater {

struct ReleaseMacOSPkgInstall {
    // As written, "installerApp" when absent; written back unchanged.
    QString launchMode = QStringLiteral("installerApp");
    QStringList expectedPackageIds;
    bool relaunchAfterInstall = false;

    // "privilegedInstallerTool" for "installerApp" and itself; any other text unchanged.
    QString normalizedLaunchMode() const;
    static ReleaseMacOSPkgInstall fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const ReleaseMacOSPkgInstall&) const = default;
};

struct ReleaseMacOSDmgInstall {
    QString appBundleName;
    bool verifyPrimarySignature = true;

    static ReleaseMacOSDmgInstall fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const ReleaseMacOSDmgInstall&) const = default;
};

struct ReleaseAuthenticodePolicy {
    bool required = false;
    QStringList sha256Thumbprints;

    static ReleaseAuthenticodePolicy fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const ReleaseAuthenticodePolicy&) const = default;
};

struct ReleaseInnoInstall {
    QStringList silentArgs;
    bool inheritInstallDirectory = true;
    QString installedExecutableRelativePath;
    QString installedExecutableSha256;
    QString logFileName = QStringLiteral("desktop_updater_inno_install.log");
    bool relaunchAfterInstall = true;
    QString requiresElevation;
    ReleaseAuthenticodePolicy authenticode;

    static ReleaseInnoInstall fromJson(const Json& json);
    Json toJson() const;
    // The Windows setup rules, in order; throws the first refusal.
    void validate() const;
    bool operator==(const ReleaseInnoInstall&) const = default;
};

struct ReleaseInstall {
    QString strategy;
    std::optional<ReleaseInnoInstall> inno;
    std::optional<ReleaseMacOSDmgInstall> macosDmg;
    std::optional<ReleaseMacOSPkgInstall> macosPkg;

    static ReleaseInstall fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const ReleaseInstall&) const = default;
};

} // namespace varnel::desktop_updater
