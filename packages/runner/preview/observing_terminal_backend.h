#pragma once
// A terminal backend that passes everything through to the run's own backend and shows each output
// chunk to `observe` before passing it on unchanged, so the terminal view shows it like any other.

#include "terminal/backend/varnel_terminal_backend.h"

#include <memory>

namespace varnel::runner {

class ObservingTerminalBackend : public terminal::VarnelTerminalBackend {
public:
    explicit ObservingTerminalBackend(std::shared_ptr<terminal::VarnelTerminalBackend> backend) : backend_(std::move(backend)) {}
    ~ObservingTerminalBackend() override { *alive_ = false; }

    // Looks at one chunk, as the output stream does for each chunk before passing it on.
    virtual void observe(const QString& chunk) = 0;

    std::shared_ptr<terminal::TextStream> output() override;
    void write(const QString& text) override { backend_->write(text); }
    bool resize(int columns, int rows) override { return backend_->resize(columns, rows); }
    QCoro::Task<void> terminate(std::chrono::milliseconds grace) override { return backend_->terminate(grace); }
    QCoro::Task<void> dispose() override { return backend_->dispose(); }
    QCoro::Task<int> exitCode() override { return backend_->exitCode(); }

protected:
    const std::shared_ptr<terminal::VarnelTerminalBackend>& backend() const { return backend_; }
    // False once the backend is gone: a callback of `observe` may have released it.
    const std::shared_ptr<bool>& alive() const { return alive_; }

private:
    std::shared_ptr<terminal::VarnelTerminalBackend> backend_;
    std::shared_ptr<terminal::TextStream> output_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace varnel::runner
