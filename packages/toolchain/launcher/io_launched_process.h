#pragma once
// A child started with three connected pipes and exactly the given environment. The child is never
// killed by dropping this object: it runs on until it exits (or its owner calls `kill`), and the
// bookkeeping is freed then.

#include "core/contract/environment_map.h"
#include "base/completer.h"
#include "core/contract/launched_process.h"
#include "core/contract/raw_process_run_result.h"

#include <QList>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <optional>

namespace varnel::toolchain {

class IoLaunchedProcess final : public core::LaunchedProcess {
public:
    struct Command {
        // A path: the caller has already looked a bare name up in the child's PATH.
        QString program;
        QList<QString> arguments;
        std::optional<QString> workingDirectory;
        core::EnvironmentMap environment;
        // Makes the child the leader of a new session, so that signals to its group never reach ours;
        // `kill` then ends the whole group.
        bool newSession = false;
    };

    // Completes once the child runs; a child that cannot be started fails with ProcessStartError.
    static QCoro::Task<std::shared_ptr<IoLaunchedProcess>> start(Command command);

    qint64 pid() const override { return pid_; }
    std::shared_ptr<core::ByteStream> stdout() override { return stdout_; }
    std::shared_ptr<core::ByteStream> stderr() override { return stderr_; }
    core::ByteSink& stdin() override { return stdin_; }
    QCoro::Task<int> exitCode() override { return exit_.future(); }
    bool hasExited() const { return exit_.isCompleted(); }
    bool kill() override;

    // Listens to both output streams and gathers them into the returned result, whose exit code the
    // caller fills in once the child has exited.
    std::shared_ptr<core::RawProcessRunResult> collectOutput();

private:
    class Input final : public core::ByteSink {
    public:
        QPointer<QProcess> process;
        void write(const QByteArray& bytes) override;
        void close() override;
    };

    IoLaunchedProcess() = default;
    QProcess* launch(const Command& command, varnel::Completer<> started);

    qint64 pid_ = 0;
    bool ownGroup_ = false;
    QPointer<QProcess> process_;
    std::shared_ptr<core::ByteStream> stdout_ = std::make_shared<core::ByteStream>();
    std::shared_ptr<core::ByteStream> stderr_ = std::make_shared<core::ByteStream>();
    Input stdin_;
    varnel::Completer<int> exit_;
};

} // namespace varnel::toolchain
