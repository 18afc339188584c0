/*
 * Runs a child through QProcess and turns its signals into an awaitable start, two output streams
 * and an exit code. start sets up the process, waits for it to be running and only then fills in
 * the process id and the handles that kill and the input work through. Output flows from the ready
 * signals into the streams, which the finished signal drains and closes before it completes the
 * exit code.
 */
#include "toolchain/launcher/io_launched_process.h"

#include "core/contract/process_start_error.h"
#include "toolchain/launcher/inherited_descriptors.h"

#include <QProcessEnvironment>
#include <csignal>
#include <unistd.h>

namespace varnel::toolchain {

namespace {
QProcessEnvironment processEnvironment(const core::EnvironmentMap& environment)
{
    QProcessEnvironment out; // empty: nothing of ours is inherited
    for (const auto& [name, value] : environment)
        out.insert(name, value);
    return out;
}
} // namespace

QProcess* IoLaunchedProcess::launch(const Command& command, varnel::Completer<> started)
{
    // Has no parent: the handlers for a failed start and for the end delete it, by deleteLater
    // because they run inside its own signals.
    auto* process = new QProcess;
    process->setProgram(command.program);
    process->setArguments(command.arguments);
    process->setProcessEnvironment(processEnvironment(command.environment));
    if (command.workingDirectory)
        process->setWorkingDirectory(*command.workingDirectory);
    // Runs after the pipes became the standard streams: only those three reach the program.
    process->setChildProcessModifier([newSession = command.newSession] {
        // Makes the child the leader of a new session and process group, through which kill can
        // reach its descendants as well.
        if (newSession)
            ::setsid();
        keepOnlyStandardStreamsAcrossExec();
    });

    // The handlers hold these copies and not `this`, so they do not depend on the
    // IoLaunchedProcess outliving the child.
    auto out = stdout_;
    auto err = stderr_;
    auto exit = exit_;
    const QString program = command.program;
    const QList<QString> arguments = command.arguments;
    QObject::connect(process, &QProcess::started, process, [started]() mutable { started.complete(); });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, started, program, arguments](QProcess::ProcessError error) mutable {
                         // Other errors, such as a crash, also arrive here but are followed by
                         // finished, which cleans up. After a failed start finished never comes,
                         // so the deletion has to happen here.
                         if (error == QProcess::FailedToStart && !started.isCompleted()) {
                             started.fail(std::make_exception_ptr(core::ProcessStartError(program, arguments, process->errorString())));
                             process->deleteLater();
                         }
                     });
    QObject::connect(process, &QProcess::readyReadStandardOutput, process, [process, out] { out->add(process->readAllStandardOutput()); });
    QObject::connect(process, &QProcess::readyReadStandardError, process, [process, err] { err->add(process->readAllStandardError()); });
    QObject::connect(process, &QProcess::finished, process, [process, out, err, exit](int code, QProcess::ExitStatus status) mutable {
        // Takes what came in since the last ready signal; closing first would lose the tail of the
        // output. The exit completes after both streams close: a child ended by SIGKILL gives -9,
        // one that returns 9 gives 9.
        out->add(process->readAllStandardOutput());
        err->add(process->readAllStandardError());
        out->close();
        err->close();
        // A child ended by a signal reports minus the signal number.
        exit.complete(status == QProcess::CrashExit ? -code : code);
        process->deleteLater();
    });
    // Comes last because a failure may be signalled from within this call, when the handlers must
    // already be connected.
    process->start(QIODevice::ReadWrite);
    return process;
}

QCoro::Task<std::shared_ptr<IoLaunchedProcess>> IoLaunchedProcess::start(Command command)
{
    // The set-up lives outside the coroutine: lambdas that capture in a coroutine body are fragile
    // with this compiler.
    std::shared_ptr<IoLaunchedProcess> launched(new IoLaunchedProcess);
    varnel::Completer<> started;
    QProcess* process = launched->launch(command, started);
    // Throws ProcessStartError after a failed start, so the lines below never touch a process that
    // is due for deletion.
    co_await started.future();
    launched->pid_ = process->processId();
    launched->ownGroup_ = command.newSession;
    launched->process_ = process;
    launched->stdin_.process = process;
    co_return launched;
}

std::shared_ptr<core::RawProcessRunResult> IoLaunchedProcess::collectOutput()
{
    // Shared with both listeners and returned while still filling; it is complete only once the
    // streams have closed.
    auto result = std::make_shared<core::RawProcessRunResult>();
    stdout_->listen([result](const QByteArray& chunk) { result->stdout += chunk; });
    stderr_->listen([result](const QByteArray& chunk) { result->stderr += chunk; });
    return result;
}

bool IoLaunchedProcess::kill()
{
    // Once a child has ended, its id may be given to another process, so nothing is signalled
    // then.
    if (exit_.isCompleted() || !process_ || process_->state() == QProcess::NotRunning)
        return false;
    // A session leader's group is its own and nobody else's. Its members get SIGKILL: an interactive
    // shell ignores SIGTERM.
    if (ownGroup_ && ::getpgid(pid_t(pid_)) == pid_t(pid_))
        return ::kill(-pid_t(pid_), SIGKILL) == 0;
    // A child that does not lead its own group gets the signal alone, without its descendants.
    // True means that the signal was sent, not that the child has ended.
    return ::kill(pid_t(pid_), SIGTERM) == 0;
}

void IoLaunchedProcess::Input::write(const QByteArray& bytes)
{
    // Bytes written before the start has finished or after the child has ended are dropped without
    // an error.
    if (process && process->state() == QProcess::Running)
        process->write(bytes);
}

void IoLaunchedProcess::Input::close()
{
    // Takes effect once the bytes already written have gone out. The child then sees the end of
    // its input, which a tool that reads to the end waits for.
    if (process)
        process->closeWriteChannel();
}

} // namespace varnel::toolchain
