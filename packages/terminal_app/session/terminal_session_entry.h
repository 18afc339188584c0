#pragma once
// One terminal tab: its identity, how its child is launched, its status and the preview bookkeeping
// of preview tabs. A tab keeps its id, title, place and launch across restarts; only the child and
// the status change.

#include "base/completer.h"
#include "base/enum_text.h"
#include "base/iso_time.h"
#include "terminal/session/varnel_xterm_session.h"
#include "runner/preview/preview_reload_channel.h"
#include "runner/preview/preview_source_watch.h"
#include "runner/targets/run_target.h"

#include <QMetaObject>
#include <QUrl>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace varnel::terminal_app {

using runner::FlutterReloadKind;
using runner::PreviewReloadChannel;
using runner::PreviewSourceWatch;
using runner::RunTarget;
using runner::RunTargetKind;

VARNEL_ENUM(TerminalSessionKind, shell, run)

// A check run before the child starts; a text is the reason not to start.
using TerminalPreflight = std::function<QCoro::Task<std::optional<QString>>()>;

struct TerminalLaunchSpec {
    QList<QString> arguments;
    // Written into the terminal before the child's first output.
    std::optional<QString> notice;
    TerminalPreflight preflight;
    QString workingDirectory;
};

// What a new tab is opened with: shells, command runs and preview runs differ only in these.
struct TerminalTabRequest {
    TerminalSessionKind kind = TerminalSessionKind::shell;
    QString title;
    TerminalLaunchSpec launch;
    std::optional<QString> runTargetId;
    std::optional<RunTarget> previewTarget;
    std::shared_ptr<PreviewReloadChannel> reload;
    bool observeServer = false;
};

struct TerminalSessionStarting {};
struct TerminalSessionAttached {
    std::shared_ptr<terminal::VarnelXtermSession> session;
};
struct TerminalSessionFailed {
    QString message;
};
using TerminalSessionStatus = std::variant<TerminalSessionStarting, TerminalSessionAttached, TerminalSessionFailed>;

class TerminalSessionEntry {
public:
    QString id;
    QString title;
    TerminalSessionKind kind = TerminalSessionKind::shell;
    std::optional<QString> runTargetId;
    TerminalLaunchSpec launch;
    std::optional<qint64> pid;
    std::optional<RunTarget> previewTarget;
    bool observeServer = false;
    std::shared_ptr<PreviewReloadChannel> reload;
    std::unique_ptr<PreviewSourceWatch> sourceWatch;
    std::optional<QUrl> vmService;
    std::optional<FlutterReloadKind> pendingReload;
    std::optional<varnel::Timestamp> lastReloadSentAt;
    std::optional<varnel::Timestamp> reloadStartedAt;
    std::optional<QString> ownerId;
    std::optional<varnel::Completer<>> serverReady;
    TerminalSessionStatus status = TerminalSessionStarting{};

    bool isStarting() const { return std::holds_alternative<TerminalSessionStarting>(status); }
    bool isFailed() const { return std::holds_alternative<TerminalSessionFailed>(status); }
    // The attached session, if any.
    terminal::VarnelXtermSession* session() const;
    // Starting, or attached with a child that has not ended.
    bool isRunning() const;
    // The title, the short form of the child's title, and the exit code or " (실패)".
    QString displayLabel() const;

    // Signal connections to the attached session, dropped when the manager stops listening.
    QList<QMetaObject::Connection> listening;
    void stopListening();
    void disposeSourceWatch();
};

// The last ":"-part, then the last non-empty "/"-piece, cut to 23 characters and "…" beyond 24.
QString shortTerminalTitle(const QString& title);

} // namespace varnel::terminal_app
