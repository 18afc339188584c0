/*
 * Wraps agent launches in the sandbox tool's command line. A launch passes through the profile
 * source, the tool check, the profile file and a trial run, in that order, and a failure at a
 * later step removes the file already written. The folder, the sweep flag and the set of verified
 * keys last as long as the runtime, so later launches skip that work. The finished command carries
 * a callback that releases its file.
 */
#include "toolchain/containment/seatbelt_runtime.h"

#include "base/clock.h"
#include "base/failures.h"
#include "base/posix_file.h"
#include "core/contract/containment_unavailable.h"
#include "core/contract/process_start_error.h"
#include "toolchain/containment/seatbelt_profile_file.h"
#include "toolchain/launcher/io_launched_process.h"

namespace varnel::toolchain {

using core::ContainmentUnavailable;

namespace {

// Fill by assignment after the co_await: GCC 12 destroys the awaited result of a braced initialiser twice.
struct ReleaseOnFailure {
    // Empty means nothing to clean up, which is also how a successful launch disarms the guard.
    std::optional<SeatbeltProfileFile> file;
    ~ReleaseOnFailure()
    {
        if (file)
            file->release();
    }
};

} // namespace

SeatbeltRuntime::Options SeatbeltRuntime::defaultOptions()
{
    // The verification command does nothing and exits with 0, so a non-zero exit points at the
    // sandbox setup.
    return Options{QStringLiteral("/usr/bin/bwrap"), QStringLiteral("/usr/bin/true")};
}

SeatbeltRuntime::SeatbeltRuntime(std::shared_ptr<core::SeatbeltProfileSource> profiles)
    : SeatbeltRuntime(std::move(profiles), defaultOptions()) {}

SeatbeltRuntime::SeatbeltRuntime(std::shared_ptr<core::SeatbeltProfileSource> profiles, Options options)
    : profiles_(std::move(profiles)), options_(std::move(options)) {}

ContainmentRuntimeFactory SeatbeltRuntime::factory(Options options)
{
    // The options are copied into the function, so it can build several runtimes after the
    // caller's options are gone.
    return [options](std::shared_ptr<core::SeatbeltProfileSource> profiles) -> std::unique_ptr<ContainmentRuntime> {
        return std::make_unique<SeatbeltRuntime>(std::move(profiles), options);
    };
}

QList<QString> SeatbeltRuntime::profileArguments(const QString& text)
{
    // Splitting "a", NUL, "b", NUL gives "a", "b" and an empty piece after the last NUL. Only that
    // one piece is dropped, so an intended empty argument before it survives, and an empty text
    // gives no arguments.
    QList<QString> arguments = text.split(QChar(0));
    if (!arguments.isEmpty() && arguments.last().isEmpty())
        arguments.removeLast();
    return arguments;
}

QString SeatbeltRuntime::firstLine(const QString& output)
{
    for (const QString& raw : output.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        // A line of 301 characters becomes its first 300 plus an ellipsis; one of exactly 300 is
        // unchanged.
        return line.size() > 300 ? line.left(300) + QChar(0x2026) : line;
    }
    return QStringLiteral("(출력 없음)");
}

QCoro::Task<std::optional<ContainedCommand>> SeatbeltRuntime::contain(core::ProcessLaunchRequest request,
                                                                       core::EnvironmentMap environment,
                                                                       std::optional<int> proxyPort)
{
    // An empty answer means this runtime supplies no contained command; a refusal is always thrown
    // instead.
    if (request.profile != core::SandboxProfile::agent)
        co_return std::nullopt;
    // Made before the profile is requested, because the source is given the folder's path.
    if (folder_.isEmpty())
        folder_ = SeatbeltProfileFile::createPrivateDirectory();

    std::optional<core::SeatbeltProfile> profile;
    // Refusals and argument errors keep their type; other standard exceptions are turned into a
    // refusal carrying their text. The order matters, since the last handler would otherwise catch
    // the first two as well.
    try {
        profile = co_await profiles_->profileFor(request, environment, folder_, proxyPort);
    } catch (const ContainmentUnavailable&) {
        throw;
    } catch (const varnel::InvalidArgumentError&) {
        throw; // a programming error, not a refusal
    } catch (const std::exception& error) {
        throw ContainmentUnavailable(QStringLiteral("격리 프로파일 공급자가 실패했다: ") + varnel::errorText(error));
    }
    // Tested before the tool is looked for, so a launch without a profile does not depend on the
    // tool being installed.
    if (!profile)
        co_return std::nullopt;

    if (!varnel::posix::statFollow(options_.sandboxTool).exists())
        throw ContainmentUnavailable(QStringLiteral("격리 도구를 찾을 수 없어 실행하지 않았다: ") + options_.sandboxTool);
    // One sweep per runtime, on the first launch that gets this far.
    if (!swept_) {
        swept_ = true;
        SeatbeltProfileFile::sweep(folder_, varnel::SystemClock::instance().now());
    }

    // Declared before the file exists, so that an exception from the verification below still
    // deletes it.
    ReleaseOnFailure guard;
    try {
        guard.file = SeatbeltProfileFile::prepare(folder_, profile->text);
    } catch (const varnel::FileSystemError& error) {
        throw ContainmentUnavailable(QStringLiteral("격리 프로파일 파일을 만들 수 없어 실행하지 않았다: ") + error.message());
    }
    co_await verify(profile->text, profile->key);

    // Emptying the guard hands the file over to the command: from here it must outlive this
    // coroutine, and the callback's copy, which shares the released state, deletes it.
    const SeatbeltProfileFile file = *std::exchange(guard.file, std::nullopt);
    QList<QString> arguments = profileArguments(profile->text);
    arguments.append(request.executable);
    arguments += request.arguments;
    co_return ContainedCommand(options_.sandboxTool, arguments, [file] { file.release(); });
}

QCoro::Task<void> SeatbeltRuntime::verify(QString profileText, QString key)
{
    // Only the key is compared, so profiles sharing a key must be equally acceptable to the tool;
    // a second text under a verified key is not tried.
    if (verifiedKeys_.contains(key))
        co_return;
    QList<QString> arguments = profileArguments(profileText);
    arguments.append(options_.verificationCommand);
    // Named, not a temporary inside the co_await: this compiler destroys such temporaries twice.
    IoLaunchedProcess::Command command{options_.sandboxTool, arguments, std::nullopt, core::EnvironmentMap{}};
    std::shared_ptr<IoLaunchedProcess> child;
    try {
        child = co_await IoLaunchedProcess::start(std::move(command));
    } catch (const core::ProcessStartError& error) {
        throw ContainmentUnavailable(QStringLiteral("격리 도구를 실행할 수 없어 실행하지 않았다: ") + error.message());
    }
    // The trial run gets no input, so its stdin is closed at once.
    child->stdin().close();
    // Collecting begins before the wait, since a child blocked on a full pipe would never exit.
    const auto output = child->collectOutput();
    const int exitCode = co_await child->exitCode();
    if (exitCode != 0)
        throw ContainmentUnavailable(QStringLiteral("격리 프로파일을 적용할 수 없어 실행하지 않았다 (종료 %1): ").arg(exitCode) +
                                     firstLine(QString::fromUtf8(output->stderr)));
    // Bounds the memory used: with 1024 keys held, the next new one empties the set, and forgotten
    // keys are simply verified again when they return.
    if (verifiedKeys_.size() >= maxVerifiedKeys)
        verifiedKeys_.clear();
    // Reached only after exit code 0, so a rejected profile is tried afresh on the next launch.
    verifiedKeys_.insert(key);
}

} // namespace varnel::toolchain
