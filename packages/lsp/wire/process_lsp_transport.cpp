#include "lsp/wire/process_lsp_transport.h"

namespace varnel::lsp {

void ProcessLspTransport::send(const QByteArray& frame)
{
    try {
        process_->stdin().write(frame);
    } catch (...) {
        // A server without input or with a closed pipe: the frame goes nowhere, by contract.
    }
}

QCoro::Task<void> ProcessLspTransport::close()
{
    auto process = process_;
    try {
        process->stdin().close();
    } catch (...) {
    }
    process->kill();
    co_return;
}

} // namespace varnel::lsp
