#pragma once
// A stand-in containment runtime: answers a fixed wrapper command (or none, or a failure) and records
// what it was asked and how often each command was released.

#include "toolchain/launcher/containment_runtime.h"

#include <QList>
#include <exception>
#include <memory>

namespace varnel::toolchain::testing {

class FakeContainmentRuntime final : public ContainmentRuntime {
public:
    struct Call {
        core::ProcessLaunchRequest request;
        core::EnvironmentMap environment;
        std::optional<int> proxyPort;
    };
    struct Record {
        QList<Call> calls;
        int released = 0;
    };

    FakeContainmentRuntime(bool required, std::optional<QString> wrapper, std::shared_ptr<Record> record,
                           std::exception_ptr failure = nullptr)
        : requires_(required), wrapper_(std::move(wrapper)), record_(std::move(record)), failure_(std::move(failure)) {}

    bool requiresContainment() const override { return requires_; }
    // The wrapper runs as: wrapper -- <executable> <arguments…>
    QCoro::Task<std::optional<ContainedCommand>> contain(core::ProcessLaunchRequest request, core::EnvironmentMap environment,
                                                         std::optional<int> proxyPort) override;

    // A factory that hands out this kind of runtime, ignoring the profile source.
    static ContainmentRuntimeFactory factory(bool required, std::optional<QString> wrapper, std::shared_ptr<Record> record,
                                             std::exception_ptr failure = nullptr);

private:
    bool requires_;
    std::optional<QString> wrapper_;
    std::shared_ptr<Record> record_;
    std::exception_ptr failure_;
};

} // namespace varnel::toolchain::testing
