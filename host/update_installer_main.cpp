// The install helper: started detached by the running program with a transaction id and the record
// folder, it replaces the install tree once the program has ended, and starts the new release.

#include "desktop_updater/linux/install_helper.h"

#include <QCoreApplication>
#include <QFile>
#include <unistd.h>

int main(int argc, char** argv)
{
    // Its own session: the program's end, and a terminal's hang-up, must not end the helper too.
    ::setsid();
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3)
        return 2;
    varnel::desktop_updater::InstallHelperOptions options{.transactionId = arguments.at(1),
                                                          .store = varnel::desktop_updater::InstallTransactionStore(arguments.at(2))};
#ifdef VARNEL_UPDATE_HELPER_PAUSE_POINTS
    // Test builds only: stop at the named step, announced by a file, until the test kills the helper.
    const QByteArray pauseAt = qgetenv("VARNEL_UPDATE_HELPER_PAUSE_AT");
    options.afterStep = [pauseAt, store = options.store, id = options.transactionId](const char* step) {
        if (pauseAt != step)
            return;
        QFile announce(store.recordPath(id) + QStringLiteral(".paused"));
        announce.open(QIODevice::WriteOnly);
        announce.write(QByteArray::number(qint64(::getpid())));
        announce.close();
        for (;;)
            ::pause();
    };
#endif
    return varnel::desktop_updater::runInstallHelper(options);
}
