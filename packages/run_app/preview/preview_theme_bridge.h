#pragma once
// Pushes the preview's theme into a page that offers the theme interface
// (`window.varnelPreviewTheme`, version 1). A page that does not offer it yet is probed again after
// 500 ms, doubling up to 4 s, so an app that installs the interface late still gets the theme.

#include "base/clock.h"
#include "run_app/preview/preview_evaluate.h"
#include "vexa_core/theme/core_theme_data.h"

#include <functional>
#include <optional>

namespace varnel::run_app {

class PreviewThemeBridge {
public:
    // `timers` must outlive every synchronisation.
    PreviewThemeBridge(PreviewEvaluate evaluate, varnel::TimerSource& timers);

    QCoro::Task<bool> supportsTheme() const;
    QCoro::Task<bool> apply(const vexa_core::CoreThemeData& theme) const;
    // Probes until the page takes the theme (none: just until it offers the interface), telling
    // `onReport` each change of whether it is connected. The answer cancels it; results arriving
    // after that are dropped.
    std::function<void()> synchronize(std::optional<vexa_core::CoreThemeData> theme, std::function<void(bool)> onReport) const;

private:
    PreviewEvaluate evaluate_;
    varnel::TimerSource* timers_;
};

} // namespace varnel::run_app
