#pragma once
// Runs this test binary again as a child that works a gate over a given workspace until it crashes
// on purpose or is killed, so that interrupted commits are real: the process is gone and a new gate
// meets what it left on disk.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <memory>

namespace varnel::workspace::testing {

// The exit status of a child that stopped itself at its crash point.
constexpr int crashExitCode = 86;

// Starts the child with `variables` added to this process's environment.
std::unique_ptr<QProcess> startGateChild(const QProcessEnvironment& variables);

} // namespace varnel::workspace::testing
