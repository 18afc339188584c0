#pragma once
// The updater controller's states and the outcomes of a check someone asked for. Every state is an
// immutable value; a failed state always carries the problem report of its failure.

#include "desktop_updater/diagnostics/update_diagnostics.h"
#include "desktop_updater/feed/release_descriptor.h"
#include "desktop_updater/feed/release_index.h"

#include <exception>
#include <variant>

namespace varnel::desktop_updater {

struct UpdateIdle {};
struct UpdateChecking {};
struct UpdateAvailable {
    ReleaseDescriptor descriptor;
    bool mandatory = false;
};
// The running version is no longer supported and the policy is in force; downloading is still allowed.
struct UpdateBlockedBySupportPolicy {
    ReleaseDescriptor descriptor;
    ReleaseSupportPolicy supportPolicy;
};
// The release cannot be applied in place; it is installed from a download page.
struct UpdateFreshInstallRequired {
    ReleaseDescriptor descriptor;
    ReleaseFreshInstall freshInstall;
    bool required = false;
};
struct UpdateDownloading {
    qint64 receivedBytes = 0;
    qint64 totalBytes = 0;
};
struct UpdateReadyToInstall {
    bool required = false;
};
struct UpdateInstalling {};
struct UpdateFailed {
    std::exception_ptr error;
    UpdateProblemReport problemReport;
};

using UpdateState = std::variant<UpdateIdle, UpdateChecking, UpdateAvailable, UpdateBlockedBySupportPolicy, UpdateFreshInstallRequired,
                                 UpdateDownloading, UpdateReadyToInstall, UpdateInstalling, UpdateFailed>;

struct ManualUpdateCheckUpToDate {};
struct ManualUpdateCheckAvailable {
    ReleaseDescriptor descriptor;
    bool mandatory = false;
};
struct ManualUpdateCheckBlockedBySupportPolicy {
    ReleaseDescriptor descriptor;
};
struct ManualUpdateCheckFreshInstallRequired {
    ReleaseDescriptor descriptor;
};
struct ManualUpdateCheckFailed {
    std::exception_ptr error;
};

using ManualUpdateCheckResult = std::variant<ManualUpdateCheckUpToDate, ManualUpdateCheckAvailable, ManualUpdateCheckBlockedBySupportPolicy,
                                             ManualUpdateCheckFreshInstallRequired, ManualUpdateCheckFailed>;

} // namespace varnel::desktop_updater
