#pragma once
// Reads the service's workspace reply into a snapshot. A member that is missing or of another type
// fails with CustomerTypeError, a date-time or address that does not parse with FormatError; either
// way no partial snapshot is made.

#include "base/json.h"
#include "customer_app/model/customer_snapshot.h"

namespace varnel::customer_app {

CustomerSnapshot customerSnapshotFromWorkspace(const Json& reply);
CustomerAccount customerAccountFromProfile(const Json& account);
CustomerBuildPlan customerBuildPlanFromJson(const Json& plan);

} // namespace varnel::customer_app
