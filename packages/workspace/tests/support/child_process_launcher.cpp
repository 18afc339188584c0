/*
 * Runs real child processes through QProcess behind the core launcher interface. A raw run waits
 * for the child to end and returns its exit code and both outputs together, while a started
 * process is wrapped in an object that passes output on as signals arrive and completes a future
 * when the child ends. Both record the request before anything else and wait for the start, so a
 * failed launch is recorded too and comes out as ProcessStartError. The helpers at the end change
 * this process's PATH and write shell scripts.
 */
#include "workspace/tests/support/child_process_launcher.h"

#include "base/completer.h"
#include "core/contract/process_start_error.h"

#include <QCoroProcess>
#include <QFile>
#include <QProcess>

namespace varnel::workspace::testing {

namespace {

void configure(QProcess& process, const core::ProcessLaunchRequest& request)
{
    process.setProgram(request.executable);
    process.setArguments(request.arguments);
    if (request.workingDirectory)
        process.setWorkingDirectory(*request.workingDirectory);
}

class ProcessInput final : public core::ByteSink {
public:
    explicit ProcessInput(QProcess* process) : process_(process) {}
    void write(const QByteArray& bytes) override { process_->write(bytes); }
    // QProcess closes the channel once the pending bytes are written, and the child then reads end
    // of file.
    void close() override { process_->closeWriteChannel(); }

private:
    QProcess* process_;
};

class QtLaunchedProcess final : public core::LaunchedProcess {
public:
    explicit QtLaunchedProcess(std::unique_ptr<QProcess> process)
        : process_(std::move(process)), input_(process_.get()), out_(std::make_shared<core::ByteStream>()),
          err_(std::make_shared<core::ByteStream>())
    {
        QObject::connect(process_.get(), &QProcess::readyReadStandardOutput, [this] { out_->add(process_->readAllStandardOutput()); });
        QObject::connect(process_.get(), &QProcess::readyReadStandardError, [this] { err_->add(process_->readAllStandardError()); });
        QObject::connect(process_.get(), &QProcess::finished, [this](int code, QProcess::ExitStatus status) {
            // Takes what is still buffered before the streams close, then completes the exit code
            // last, so whoever waits for the code finds the output whole.
            out_->add(process_->readAllStandardOutput());
            err_->add(process_->readAllStandardError());
            out_->close();
            err_->close();
            // A child ended by a signal gives -15, whichever signal it was; a normal exit with 3
            // gives 3.
            exit_.complete(status == QProcess::CrashExit ? -15 : code);
        });
    }
    // The last owner may let go inside the process's own signal, so the QProcess goes later.
    ~QtLaunchedProcess() override
    {
        QProcess* process = process_.release();
        // The handlers capture this object, so they are cut off before kill() can lead to another
        // signal.
        process->disconnect();
        if (process->state() != QProcess::NotRunning)
            process->kill();
        process->deleteLater();
    }

    qint64 pid() const override { return process_->processId(); }
    std::shared_ptr<core::ByteStream> stdout() override { return out_; }
    std::shared_ptr<core::ByteStream> stderr() override { return err_; }
    core::ByteSink& stdin() override { return input_; }
    QCoro::Task<int> exitCode() override { return exit_.future(); }
    bool kill() override
    {
        if (process_->state() == QProcess::NotRunning)
            return false;
        // Asks the child to end (SIGTERM on Unix), so true means that the request went out, not
        // that the child has gone.
        process_->terminate();
        return true;
    }

private:
    // Declared before input_, which is built from its raw pointer.
    std::unique_ptr<QProcess> process_;
    ProcessInput input_;
    std::shared_ptr<core::ByteStream> out_, err_;
    varnel::Completer<int> exit_;
};

} // namespace

QCoro::Task<core::RawProcessRunResult> ChildProcessLauncher::runRaw(core::ProcessLaunchRequest request)
{
    requests.append(request);
    QProcess process;
    configure(process, request);
    process.start();
    if (!co_await qCoro(process).waitForStarted())
        throw core::ProcessStartError(request.executable, request.arguments, process.errorString());
    // Without this a child that reads its standard input would wait for ever, and so would the
    // unlimited wait below.
    process.closeWriteChannel();
    co_await qCoro(process).waitForFinished(-1);
    core::RawProcessRunResult result;
    result.exitCode = process.exitStatus() == QProcess::CrashExit ? -15 : process.exitCode();
    result.stdout = process.readAllStandardOutput();
    result.stderr = process.readAllStandardError();
    co_return result;
}

QCoro::Task<std::shared_ptr<core::LaunchedProcess>> ChildProcessLauncher::start(core::ProcessLaunchRequest request)
{
    requests.append(request);
    auto process = std::make_unique<QProcess>();
    configure(*process, request);
    process->start();
    if (!co_await qCoro(*process).waitForStarted())
        throw core::ProcessStartError(request.executable, request.arguments, process->errorString());
    co_return std::make_shared<QtLaunchedProcess>(std::move(process));
}

QCoro::Task<std::shared_ptr<core::PtyHandle>> ChildProcessLauncher::startPty(core::PtyLaunchRequest)
{
    throw varnel::StateError(QStringLiteral("no pseudo-terminals in this launcher"));
    // Never reached, but it makes the function a coroutine: the error travels in the task to
    // whoever awaits it.
    co_return std::shared_ptr<core::PtyHandle>();
}

PathPrefix::PathPrefix(const QString& folder) : saved_(qgetenv("PATH"))
{
    // Folder "/t/bin" before "/usr/bin:/bin" gives "/t/bin:/usr/bin:/bin", which children started
    // from now on inherit.
    qputenv("PATH", QFile::encodeName(folder) + ':' + saved_);
}

PathPrefix::~PathPrefix() { qputenv("PATH", saved_); }

void writeScript(const QString& path, const QByteArray& body)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write script");
    file.write("#!/bin/sh\n" + body);
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace varnel::workspace::testing
