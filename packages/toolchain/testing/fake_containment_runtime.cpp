/*
 * Logs each request, then throws the set failure, answers no command or builds the wrapped one, in
 * that order of precedence. Runtimes from one factory share a single record, so a test sees the
 * calls of all of them.
 */
#include "toolchain/testing/fake_containment_runtime.h"

namespace varnel::toolchain::testing {

QCoro::Task<std::optional<ContainedCommand>> FakeContainmentRuntime::contain(core::ProcessLaunchRequest request,
                                                                             core::EnvironmentMap environment,
                                                                             std::optional<int> proxyPort)
{
    record_->calls.append({request, environment, proxyPort});
    if (failure_)
        std::rethrow_exception(failure_);
    if (!wrapper_)
        co_return std::nullopt;
    // For `tool` with arguments a and b this gives: -- tool a b.
    QList<QString> arguments{QStringLiteral("--"), request.executable};
    arguments += request.arguments;
    // The release callback holds the record, not this object, so it may run after the runtime is
    // gone.
    auto record = record_;
    co_return ContainedCommand(*wrapper_, arguments, [record] { ++record->released; });
}

ContainmentRuntimeFactory FakeContainmentRuntime::factory(bool required, std::optional<QString> wrapper,
                                                          std::shared_ptr<Record> record, std::exception_ptr failure)
{
    return [=](std::shared_ptr<core::SeatbeltProfileSource>) {
        return std::make_unique<FakeContainmentRuntime>(required, wrapper, record, failure);
    };
}

} // namespace varnel::toolchain::testing
