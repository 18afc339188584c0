#pragma once
// The operating system's checks of macOS distribution artifacts: an installer package's signature,
// assessment, ticket and package identifiers; a disk image's optional primary-signature assessment,
// read-only mount, the copy of the app out of it, and the detach that always follows.

#include "desktop_updater/macos/macos_update.h"

#include <QSet>

namespace varnel::desktop_updater {

struct MountedDmg {
    QString mountPoint;
};

class MacOSDistributionVerifier {
public:
    // A new folder "desktop_updater_pkg_expand_…" in the system temporary folder.
    static QString defaultCreateTempDirectory();

    explicit MacOSDistributionVerifier(ProcessRunner runner = &defaultProcessRunner,
                                       std::function<QString()> createTempDirectory = &defaultCreateTempDirectory);

    QCoro::Task<void> verifyPkgInstaller(QStringList expectedPackageIds, QString package) const;
    // Mounts (after the assessment when asked), runs the action, and always detaches; a failed
    // detach is the error that leaves.
    QCoro::Task<void> withMountedVerifiedDmg(QString image, std::function<QCoro::Task<void>(MountedDmg)> action,
                                             bool verifyPrimarySignature) const;
    QCoro::Task<MountedDmg> mountVerifiedDmg(QString image, bool verifyPrimarySignature) const;
    QCoro::Task<void> verifyDmgPrimarySignature(QString image) const;
    QCoro::Task<MountedDmg> mountDmgReadOnly(QString image) const;
    QCoro::Task<void> detachDmg(MountedDmg mounted) const;
    QCoro::Task<QString> copyAppFromMountedDmg(QString appBundleName, QString stagingDirectory, MountedDmg mounted) const;

    // The mount point in hdiutil's output; StateError when there is none.
    static QString parseMountPoint(const QString& output);
    static QSet<QString> collectPackageIds(const QString& expanded);
    static QStringList collectTagAttributeValues(const QString& text, const QString& tag, const QString& attribute);

private:
    // The result when the status is 0; else a process error whose message is stdout + stderr.
    QCoro::Task<ProcessRunResult> runChecked(QString executable, QStringList arguments) const;

    ProcessRunner runner_;
    std::function<QString()> createTempDirectory_;
};

} // namespace varnel::desktop_updater
