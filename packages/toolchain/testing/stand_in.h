#pragma once
// Small executables written by tests: a script with an interpreter line, made executable.

#include <QByteArray>
#include <QString>

namespace varnel::toolchain::testing {

// Writes `body` at `path` (creating folders) as an executable script and returns the path.
QString writeStandIn(const QString& path, const QByteArray& body, const QByteArray& interpreter = "/bin/sh");

} // namespace varnel::toolchain::testing
