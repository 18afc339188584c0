#pragma once
// What the terminal needs of a runnable package of the workspace. The run-target subsystem owns the
// discovery of targets; this is the shape it hands to the session manager.

#include "base/enum_text.h"

#include <QList>
#include <QString>

namespace varnel::terminal_app {

VARNEL_ENUM(RunTargetKind, dartApp, dartTest, flutterApp, jasprWeb, serverpodStack)

// A front end of a full-stack target: the package path of an app started beside the server.
struct RunTargetFrontEnd {
    QString path;
    bool autoLaunch = true;
    QList<QString> extraArguments;
    bool operator==(const RunTargetFrontEnd&) const = default;
};

struct PreviewLaunch {
    QList<QString> arguments;
    QString executable;
};

struct RunTarget {
    QString name;
    RunTargetKind kind = RunTargetKind::dartApp;
    // The kind's display label, as the run subsystem shows it ("Flutter", …).
    QString kindLabel;
    QString packageDirectory;
    // Run through the login shell as "exec " + command.
    QString command;
    // For a Flutter app: whether the package has a web folder.
    bool hasWeb = false;
    bool fvm = false;
    QList<RunTargetFrontEnd> frontEnds;
    QList<QString> extraArguments;

    bool operator==(const RunTarget&) const = default;

    // kind name + ":" + package directory: the key of run tabs and pending runs.
    QString id() const;
    // "preview:" + id: the key of preview states.
    QString previewRunId() const;
    // kind label + ": " + name: the title of a run tab.
    QString label() const;
    bool isPreviewed() const { return kind == RunTargetKind::flutterApp || kind == RunTargetKind::jasprWeb; }
    QList<QString> previewArguments() const;
    // The given arguments (or the preview arguments) and the executable that runs them.
    PreviewLaunch previewLaunchFor(const std::optional<QList<QString>>& arguments = std::nullopt) const;
    // The previewed apps started with this full-stack target, with the front end's extra arguments.
    QList<RunTarget> companionTargets(const QList<RunTarget>& allTargets) const;
};

} // namespace varnel::terminal_app
