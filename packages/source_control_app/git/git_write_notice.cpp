/*
 * Gives the three outcomes of a write, and the variant that holds one of them, their text and
 * their hashes. Each is built on the text and hash of the snapshot or failure inside it, and an
 * absent optional prints as "null".
 */
#include "source_control_app/git/git_write_notice.h"

#include <QHash>

namespace varnel::source_control_app {

QString GitCommitted::toString() const
{
    return QStringLiteral("GitCommitted(snapshot: %1, files: %2)").arg(snapshot.toString(), QString::number(files));
}

QString GitPushed::toString() const
{
    return QStringLiteral("GitPushed(snapshot: %1, commits: %2, upToDate: %3)")
        .arg(snapshot.toString(), commits ? QString::number(*commits) : QStringLiteral("null"),
             upToDate ? QStringLiteral("true") : QStringLiteral("false"));
}

QString GitWriteProblem::toString() const
{
    return QStringLiteral("GitWriteProblem(failure: %1, pushSnapshot: %2)")
        .arg(failure.text(), pushSnapshot ? pushSnapshot->toString() : QStringLiteral("null"));
}

QString toString(const GitWriteNotice& notice)
{
    // The generic lambda is compiled for each alternative, so a type added to the variant needs
    // its own toString() or this stops building.
    return std::visit([](const auto& value) { return value.toString(); }, notice);
}

size_t qHash(const GitCommitted& notice, size_t seed) { return qHashMulti(seed, qHash(notice.snapshot), notice.files); }

size_t qHash(const GitPushed& notice, size_t seed)
{
    // An unknown count hashes as -1, which keeps it apart from a known count of 0.
    return qHashMulti(seed, qHash(notice.snapshot), notice.commits.value_or(-1), notice.upToDate);
}

size_t qHash(const GitWriteProblem& notice, size_t seed)
{
    // The failure's hash covers only its kind, so problems that differ just in the identity gap
    // share a hash and are separated by equality.
    return qHashMulti(seed, qHash(notice.failure), notice.pushSnapshot ? qHash(*notice.pushSnapshot) : size_t(0));
}

void PrintTo(const GitCommitted& notice, std::ostream* out) { *out << notice.toString().toStdString(); }
void PrintTo(const GitPushed& notice, std::ostream* out) { *out << notice.toString().toStdString(); }
void PrintTo(const GitWriteProblem& notice, std::ostream* out) { *out << notice.toString().toStdString(); }

} // namespace varnel::source_control_app
