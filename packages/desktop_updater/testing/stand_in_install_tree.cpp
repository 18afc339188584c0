/*
 * Lays a small installed release on disk and registers the Linux updater channel against it, so
 * that an update can be tested with real files, a separate helper program and a live process. The
 * paths are fixed at construction and handed to each registration. runOldRelease() adds a process
 * whose id and quit callback go into the registration, and installed() then shows what the tree
 * holds.
 */
#include "desktop_updater/testing/stand_in_install_tree.h"

#include "desktop_updater/staging/staged_update_provenance.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace varnel::desktop_updater::testing {

// The helper is found relative to the running binary, so a QCoreApplication must exist before this
// is built. The fixed paths do not depend on the working directory.
StandInInstallTree::StandInInstallTree(const QString& folder, QString packageId, QByteArray manifest)
    : root(QDir(folder).filePath(QStringLiteral("install/varnel"))),
      packageId(std::move(packageId)),
      oldManifest(std::move(manifest)),
      helperPath(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../host/varnel-update-installer"))),
      transactions(QDir(folder).filePath(QStringLiteral("state")))
{
    writeExecutableFile(root.filePath(QStringLiteral("bin/varnel")), "#!/bin/sh\necho old\n");
    // Reads the member, because the parameter has already been moved from.
    writeExecutableFile(root.filePath(releaseManifestName), oldManifest);
}

// Ends a process that no quit request stopped, and waits so that it is gone before its QProcess is
// destroyed.
StandInInstallTree::~StandInInstallTree()
{
    if (application && application->state() != QProcess::NotRunning) {
        application->kill();
        application->waitForFinished();
    }
}

bool StandInInstallTree::helperBuilt() const
{
    return QFileInfo(helperPath).isExecutable();
}

void StandInInstallTree::writeExecutableFile(const QString& path, const QByteArray& bytes)
{
    // Creates missing parent folders; an existing file is truncated, so a second call replaces its
    // content. Only the owner gets permissions, and the manifest gets the executable bit as well.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(bytes);
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void StandInInstallTree::registerChannel(core::MethodChannelRouter& router, const QString& version, const QString& build, qint64 applicationPid,
                                         std::function<void()> quit, varnel::Clock* clock)
{
    registerLinuxUpdaterChannel(router, LinuxUpdaterChannelOptions{.version = version,
                                                                   .buildNumber = build,
                                                                   .expectedPackageId = packageId,
                                                                   .executablePath = root.filePath(QStringLiteral("bin/varnel")),
                                                                   .helperPath = helperPath,
                                                                   .store = transactions,
                                                                   .applicationPid = applicationPid,
                                                                   .requestQuit = std::move(quit),
                                                                   .clock = clock});
}

void StandInInstallTree::runOldRelease(core::MethodChannelRouter& router, varnel::Clock* clock)
{
    // Shared with the quit callback below, which keeps the process object alive even if the tree
    // goes first or runs another release.
    application = std::make_shared<QProcess>();
    // The process ends by itself after 30 seconds, so a test that needs it running has to reach
    // the quit request before then.
    application->start(QStringLiteral("sleep"), {QStringLiteral("30")});
    // The process id is valid only once the process has started, and the registration below needs
    // it.
    if (!application->waitForStarted())
        qFatal("the stand-in application did not start");
    registerChannel(router, QStringLiteral("1.0.0"), QStringLiteral("10"), application->processId(), [running = application] {
        running->kill();
        // Waiting also reaps the child; until then its id would still exist and the process could
        // look alive.
        running->waitForFinished();
    }, clock);
}

// A missing file and an empty one both give empty bytes.
QByteArray StandInInstallTree::installed(const QString& name) const
{
    QFile file(root.filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace varnel::desktop_updater::testing
