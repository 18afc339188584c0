/*
 * Finds two free loopback ports for a jaspr run by listening on both, then builds the launch with
 * their numbers at the end of the arguments.
 */
#include "terminal_app/run/jaspr_preview_launch.h"

#include "base/failures.h"

#include <QHostAddress>
#include <QTcpServer>

namespace varnel::terminal_app {

QCoro::Task<PreviewLaunch> jasprPreviewLaunch(RunTarget target)
{
    // Both sockets stay open until the function ends, so the system cannot hand out the same
    // number twice. Port 0 asks it to choose.
    QTcpServer server;
    QTcpServer proxy;
    if (!server.listen(QHostAddress::LocalHost, 0) || !proxy.listen(QHostAddress::LocalHost, 0))
        throw varnel::StateError(QStringLiteral("loopback port unavailable: ") + server.errorString() + proxy.errorString());
    QList<QString> arguments = target.previewArguments();
    arguments << QStringLiteral("--port") << QString::number(server.serverPort()) << QStringLiteral("--proxy-port")
              << QString::number(proxy.serverPort());
    co_return target.previewLaunchFor(arguments);
}

} // namespace varnel::terminal_app
