#pragma once
// An install tree of release 1.0.0 in a test's folder (a bin/ program and a release manifest), the
// built install helper beside the test binary, the transaction records, and a stand-in application
// process that the Linux channel's quit request ends.

#include "desktop_updater/linux/linux_updater_channel.h"

#include <QDir>
#include <QProcess>
#include <memory>

namespace varnel::desktop_updater::testing {

class StandInInstallTree {
public:
    // Lays out <folder>/install/varnel with `manifest` and records transactions in <folder>/state.
    StandInInstallTree(const QString& folder, QString packageId, QByteArray manifest);
    ~StandInInstallTree();

    // False when the helper is not built beside the test binary (build/tests/host/).
    bool helperBuilt() const;
    static void writeExecutableFile(const QString& path, const QByteArray& bytes);
    void registerChannel(core::MethodChannelRouter& router, const QString& version, const QString& build, qint64 applicationPid,
                         std::function<void()> quit, varnel::Clock* clock = nullptr);
    // Starts the stand-in application and registers the running 1.0.0 (build 10) for it.
    void runOldRelease(core::MethodChannelRouter& router, varnel::Clock* clock = nullptr);
    QByteArray installed(const QString& name) const;

    QDir root;
    const QString packageId;
    const QByteArray oldManifest;
    const QString helperPath;
    InstallTransactionStore transactions;
    std::shared_ptr<QProcess> application;
};

} // namespace varnel::desktop_updater::testing
