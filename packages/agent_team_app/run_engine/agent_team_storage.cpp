#include "agent_team_app/run_engine/agent_team_storage.h"

#include "agent_team_app/run_engine/agent_team_file.h"
#include "base/failures.h"
#include "base/posix_file.h"

#include <QRegularExpression>

namespace varnel::agent_team_app {

void AgentTeamStorage::writeMetadata(const QString& text) const
{
    const QString target = directory_ + QLatin1Char('/') + QString::fromLatin1(agentTeamFileName);
    const QString temporary = target + QStringLiteral(".tmp");
    posix::createDirectories(directory_);
    posix::writeFileSynced(temporary, text.toUtf8());
    posix::renamePath(temporary, target);
    // The rename itself survives a power cut only once the folder is flushed.
    posix::syncFolder(directory_);
}

QString AgentTeamStorage::createRunDirectory(const QString& runId) const
{
    // Anchored as a whole: a "$" would also match before a final line feed.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9][A-Za-z0-9_-]*")));
    if (!pattern.match(runId).hasMatch())
        throw InvalidArgumentError(QStringLiteral("runId"), runId, QStringLiteral("Invalid private run identifier"));
    const QString folder = directory_ + QLatin1Char('/') + runId;
    posix::createDirectories(folder);
    return folder;
}

} // namespace varnel::agent_team_app
