#pragma once
// What a verification learns of a worktree before its checks run, read once: whether it is a Dart or
// Flutter project, which toolchain command runs (a pinned SDK's when the project pins one), its test
// files by check, whether it has sources at all and which desktop device integration tests use.

#include "agent_team_app/run_engine/team_check.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace varnel::agent_team_app {

struct VerificationProject {
    bool hasPubspec = false;
    bool isFlutter = false;
    bool hasSources = false;
    // "dart", "flutter" or the absolute path of a pinned SDK's tool.
    QString executable = QStringLiteral("dart");
    // "macos" for a Flutter project with a macos folder.
    std::optional<QString> device;
    // pinnedSdkUnavailable or invalidProject when the project cannot be verified.
    std::optional<TeamCheckReason> reason;
    // Paths relative to the worktree, sorted; analyze has none.
    QHash<TeamCheck, QList<QString>> targets;

    QList<QString> targetsOf(TeamCheck check) const { return targets.value(check); }

    // Never fails: a file that cannot be read or parsed sets `reason` to invalidProject and keeps
    // what was learned before it. Symbolic links inside the test and source folders are not followed.
    static VerificationProject read(const QString& worktree, const QString& repositoryRoot);
};

} // namespace varnel::agent_team_app
