#pragma once
// The terminal backend of a preview run: passes everything through to the run's pseudo-terminal
// backend and, on the way, feeds each output chunk to the page-address, reload and debug-service
// parsers (Flutter) or watches for Jaspr's style regeneration, calling back synchronously.

#include "runner/output/flutter_debug_service_parser.h"
#include "runner/output/flutter_preview_url_parser.h"
#include "runner/output/flutter_reload_output_parser.h"
#include "terminal/backend/pty_terminal_backend.h"

#include <functional>

namespace varnel::runner {

class PreviewObservedBackend final : public terminal::VarnelTerminalBackend {
public:
    static constexpr qsizetype refreshCarryOverLimit = 4096;

    PreviewObservedBackend(std::shared_ptr<terminal::VarnelTerminalBackend> backend, std::function<void(const QUrl&)> onUrl,
                           bool jaspr, std::function<void()> onRefresh = {},
                           std::function<void(const QUrl&)> onDebugService = {},
                           std::function<void(const FlutterReloadEvent&)> onReloadEvent = {});
    ~PreviewObservedBackend() override;

    // Runs one chunk through the parsers and callbacks, as the output stream does for each chunk.
    void observe(const QString& chunk);

    std::shared_ptr<terminal::TextStream> output() override;
    void write(const QString& text) override { backend_->write(text); }
    bool resize(int columns, int rows) override { return backend_->resize(columns, rows); }
    QCoro::Task<void> terminate(std::chrono::milliseconds grace) override { return backend_->terminate(grace); }
    QCoro::Task<void> dispose() override { return backend_->dispose(); }
    QCoro::Task<int> exitCode() override { return backend_->exitCode(); }

private:
    std::shared_ptr<terminal::VarnelTerminalBackend> backend_;
    std::function<void(const QUrl&)> onUrl_;
    bool jaspr_;
    std::function<void()> onRefresh_;
    std::function<void(const QUrl&)> onDebugService_;
    std::function<void(const FlutterReloadEvent&)> onReloadEvent_;
    FlutterPreviewUrlParser urls_;
    FlutterReloadOutputParser reloads_;
    FlutterDebugServiceParser debugService_;
    QString refreshCarry_;
    std::shared_ptr<terminal::TextStream> output_;
    // Cleared when the backend goes; the inner stream's listener checks it before touching `this`.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Splits `carry` + `chunk` at CR and LF, keeps the unfinished rest in `carry` and calls `onLine` with
// each complete line, ANSI sequences removed. Answers false when `onLine` asked to stop.
bool forEachCompleteLine(QString& carry, const QString& chunk, const std::function<bool(const QString&)>& onLine);

} // namespace varnel::runner
