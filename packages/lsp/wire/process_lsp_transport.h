#pragma once
// The transport over a launched language-server process. The process object is shared with the
// service, which watches its exit; this transport never reads the standard error stream.

#include "core/contract/launched_process.h"
#include "lsp/wire/lsp_transport.h"

#include <memory>

namespace varnel::lsp {

class ProcessLspTransport final : public LspTransport {
public:
    explicit ProcessLspTransport(std::shared_ptr<core::LaunchedProcess> process) : process_(std::move(process)) {}

    std::shared_ptr<core::ByteStream> incoming() override { return process_->stdout(); }
    void send(const QByteArray& frame) override;
    // Closes standard input, then kills the process; does not wait for it to exit.
    QCoro::Task<void> close() override;

private:
    std::shared_ptr<core::LaunchedProcess> process_;
};

} // namespace varnel::lsp
