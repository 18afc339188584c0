#pragma once
// The terminal backend of a full-stack server run: passes everything through and completes `ready`
// once the server prints its "Server running." line. `ready` fails when the server exits first, or
// when the run is terminated or disposed before; a failure nobody awaits goes unnoticed.

#include "base/completer.h"
#include "terminal/backend/pty_terminal_backend.h"

namespace varnel::runner {

class ServerpodObservedBackend final : public terminal::VarnelTerminalBackend {
public:
    static std::shared_ptr<ServerpodObservedBackend> create(std::shared_ptr<terminal::VarnelTerminalBackend> backend);
    ~ServerpodObservedBackend() override;

    const varnel::Completer<>& ready() const { return ready_; }
    // Runs one chunk through the readiness watch, as the output stream does for each chunk.
    void observe(const QString& chunk);

    std::shared_ptr<terminal::TextStream> output() override;
    void write(const QString& text) override { backend_->write(text); }
    bool resize(int columns, int rows) override { return backend_->resize(columns, rows); }
    QCoro::Task<void> terminate(std::chrono::milliseconds grace) override;
    QCoro::Task<void> dispose() override;
    QCoro::Task<int> exitCode() override { return backend_->exitCode(); }

private:
    explicit ServerpodObservedBackend(std::shared_ptr<terminal::VarnelTerminalBackend> backend) : backend_(std::move(backend)) {}
    void cancelStart();

    std::shared_ptr<terminal::VarnelTerminalBackend> backend_;
    varnel::Completer<> ready_;
    QString carry_;
    std::shared_ptr<terminal::TextStream> output_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace varnel::runner
