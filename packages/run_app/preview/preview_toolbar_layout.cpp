/*
 * Turns the preview's run state and the header's width into the text, tone, address and fold that
 * the header shows. setWidth and setRunState store their input and signal; the getters then
 * compute the strings anew from the stored state through the free functions here. The address
 * depends on both inputs, so either setter signals it.
 */
#include "run_app/preview/preview_toolbar_layout.h"

#include "vexa_kit/animation/frame_scheduler.h"
#include "vexa_kit/app/vexa_kit_services.h"

#include <cmath>

namespace varnel::run_app {

QString previewStatusText(const runner::PreviewRunState& state)
{
    return runner::label(state);
}

QString previewStatusTone(const runner::PreviewRunState& state)
{
    if (std::holds_alternative<runner::PreviewFailed>(state) || std::holds_alternative<runner::PreviewEnded>(state))
        return QStringLiteral("destructive");
    if (std::holds_alternative<runner::PreviewShowing>(state))
        return QStringLiteral("success");
    if (std::holds_alternative<runner::PreviewWaiting>(state))
        return QStringLiteral("info");
    return QStringLiteral("neutral");
}

QString previewAddressText(const runner::PreviewRunState& state, bool compact)
{
    if (const auto* showing = std::get_if<runner::PreviewShowing>(&state)) {
        const QString authority = showing->url.authority();
        if (!authority.isEmpty())
            return authority;
    }
    return compact ? QString() : previewStatusText(state);
}

PreviewToolbarLayout::PreviewToolbarLayout(QObject* parent) : QObject(parent) {}

void PreviewToolbarLayout::setWidth(double width)
{
    // Rounded first: 399.4 folds the header, while 399.5 counts as 400 and does not.
    const bool compact = std::round(width) < 400;
    // Must be worked out before compact_ is overwritten below; an unset compact_ counts as not
    // compact, so a narrow first layout also turns compact.
    const bool turnsCompact = compact && compact_ != std::optional<bool>(true);
    // Without the check on compact_, a first width of 0 would equal the initial width_ and never
    // be laid out.
    if (width_ == width && compact_)
        return;
    width_ = width;
    compact_ = compact;
    emit layoutChanged();
    emit runStateChanged();
    if (turnsCompact && !optionsOpen_)
        scheduler()->addPostFrameCallback(this, [this] { emit closePopovers(); });
}

void PreviewToolbarLayout::setRunState(const runner::PreviewRunState& state)
{
    if (runState_ == state)
        return;
    runState_ = state;
    emit runStateChanged();
}

void PreviewToolbarLayout::pressOptions()
{
    emit closePopovers();
    optionsOpen_ = !optionsOpen_;
    emit optionsOpenChanged();
}

vexa_kit::FrameScheduler* PreviewToolbarLayout::scheduler() const
{
    return scheduler_ ? scheduler_ : vexa_kit::VexaKitServices::of(this).frameScheduler();
}

} // namespace varnel::run_app
