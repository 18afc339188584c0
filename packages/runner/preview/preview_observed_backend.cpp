#include "runner/preview/preview_observed_backend.h"

namespace varnel::runner {

PreviewObservedBackend::PreviewObservedBackend(std::shared_ptr<terminal::VarnelTerminalBackend> backend,
                                               std::function<void(const QUrl&)> onUrl, bool jaspr, std::function<void()> onRefresh,
                                               std::function<void(const QUrl&)> onDebugService,
                                               std::function<void(const FlutterReloadEvent&)> onReloadEvent)
    : ObservingTerminalBackend(std::move(backend)), onUrl_(std::move(onUrl)), jaspr_(jaspr), onRefresh_(jaspr ? std::move(onRefresh) : nullptr),
      onDebugService_(jaspr ? nullptr : std::move(onDebugService)), onReloadEvent_(std::move(onReloadEvent)),
      urls_(jaspr ? FlutterPreviewUrlParser::jasprPattern() : FlutterPreviewUrlParser::defaultPattern())
{
}

void PreviewObservedBackend::observe(const QString& chunk)
{
    const std::shared_ptr<bool> alive = this->alive();
    if (auto url = urls_.add(chunk); url && onUrl_) {
        onUrl_(*url);
        if (!*alive)
            return;
    }
    for (const FlutterReloadEvent& event : reloads_.add(chunk)) {
        if (onReloadEvent_)
            onReloadEvent_(event);
        if (!*alive)
            return;
    }
    if (!jaspr_) {
        if (auto address = debugService_.add(chunk); address && onDebugService_)
            onDebugService_(*address);
        return;
    }
    forEachCompleteLine(refreshCarry_, chunk, [&](const QString& line) {
        if (line.contains(u"Generated main.css") && onRefresh_)
            onRefresh_();
        return *alive;
    });
    if (*alive && refreshCarry_.size() > refreshCarryOverLimit)
        refreshCarry_ = refreshCarry_.right(refreshCarryOverLimit);
}

} // namespace varnel::runner
