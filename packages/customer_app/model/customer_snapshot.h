#pragma once
// The account's state at the hosted service as one immutable value: the account, its apps and the
// build that runs, if any.

#include "customer_app/model/customer_account.h"
#include "customer_app/model/customer_build_job.h"
#include "customer_app/model/customer_project.h"

#include <QList>
#include <iosfwd>
#include <optional>

namespace varnel::customer_app {

struct CustomerSnapshot {
    CustomerAccount account;
    QList<CustomerProject> projects;
    std::optional<CustomerBuildJob> activeBuild;
    // Only on the stand-in the controller shows while the service cannot be reached: the account is
    // kept and there are no projects.
    bool offline = false;

    QString toString() const;
    bool operator==(const CustomerSnapshot&) const = default;
};

void PrintTo(const CustomerSnapshot& snapshot, std::ostream* out);

} // namespace varnel::customer_app
