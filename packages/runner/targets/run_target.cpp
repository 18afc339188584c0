/*
 * Derives a target's identity, launch and companions from its fields and leaves the target itself
 * unchanged. For previewable kinds the executable and arguments are built from the flags, not from
 * `command`.
 */
#include "runner/targets/run_target.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>

namespace varnel::runner {

namespace {

// Makes paths comparable as text: `/w/a/../b` and `/w/b` give the same key. Links are not
// resolved.
QString samePathKey(const QString& path)
{
    return QDir::cleanPath(QDir(path).absolutePath());
}

} // namespace

QString RunTarget::id() const
{
    return enumName(kind) + u':' + directory;
}

QString RunTarget::label() const
{
    return runner::label(kind) + QStringLiteral(": ") + name;
}

// For the other kinds this is the first word of `command`: `fvm dart run` gives `fvm`.
QString RunTarget::executable() const
{
    if (isPreviewable())
        return previewLaunchFor({}).executable;
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return command.trimmed().split(space).value(0);
}

QList<QString> RunTarget::previewArguments() const
{
    QList<QString> out;
    if (kind == RunTargetKind::jasprWeb) {
        // Under FVM the executable is `fvm` itself, so the tool's name moves into the arguments.
        // This has to agree with the choice in `previewLaunchFor`.
        if (usesFvm)
            out << QStringLiteral("dart");
        if (!jasprCliDependency)
            out << QStringLiteral("pub") << QStringLiteral("global");
        out << QStringLiteral("run") << QStringLiteral("jaspr_cli:jaspr") << QStringLiteral("serve");
    } else {
        if (usesFvm)
            out << QStringLiteral("flutter");
        out << QStringLiteral("run") << QStringLiteral("-d") << QStringLiteral("web-server") << QStringLiteral("--web-hostname")
            << QStringLiteral("127.0.0.1") << QStringLiteral("--web-port") << QStringLiteral("0") << QStringLiteral("-t")
            << QStringLiteral("lib/main.dart");
    }
    return out + extraArguments;
}

PreviewLaunch RunTarget::previewLaunchFor(const std::optional<QList<QString>>& arguments) const
{
    const QString executable = usesFvm ? QStringLiteral("fvm")
                                       : (kind == RunTargetKind::jasprWeb ? QStringLiteral("dart") : QStringLiteral("flutter"));
    return {arguments ? *arguments : previewArguments(), executable};
}

// The result follows the order of `frontends`. A front end whose folder matches no previewable
// target adds nothing.
QList<RunTarget> RunTarget::companionTargets(const QList<RunTarget>& allTargets) const
{
    QList<RunTarget> out;
    for (const FrontendLaunchConfiguration& frontend : frontends) {
        if (!frontend.autoLaunch)
            continue;
        const QString wanted = samePathKey(frontend.path);
        for (const RunTarget& candidate : allTargets) {
            if (!candidate.isPreviewable() || samePathKey(candidate.directory) != wanted)
                continue;
            RunTarget copy = candidate;
            copy.frontends.clear();
            // Added after the candidate's own extra arguments. The copy keeps the candidate's
            // `id()`, which depends on kind and folder only.
            copy.extraArguments += frontend.arguments;
            out.append(copy);
        }
    }
    return out;
}

QString RunTarget::toString() const
{
    return QStringLiteral("RunTarget(%1, %2, %3)").arg(varnel::runner::toString(kind), name, directory);
}

// Covers only some of the compared fields. Equal targets still hash alike; targets that differ
// elsewhere collide and are told apart by `==`.
size_t qHash(const RunTarget& target, size_t seed)
{
    return qHashMulti(seed, target.id(), target.name, target.command, target.extraArguments);
}

void PrintTo(const RunTarget& target, std::ostream* out)
{
    *out << target.toString().toStdString();
}

} // namespace varnel::runner
