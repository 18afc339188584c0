#pragma once
// What a launched child inherits of our descriptors: the standard streams it was given and nothing
// else. Any descriptor of ours that lacks close-on-exec (one a library opened without it) would
// otherwise reach sandboxes and terminals.

namespace varnel::toolchain {

// Marks every descriptor above the standard streams close-on-exec. Called in the child between fork
// and exec, so it only makes async-signal-safe calls; descriptors that already close on exec (the
// start report pipe of a launcher) keep working until the exec.
void keepOnlyStandardStreamsAcrossExec() noexcept;

} // namespace varnel::toolchain
