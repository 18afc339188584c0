#pragma once
// A launcher of fake git processes for the cases real git cannot be made to produce on demand: a
// run that outlasts the time-out, output past the tail's limit, a process still running when
// another run is asked for. Each process is held until the test finishes it, unless the launcher's
// responder answers its command at once.

#include "base/completer.h"
#include "core/contract/byte_stream.h"
#include "core/contract/launched_process.h"
#include "core/contract/process_launcher.h"

#include <QByteArray>
#include <QList>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::source_control_app::testing {

class ScriptedGitProcess final : public core::LaunchedProcess {
public:
    qint64 pid() const override { return 4242; }
    std::shared_ptr<core::ByteStream> stdout() override { return out_; }
    std::shared_ptr<core::ByteStream> stderr() override { return err_; }
    core::ByteSink& stdin() override { return input_; }
    QCoro::Task<int> exitCode() override { return exit_.future(); }
    // Ends the process as a terminated child does, unless `endsOnKill` was cleared.
    bool kill() override;
    bool endsOnKill = true;

    void writeStdout(const QByteArray& bytes) { out_->add(bytes); }
    void writeStderr(const QByteArray& bytes) { err_->add(bytes); }
    // Closes both streams and reports the exit code.
    void finish(int exitCode);

    bool killed() const { return killed_; }
    bool inputClosed() const { return input_.closed; }
    bool exited() const { return exit_.isCompleted(); }

private:
    struct Input final : core::ByteSink {
        bool closed = false;
        void write(const QByteArray&) override {}
        void close() override { closed = true; }
    };

    std::shared_ptr<core::ByteStream> out_ = std::make_shared<core::ByteStream>();
    std::shared_ptr<core::ByteStream> err_ = std::make_shared<core::ByteStream>();
    Input input_;
    Completer<int> exit_;
    bool killed_ = false;
};

// What a fake git answers at once: exit code and standard output.
struct ScriptedGitAnswer {
    int exitCode = 0;
    QByteArray stdout;
};

class ScriptedGitLauncher final : public core::ProcessLauncher {
public:
    // Answers a command by its git arguments (after the leading options), or leaves it running.
    using Responder = std::function<std::optional<ScriptedGitAnswer>(const QList<QString>& command)>;

    QCoro::Task<core::RawProcessRunResult> runRaw(core::ProcessLaunchRequest request) override;
    QCoro::Task<std::shared_ptr<core::LaunchedProcess>> start(core::ProcessLaunchRequest request) override;
    QCoro::Task<std::shared_ptr<core::PtyHandle>> startPty(core::PtyLaunchRequest request) override;

    // The command of a request: its arguments after git's fixed leading options.
    static QList<QString> commandOf(const core::ProcessLaunchRequest& request);

    Responder responder;
    QList<core::ProcessLaunchRequest> requests;
    QList<std::shared_ptr<ScriptedGitProcess>> processes;
};

} // namespace varnel::source_control_app::testing
