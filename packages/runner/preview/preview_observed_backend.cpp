/*
 * Cuts terminal output into lines, strips their ANSI codes and turns what the parsers find into
 * callbacks. The jaspr flag fixes the mode at construction: a Flutter run reports debug service
 * addresses, a Jaspr run reports style refreshes, and both report page addresses and reload
 * events. Results are first gathered for the whole chunk and then reported, except the refreshes,
 * which are reported while their lines are read. A callback may destroy this object, so the alive
 * flag is checked before members are used again.
 */
#include "runner/preview/preview_observed_backend.h"

#include <QStringMatcher>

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
    // Held as a copy of the shared pointer, so the flag can still be read after a callback has
    // destroyed this object.
    const std::shared_ptr<bool> alive = this->alive();
    std::optional<QUrl> url;
    std::optional<QUrl> debugService;
    QList<FlutterReloadEvent> events;
    QString storage;
    lines_.add(chunk, [&](QStringView line) {
        const QStringView text = withoutAnsi(line, storage);
        // Both address parsers want "://"; looking once spares the other a pass over every line.
        const bool mayHoldAddress = containsSchemeMark(text);
        // A later address in the same chunk replaces an earlier one, so onUrl_ is called at most
        // once per chunk, with the last address.
        if (auto address = mayHoldAddress ? urls_.cleanLine(text) : std::nullopt)
            url = std::move(address);
        reloads_.cleanLine(text, events);
        if (auto address = mayHoldAddress && !jaspr_ ? debugService_.cleanLine(text) : std::nullopt)
            debugService = std::move(address);
    });
    // The text after the last line break is offered to the reload parser as well, so it need not
    // wait for the line to end.
    reloads_.unfinishedLine(lines_.carryOver(), events);

    if (url && onUrl_) {
        onUrl_(*url);
        if (!*alive)
            return;
    }
    for (const FlutterReloadEvent& event : events) {
        if (onReloadEvent_)
            onReloadEvent_(event);
        // The events list is local and outlives this object, but onReloadEvent_ is a member, so
        // the loop must stop here once the object is gone.
        if (!*alive)
            return;
    }
    if (!jaspr_) {
        if (debugService && onDebugService_)
            onDebugService_(*debugService);
        return;
    }
    static const QStringMatcher generated(u"Generated main.css");
    // Unlike the page address, refreshes are not merged: two matching lines in one chunk give two
    // calls. The flag is tested first because the first call may already have destroyed the
    // object.
    refreshLines_.add(chunk, [&](QStringView line) {
        if (*alive && onRefresh_ && containsText(withoutAnsi(line, storage), generated))
            onRefresh_();
    });
}

} // namespace varnel::runner
