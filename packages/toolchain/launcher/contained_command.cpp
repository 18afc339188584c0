/*
 * Runs a command's release callback at most once, guarded by a flag on the heap that its copies
 * share.
 */
#include "toolchain/launcher/contained_command.h"

namespace varnel::toolchain {

ContainedCommand::ContainedCommand(QString executable, QList<QString> arguments, std::function<void()> release)
    : executable_(std::move(executable)), arguments_(std::move(arguments)), release_(std::move(release)),
      released_(std::make_shared<bool>(false)) {}

void ContainedCommand::release() const
{
    // The flag is set before the callback runs, so a callback that calls release again returns at
    // once.
    if (*released_)
        return;
    *released_ = true;
    if (release_)
        release_();
}

} // namespace varnel::toolchain
