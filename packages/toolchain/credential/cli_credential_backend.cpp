/*
 * Runs a credential tool through the process launcher and returns its exit code and output for
 * subclasses to interpret. All runs share one request shape and differ in how they are driven: the
 * probe only asks whether the run completes, plain runs leave the work to the launcher, and runs
 * with a secret handle the child's streams here.
 */
#include "toolchain/credential/cli_credential_backend.h"

#include "base/completer.h"

namespace varnel::toolchain {

namespace {

// Gathers a stream to its end.
struct Collected {
    QByteArray bytes;
    varnel::Completer<> done;
};

std::shared_ptr<Collected> collect(core::ByteStream& stream)
{
    auto collected = std::make_shared<Collected>();
    // Both callbacks hold the shared pointer, so the buffer lives as long as the stream may still
    // call them.
    stream.listen([collected](const QByteArray& chunk) { collected->bytes += chunk; }, [collected] { collected->done.complete(); });
    return collected;
}

} // namespace

CliCredentialBackend::CliCredentialBackend(std::shared_ptr<core::ProcessLauncher> launcher, QString executable, QString probeArgument)
    : launcher_(std::move(launcher)), executable_(std::move(executable)), probeArgument_(std::move(probeArgument))
{
}

core::ProcessLaunchRequest CliCredentialBackend::request(QList<QString> arguments) const
{
    core::ProcessLaunchRequest out;
    out.executable = executable_;
    out.profile = core::SandboxProfile::humanTerminal;
    out.arguments = std::move(arguments);
    out.terminal = false;
    return out;
}

QCoro::Task<bool> CliCredentialBackend::isAvailable()
{
    core::ProcessLaunchRequest probe = request({probeArgument_});
    try {
        co_await launcher_->runRaw(std::move(probe));
    } catch (...) {
        // Any exception counts as unavailable, while a non-zero exit code is never looked at.
        co_return false;
    }
    co_return true;
}

QCoro::Task<CliCredentialBackend::RunResult> CliCredentialBackend::runPlain(QList<QString> arguments)
{
    // Named first: this compiler destroys a temporary argument inside a co_await expression twice.
    core::ProcessLaunchRequest launch = request(std::move(arguments));
    const core::ProcessRunResult result = co_await launcher_->run(std::move(launch));
    // The error text comes before the output in RunResult, so the order here matters.
    co_return RunResult{result.exitCode, result.stderr, result.stdout};
}

QCoro::Task<CliCredentialBackend::RunResult> CliCredentialBackend::runWithSecretOnStdin(QList<QString> arguments, QString secret)
{
    core::ProcessLaunchRequest launch = request(std::move(arguments));
    const std::shared_ptr<core::LaunchedProcess> child = co_await launcher_->start(std::move(launch));
    // Both outputs are listened to before the secret is written, so that a tool which talks early
    // cannot stall on a full pipe.
    const auto out = collect(*child->stdout());
    const auto err = collect(*child->stderr());
    child->stdin().write(secret.toUtf8());
    // Closing marks the end of the secret; a tool that reads to end of input would otherwise wait
    // forever. No line end is added.
    child->stdin().close();
    const int exitCode = co_await child->exitCode();
    // The process can exit before its last output has been delivered, so both streams are awaited
    // before their bytes are decoded.
    co_await out->done.future();
    co_await err->done.future();
    co_return RunResult{exitCode, QString::fromUtf8(err->bytes), QString::fromUtf8(out->bytes)};
}

QString CliCredentialBackend::withoutTrailingLineEnds(QString text)
{
    // For example, "abc\r\n" loses "\n", then "\r", and stops at "c".
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    return text;
}

} // namespace varnel::toolchain
