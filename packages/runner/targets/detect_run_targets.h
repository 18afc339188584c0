#pragma once
// Finds the runnable packages of a workspace folder: every pubspec.yaml in the folder and three levels
// below it (tool, platform and build folders skipped, links never followed), each package giving at
// most one app target and one test target, sorted by kind and then folder.

#include "runner/targets/run_target.h"

#include <QCoroTask>

namespace varnel::runner {

// Fails with the error of a folder that cannot be listed, a pubspec.yaml that is not UTF-8 text, or
// YAML that does not parse where it is read (a server's pubspec, identity.yaml).
QCoro::Task<QList<RunTarget>> detectRunTargets(QString workspaceFolder);

// The same walk, done at once; the task above only wraps it.
QList<RunTarget> detectRunTargetsNow(const QString& workspaceFolder);

} // namespace varnel::runner
