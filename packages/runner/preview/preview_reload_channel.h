#pragma once
// How a Flutter preview run is made to hot reload or restart: the run tool writes its process id into
// a pid file named on its command line, and the channel sends that process SIGUSR1 (reload) or
// SIGUSR2 (restart). The pid file lies in a folder only this user can enter, is read without
// following links, and only a process of the run's own terminal session is ever signalled, so a file
// planted by someone else can never direct a signal at another process.

#include "runner/output/flutter_reload_event.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::runner {

class PreviewReloadChannel {
public:
    using Kill = std::function<bool(qint64 pid, int signal)>;
    using ReadFile = std::function<std::optional<QString>(const QString& path)>;
    // The session id of a process, none when it cannot be told.
    using SessionOf = std::function<std::optional<qint64>(qint64 pid)>;

    PreviewReloadChannel(QString pidFile, Kill kill = {}, ReadFile readFile = {}, SessionOf sessionOf = {});

    // "varnel-preview-<own pid>-<µs since the epoch>-<hash of runId>.pid" in this process's private
    // folder below the system temporary folder.
    static std::shared_ptr<PreviewReloadChannel> forRun(const QString& runId);
    // The private folder (mode 0700), made on first use.
    static QString privateFolder();

    const QString& pidFile() const { return pidFile_; }
    // ["--pid-file", pidFile].
    QList<QString> arguments() const;
    // Binds the channel to the terminal session of the run's child, once it is started.
    void bindToSessionOf(qint64 childPid);
    // False for a missing or garbled pid file, a pid of 0 or 1, a process outside the run's session,
    // or a signal that could not be sent.
    bool send(FlutterReloadKind kind) const;

private:
    QString pidFile_;
    Kill kill_;
    ReadFile readFile_;
    SessionOf sessionOf_;
    std::optional<qint64> session_;
};

using PreviewReloadChannelFactory = std::function<std::shared_ptr<PreviewReloadChannel>(const QString& runId)>;

} // namespace varnel::runner
