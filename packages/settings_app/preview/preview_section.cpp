/*
 * Keeps a view-side copy of the preview preferences and passes each user choice on to the store.
 * Loading and saving are detached coroutines, so callers return at once and learn the outcome
 * through changed(). One busy flag covers both: it starts set, the first load clears it, and each
 * save holds it until its end, so a choice made meanwhile is dropped, not queued.
 */
#include "settings_app/preview/preview_section.h"

#include "base/async.h"

#include <QCoroTimer>

namespace varnel::settings_app {

PreviewSection::PreviewSection(PreviewSettingsStore store, std::function<void()> onChanged, QObject* parent)
    : QObject(parent), store_(store), onChanged_(std::move(onChanged))
{
    varnel::detach(load(), QStringLiteral("reading the preview settings"));
}

QCoro::Task<void> PreviewSection::load()
{
    // Taken before the first suspension, because the section can be destroyed during any wait;
    // members are touched again only after the guard says it is alive.
    const LifetimeGuard guard = lifetime_.guard();
    // From the next turn of the event loop: the view shows the section loading before any value.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    if (!guard.alive())
        co_return;
    // A copy in the coroutine frame, so the second read does not reach through a section that went
    // away during the first.
    const PreviewSettingsStore store = store_;
    const PreviewReflectTiming timing = co_await store.reflectTiming();
    const PreviewDisplayPreferences display = co_await store.displayPreferences();
    if (!guard.alive())
        co_return;
    timing_ = timing;
    display_ = display;
    busy_ = false;
    emit changed();
}

void PreviewSection::chooseReflectOnSave(bool onSave)
{
    const PreviewReflectTiming timing = onSave ? PreviewReflectTiming::onSave : PreviewReflectTiming::manual;
    start([timing](const PreviewSettingsStore& store) { return store.setReflectTiming(timing); });
}

void PreviewSection::setKeepLastGood(bool value)
{
    start([value](const PreviewSettingsStore& store) { return store.setKeepLastGood(value); });
}

void PreviewSection::setShowAgentFiles(bool value)
{
    start([value](const PreviewSettingsStore& store) { return store.setShowAgentFiles(value); });
}

void PreviewSection::start(std::function<QCoro::Task<void>(const PreviewSettingsStore&)> write)
{
    if (busy_)
        return;
    varnel::detach(save(std::move(write)), QStringLiteral("saving a preview setting"));
}

QCoro::Task<void> PreviewSection::save(std::function<QCoro::Task<void>(const PreviewSettingsStore&)> write)
{
    const LifetimeGuard guard = lifetime_.guard();
    busy_ = true;
    error_.reset();
    emit changed();
    const PreviewSettingsStore store = store_;
    // Copied for the same reason as the store: a write that outlives the section still reports its
    // success.
    const std::function<void()> onChanged = onChanged_;
    bool failed = false;
    try {
        co_await write(store);
        if (onChanged)
            onChanged();
        // Reached only if neither the write nor the callback threw; a throw from either one, or
        // from these reads, ends in the same error text.
        const PreviewReflectTiming timing = co_await store.reflectTiming();
        const PreviewDisplayPreferences display = co_await store.displayPreferences();
        if (guard.alive()) {
            timing_ = timing;
            display_ = display;
        }
    } catch (...) {
        failed = true;
    }
    if (!guard.alive())
        co_return;
    if (failed)
        error_ = notSavedText;
    busy_ = false;
    emit changed();
}

} // namespace varnel::settings_app
