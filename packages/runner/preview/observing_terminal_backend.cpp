/*
 * Creates the shared output stream on first request and feeds it after `observe`.
 */
#include "runner/preview/observing_terminal_backend.h"

namespace varnel::runner {

std::shared_ptr<terminal::TextStream> ObservingTerminalBackend::output()
{
    if (output_)
        return output_;
    output_ = std::make_shared<terminal::TextStream>();
    // The callback owns a copy of the flag, since `observe` may destroy this object.
    backend_->output()->listen([this, alive = alive_](const QString& chunk) {
        if (!*alive)
            return;
        observe(chunk);
        if (*alive)
            output_->add(chunk);
    });
    return output_;
}

} // namespace varnel::runner
