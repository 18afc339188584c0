/*
 * Turns a repository's recorded trust into a launch posture and prints it. The lookup result
 * passes through one comparison, so a value other than trusted ends as restricted.
 */
#include "core/domain/launch_posture.h"

#include <ostream>

namespace varnel::core {

void PrintTo(const RepositoryKey& repository, std::ostream* out) { *out << repository.toString().toStdString(); }

// The parameters are taken by value so that they live in the coroutine frame while the lookup is
// suspended.
QCoro::Task<LaunchPosture> resolveLaunchPosture(QString path, RepositoryKey repositoryKey, TrustLookup trustOf)
{
    WorkspaceTrust trust = WorkspaceTrust::untrusted;
    try {
        // Inside the try, this covers both a throw from calling trustOf and a failure of the
        // awaited task. The key is copied, as it is still needed below.
        trust = co_await trustOf(repositoryKey);
    } catch (...) {
        // An unknown answer must never unlock the unguarded mode.
        trust = WorkspaceTrust::untrusted;
    }
    if (trust == WorkspaceTrust::trusted)
        co_return TrustedLaunch{std::move(repositoryKey), std::move(path)};
    co_return RestrictedLaunch{std::move(repositoryKey), std::move(path)};
}

QString toString(const LaunchPosture& posture)
{
    return std::visit(
        [](const auto& value) {
            // With two alternatives one flag is enough; a third would print as RestrictedLaunch.
            const bool trusted = std::is_same_v<std::decay_t<decltype(value)>, TrustedLaunch>;
            return QStringLiteral("%1(%2, %3)")
                .arg(trusted ? QStringLiteral("TrustedLaunch") : QStringLiteral("RestrictedLaunch"),
                     value.repositoryKey.toString(), value.path);
        },
        posture);
}

void PrintTo(const TrustedLaunch& posture, std::ostream* out) { *out << toString(LaunchPosture(posture)).toStdString(); }

void PrintTo(const RestrictedLaunch& posture, std::ostream* out) { *out << toString(LaunchPosture(posture)).toStdString(); }

} // namespace varnel::core
