/*
 * Turns a snapshot into one line of readable text and into a hash, both built from the same six
 * fields that equality compares.
 */
#include "source_control_app/git/git_workspace_snapshot.h"

#include <QHash>

namespace varnel::source_control_app {

namespace {
QString orNull(const std::optional<QString>& text) { return text.value_or(QStringLiteral("null")); }
} // namespace

QString GitWorkspaceSnapshot::toString() const
{
    // One multi-argument arg call fills the places in a single pass, so a path that holds "%1" is
    // printed as it is and not substituted.
    return QStringLiteral("GitWorkspaceSnapshot(branch: %1, head: %2, stagedRaw: %3, staged: [%4], unmerged: %5, pushTarget: %6)")
        .arg(orNull(branch), orNull(head), stagedRaw, staged.join(QLatin1String(", ")),
             unmerged ? QStringLiteral("true") : QStringLiteral("false"),
             pushTarget ? pushTarget->toString() : QStringLiteral("null"));
}

size_t qHash(const GitWorkspaceSnapshot& snapshot, size_t seed)
{
    // No branch hashes like an empty one, which costs at most a collision, since equality still
    // tells them apart.
    return qHashMulti(seed, snapshot.branch.value_or(QString()), snapshot.head.value_or(QString()), snapshot.stagedRaw,
                      snapshot.staged, snapshot.unmerged, snapshot.pushTarget ? qHash(*snapshot.pushTarget) : size_t(0));
}

void PrintTo(const GitWorkspaceSnapshot& snapshot, std::ostream* out) { *out << snapshot.toString().toStdString(); }

} // namespace varnel::source_control_app
