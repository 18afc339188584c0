#pragma once
// Where agent launches get their containment profile. `requiresContainment` must answer the same for
// every launch; `profileFor` answering none means this launch gets no profile.

#include "core/contract/environment_map.h"
#include "core/contract/process_launch_request.h"
#include "core/contract/seatbelt_profile.h"

#include <QCoroTask>
#include <optional>

namespace varnel::core {

class SeatbeltProfileSource {
public:
    virtual ~SeatbeltProfileSource() = default;
    virtual bool requiresContainment() const = 0;
    // `environment` is the child's resolved environment; `profileFolderPath` the private folder the
    // runtime writes profile files into; `proxyPort` the egress proxy's loopback port, if any.
    virtual QCoro::Task<std::optional<SeatbeltProfile>> profileFor(ProcessLaunchRequest request, EnvironmentMap environment,
                                                                   QString profileFolderPath,
                                                                   std::optional<int> proxyPort) = 0;
};

} // namespace varnel::core
