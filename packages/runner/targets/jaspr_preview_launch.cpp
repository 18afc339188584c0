/*
 * Lets the system choose two different loopback ports and builds the target's preview launch with
 * them as explicit arguments.
 */
#include "runner/targets/jaspr_preview_launch.h"

#include "base/failures.h"

#include <QHostAddress>
#include <QTcpServer>

namespace varnel::runner {

QCoro::Task<PreviewLaunch> jasprPreviewLaunch(RunTarget target)
{
    quint16 ports[2] = {0, 0};
    {
        // Both stay bound until both ports are known, so the system cannot hand out one port twice.
        QTcpServer first;
        QTcpServer second;
        if (!first.listen(QHostAddress::LocalHost, 0))
            throw varnel::StateError(QStringLiteral("Cannot bind a loopback port: ") + first.errorString());
        if (!second.listen(QHostAddress::LocalHost, 0)) {
            first.close();
            throw varnel::StateError(QStringLiteral("Cannot bind a loopback port: ") + second.errorString());
        }
        // Must be read before closing, because a server that no longer listens reports port 0.
        ports[0] = first.serverPort();
        ports[1] = second.serverPort();
        first.close();
        second.close();
    }
    // Passing a list to `previewLaunchFor` replaces the default arguments, so they are spelled out
    // here first, with the ports at the end.
    const QList<QString> arguments = target.previewArguments()
        + QList<QString>{QStringLiteral("--port"), QString::number(ports[0]), QStringLiteral("--proxy-port"), QString::number(ports[1])};
    co_return target.previewLaunchFor(arguments);
}

} // namespace varnel::runner
