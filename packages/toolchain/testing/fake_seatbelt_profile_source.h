#pragma once
// A stand-in profile source that answers no profile; launchers need one to build their runtime.

#include "core/contract/seatbelt_profile_source.h"

namespace varnel::toolchain::testing {

class FakeSeatbeltProfileSource final : public core::SeatbeltProfileSource {
public:
    explicit FakeSeatbeltProfileSource(bool required = true) : required_(required) {}
    bool requiresContainment() const override { return required_; }
    QCoro::Task<std::optional<core::SeatbeltProfile>> profileFor(core::ProcessLaunchRequest, core::EnvironmentMap, QString,
                                                                 std::optional<int>) override
    {
        co_return std::nullopt;
    }

private:
    bool required_;
};

} // namespace varnel::toolchain::testing
