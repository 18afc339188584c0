#pragma once
// Real git for the tests of the read services: repositories, commits and worktrees made on disk.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace varnel::workspace::testing {

// Runs git in `directory` and answers its standard output; throws when git fails.
QByteArray runGit(const QString& directory, const QStringList& arguments);

// `git init` on branch "main" with a committer configured in the repository itself.
void initRepository(const QString& directory);

// Stages everything and commits it.
void commitAll(const QString& directory, const QString& message = QStringLiteral("commit"));

} // namespace varnel::workspace::testing
