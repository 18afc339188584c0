#pragma once
// What the preview tab knows of one target's preview run: nothing yet, waiting for the page address,
// showing it, ended, or failed to start. Each state has the short label and the sentence the tab shows.

#include "runner/output/flutter_reload_event.h"

#include <QString>
#include <QUrl>
#include <optional>
#include <ostream>
#include <variant>

namespace varnel::runner {

struct PreviewIdle {
    bool operator==(const PreviewIdle&) const = default;
};

struct PreviewWaiting {
    bool operator==(const PreviewWaiting&) const = default;
};

struct PreviewShowing {
    QUrl url;
    std::optional<QUrl> vmServiceUri;
    // Raised by every Jaspr page refresh; the tab adds its own reload count to it.
    int reloadGeneration = 0;
    std::optional<FlutterReloadEvent> lastReload;
    // The run has a reload channel, so saved sources reach the page without the user's help.
    bool watchesSaves = false;

    bool operator==(const PreviewShowing&) const = default;
    // "PreviewShowing(<url>, vmService: <masked address or null>)": the access code is never shown.
    QString toString() const;
};

struct PreviewEnded {
    // The exit code of the run's terminal session when its child was seen to end.
    std::optional<int> exit;
    bool operator==(const PreviewEnded&) const = default;
};

struct PreviewFailed {
    QString reason;
    bool operator==(const PreviewFailed&) const = default;
};

using PreviewRunState = std::variant<PreviewIdle, PreviewWaiting, PreviewShowing, PreviewEnded, PreviewFailed>;

// "주소 없음", "주소 대기", "표시 중", "러너 종료", "실행 실패".
QString label(const PreviewRunState& state);
QString message(const PreviewRunState& state);
QString toString(const PreviewRunState& state);
void PrintTo(const PreviewRunState& state, std::ostream* out);

} // namespace varnel::runner
