#pragma once
// A backend that passes everything through to a pseudo-terminal backend and looks at each line of
// its output (escape sequences removed) on the way, for the run tool's announcements.

#include "terminal/backend/pty_terminal_backend.h"

namespace varnel::terminal_app {

class ObservedTerminalBackend : public terminal::VarnelTerminalBackend {
public:
    explicit ObservedTerminalBackend(std::shared_ptr<terminal::PtyTerminalBackend> inner) : inner_(std::move(inner)) {}

    const std::shared_ptr<terminal::PtyTerminalBackend>& inner() const { return inner_; }

    std::shared_ptr<terminal::TextStream> output() override;
    void write(const QString& text) override { inner_->write(text); }
    bool resize(int columns, int rows) override { return inner_->resize(columns, rows); }
    QCoro::Task<void> terminate(std::chrono::milliseconds grace) override { return inner_->terminate(grace); }
    QCoro::Task<void> dispose() override { return inner_->dispose(); }
    QCoro::Task<int> exitCode() override { return inner_->exitCode(); }

    // `text` without terminal escape sequences and carriage returns.
    static QString withoutEscapes(const QString& text);

protected:
    // Each complete line of output, without escape sequences.
    virtual void observeLine(const QString& line) = 0;

private:
    std::shared_ptr<terminal::PtyTerminalBackend> inner_;
    std::shared_ptr<terminal::TextStream> output_;
    QString partial_;
    // Lives as long as the backend; the inner stream's listener checks it before touching `this`.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

public:
    ~ObservedTerminalBackend() override { *alive_ = false; }
};

} // namespace varnel::terminal_app
