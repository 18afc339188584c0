#pragma once
// The terminal backend of a full-stack server run: passes everything through and completes `ready`
// once the server prints its "Server running." line. `ready` fails when the server exits first, or
// when the run is terminated or disposed before; a failure nobody awaits goes unnoticed.

#include "base/completer.h"
#include "runner/output/output_line_buffer.h"
#include "runner/preview/observing_terminal_backend.h"

namespace varnel::runner {

class ServerpodObservedBackend final : public ObservingTerminalBackend {
public:
    static std::shared_ptr<ServerpodObservedBackend> create(std::shared_ptr<terminal::VarnelTerminalBackend> backend);

    const varnel::Completer<>& ready() const { return ready_; }
    // Looks for the running line until `ready` is settled.
    void observe(const QString& chunk) override;

    QCoro::Task<void> terminate(std::chrono::milliseconds grace) override;
    QCoro::Task<void> dispose() override;

private:
    using ObservingTerminalBackend::ObservingTerminalBackend;
    void cancelStart();

    varnel::Completer<> ready_;
    OutputLineBuffer lines_{4096};
};

} // namespace varnel::runner
