#include "runner/preview/preview_observed_backend.h"

namespace varnel::runner {

bool forEachCompleteLine(QString& carry, const QString& chunk, const std::function<bool(const QString&)>& onLine)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < chunk.size(); ++i) {
        if (chunk[i] != u'\n' && chunk[i] != u'\r')
            continue;
        QString line = std::exchange(carry, QString());
        line += QStringView(chunk).mid(start, i - start);
        start = i + 1;
        if (!onLine(withoutAnsi(line))) {
            carry += QStringView(chunk).mid(start);
            return false;
        }
    }
    carry += QStringView(chunk).mid(start);
    return true;
}

PreviewObservedBackend::PreviewObservedBackend(std::shared_ptr<terminal::VarnelTerminalBackend> backend,
                                               std::function<void(const QUrl&)> onUrl, bool jaspr, std::function<void()> onRefresh,
                                               std::function<void(const QUrl&)> onDebugService,
                                               std::function<void(const FlutterReloadEvent&)> onReloadEvent)
    : backend_(std::move(backend)), onUrl_(std::move(onUrl)), jaspr_(jaspr), onRefresh_(jaspr ? std::move(onRefresh) : nullptr),
      onDebugService_(jaspr ? nullptr : std::move(onDebugService)), onReloadEvent_(std::move(onReloadEvent)),
      urls_(jaspr ? FlutterPreviewUrlParser::jasprPattern() : FlutterPreviewUrlParser::defaultPattern())
{
}

PreviewObservedBackend::~PreviewObservedBackend()
{
    *alive_ = false;
}

void PreviewObservedBackend::observe(const QString& chunk)
{
    const std::shared_ptr<bool> alive = alive_;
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

std::shared_ptr<terminal::TextStream> PreviewObservedBackend::output()
{
    if (output_)
        return output_;
    output_ = std::make_shared<terminal::TextStream>();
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
