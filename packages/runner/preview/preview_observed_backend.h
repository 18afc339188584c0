#pragma once
// The terminal backend of a preview run: passes everything through to the run's pseudo-terminal
// backend and, on the way, feeds each output chunk to the page-address, reload and debug-service
// parsers (Flutter) or watches for Jaspr's style regeneration, calling back synchronously.

#include "runner/output/flutter_debug_service_parser.h"
#include "runner/output/flutter_preview_url_parser.h"
#include "runner/output/flutter_reload_output_parser.h"
#include "runner/preview/observing_terminal_backend.h"

namespace varnel::runner {

class PreviewObservedBackend final : public ObservingTerminalBackend {
public:
    static constexpr qsizetype refreshCarryOverLimit = 4096;

    PreviewObservedBackend(std::shared_ptr<terminal::VarnelTerminalBackend> backend, std::function<void(const QUrl&)> onUrl,
                           bool jaspr, std::function<void()> onRefresh = {},
                           std::function<void(const QUrl&)> onDebugService = {},
                           std::function<void(const FlutterReloadEvent&)> onReloadEvent = {});

    // The parsers in order (page address, reload, debug service), then Jaspr's refresh lines; each
    // callback gets what the parsers would give for the whole chunk one after the other.
    void observe(const QString& chunk) override;

private:
    std::function<void(const QUrl&)> onUrl_;
    bool jaspr_;
    std::function<void()> onRefresh_;
    std::function<void(const QUrl&)> onDebugService_;
    std::function<void(const FlutterReloadEvent&)> onReloadEvent_;
    FlutterPreviewUrlParser urls_;
    FlutterReloadOutputParser reloads_;
    FlutterDebugServiceParser debugService_;
    // The parsers' lines, cut once for all three (their carry-overs would be the same text).
    OutputLineBuffer lines_;
    OutputLineBuffer refreshLines_{refreshCarryOverLimit};
};

} // namespace varnel::runner
