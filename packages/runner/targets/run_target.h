#pragma once
// One runnable thing of the workspace: the command line of a normal run and, for the two
// previewable kinds, the executable and arguments that serve the app on the loopback interface.
// Values never change; companion targets are fresh copies.

#include "runner/targets/run_target_kind.h"

#include <QList>
#include <QString>
#include <optional>
#include <ostream>

namespace varnel::runner {

// A front end that a full-stack server declares: its package folder (absolute, normalised), the
// "--dart-define=" and "--flavor=" arguments it is started with, and whether it starts with the server.
struct FrontendLaunchConfiguration {
    QString path;
    QList<QString> arguments;
    bool autoLaunch = true;

    bool operator==(const FrontendLaunchConfiguration&) const = default;
};

// What a preview run starts: the executable and its argument list.
struct PreviewLaunch {
    QList<QString> arguments;
    QString executable;

    bool operator==(const PreviewLaunch&) const = default;
};

struct RunTarget {
    QString name;
    RunTargetKind kind = RunTargetKind::dartApp;
    QString directory;
    QString command;
    // Only previews of an FVM-pinned workspace; the other kinds carry the prefix in `command`.
    bool usesFvm = false;
    bool supportsWeb = true;
    QList<FrontendLaunchConfiguration> frontends;
    QList<QString> extraArguments;
    bool jasprCliDependency = true;

    bool operator==(const RunTarget&) const = default;

    // kind name + ":" + directory: the key of run sessions, menu items and preview state.
    QString id() const;
    QString previewRunId() const { return QStringLiteral("preview:") + id(); }
    // kind label + ": " + name.
    QString label() const;
    QString executable() const;
    bool isPreviewable() const { return kind == RunTargetKind::flutterApp || kind == RunTargetKind::jasprWeb; }
    QList<QString> previewArguments() const;
    // The given arguments, or the preview arguments when none are given, and their executable.
    PreviewLaunch previewLaunchFor(const std::optional<QList<QString>>& arguments = std::nullopt) const;
    // For a server: the previewable targets of `allTargets` that its auto-launched front ends name,
    // each with that front end's arguments appended.
    QList<RunTarget> companionTargets(const QList<RunTarget>& allTargets) const;

    QString toString() const;
};

size_t qHash(const RunTarget& target, size_t seed = 0);
void PrintTo(const RunTarget& target, std::ostream* out);

} // namespace varnel::runner
