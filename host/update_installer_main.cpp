// The install helper: started detached by the running program with a transaction id and the record
// folder, it replaces the install tree once the program has ended, and starts the new release.

#include "desktop_updater/linux/install_helper.h"

#include <QCoreApplication>
#include <unistd.h>

int main(int argc, char** argv)
{
    // Its own session: the program's end, and a terminal's hang-up, must not end the helper too.
    ::setsid();
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3)
        return 2;
    return varnel::desktop_updater::runInstallHelper(
        {.transactionId = arguments.at(1), .store = varnel::desktop_updater::InstallTransactionStore(arguments.at(2))});
}
