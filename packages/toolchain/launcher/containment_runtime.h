#pragma once
// What the launcher needs of the containment runtime that a launcher builds from its profile source:
// whether agent launches must run contained, and the wrapping of one launch. The runtime's failures
// are ContainmentUnavailable; answering none means this launch got no profile.

#include "core/contract/environment_map.h"
#include "core/contract/process_launch_request.h"
#include "core/contract/seatbelt_profile_source.h"
#include "toolchain/launcher/contained_command.h"

#include <QCoroTask>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::toolchain {

class ContainmentRuntime {
public:
    virtual ~ContainmentRuntime() = default;
    virtual bool requiresContainment() const = 0;
    virtual QCoro::Task<std::optional<ContainedCommand>> contain(core::ProcessLaunchRequest request,
                                                                 core::EnvironmentMap environment,
                                                                 std::optional<int> proxyPort) = 0;
};

// Builds the runtime that applies a profile source's profiles.
using ContainmentRuntimeFactory =
    std::function<std::unique_ptr<ContainmentRuntime>(std::shared_ptr<core::SeatbeltProfileSource>)>;

} // namespace varnel::toolchain
