#pragma once
// How a preview run is asked to hot reload: the run tool writes its pid to a private file named on
// its command line, and the channel signals that pid (SIGUSR1 reload, SIGUSR2 restart).

#include "terminal_app/run/flutter_reload_event.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace varnel::terminal_app {

class PreviewReloadChannel {
public:
    explicit PreviewReloadChannel(QString pidFile) : pidFile_(std::move(pidFile)) {}
    virtual ~PreviewReloadChannel() = default;

    // A channel whose pid file lies in the temporary folder, unique to this process, time and run.
    static std::shared_ptr<PreviewReloadChannel> forRun(const QString& runId);

    const QString& pidFile() const { return pidFile_; }
    // ["--pid-file", path], appended to the run's arguments.
    QList<QString> arguments() const;
    // False when the pid file is missing or does not hold a pid above 1, or the signal failed.
    virtual QCoro::Task<bool> send(FlutterReloadKind kind);

private:
    QString pidFile_;
};

using PreviewReloadChannelFactory = std::function<std::shared_ptr<PreviewReloadChannel>(const QString& runId)>;

} // namespace varnel::terminal_app
