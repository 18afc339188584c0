#pragma once
// Runs git for a test fixture with a fixed committer, so fixtures commit without any git config of
// the machine's.

#include <QString>
#include <QStringList>

namespace varnel::toolchain::testing {

// Runs `git <arguments>` in `folder` and returns its trimmed standard output; a failure of git fails
// the current test.
QString runGit(const QString& folder, const QStringList& arguments);

} // namespace varnel::toolchain::testing
