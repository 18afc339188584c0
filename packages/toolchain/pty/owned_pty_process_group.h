#pragma once
// The process group of a terminal's child, which the system may signal as a whole: what the child
// started without leaving its group ends with it. Only a group that the child leads, and never the
// program's own group, can be captured.

#include "base/async.h"
#include "base/clock.h"

#include <QCoroTask>
#include <chrono>
#include <memory>

namespace varnel::toolchain {

class OwnedPtyProcessGroup final : public std::enable_shared_from_this<OwnedPtyProcessGroup> {
public:
    static constexpr std::chrono::milliseconds pollInterval{20};

    // None when `pid` is not positive, does not lead its own group, or is in the program's group.
    static std::shared_ptr<OwnedPtyProcessGroup> capture(qint64 pid, varnel::Clock& clock, varnel::TimerSource& timers);

    qint64 id() const { return id_; }
    // Something is left in the group.
    bool isAlive() const;
    // SIGKILL to the whole group; true when the call succeeded.
    bool kill();
    // SIGTERM to the group, then SIGKILL when anything is still alive after the grace. The first
    // call's operation is shared by every later call, whatever grace they pass.
    QCoro::Task<void> terminate(std::chrono::milliseconds grace = std::chrono::milliseconds(2000));

private:
    OwnedPtyProcessGroup(qint64 id, varnel::Clock& clock, varnel::TimerSource& timers) : id_(id), clock_(clock), timers_(timers) {}
    static QCoro::Task<void> runTermination(std::shared_ptr<OwnedPtyProcessGroup> self, std::chrono::milliseconds grace);

    qint64 id_;
    varnel::Clock& clock_;
    varnel::TimerSource& timers_;
    varnel::SharedOperation<void> termination_;
};

} // namespace varnel::toolchain
