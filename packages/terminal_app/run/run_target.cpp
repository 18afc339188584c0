/*
 * Derives keys, titles and preview command lines from a target's fields, and picks the apps to
 * start beside a full-stack target. The preview key is built on the plain id, so one package can
 * have both a normal run and a preview.
 */
#include "terminal_app/run/run_target.h"

#include <QDir>

namespace varnel::terminal_app {

QString RunTarget::id() const
{
    return enumName(kind) + u':' + packageDirectory;
}

QString RunTarget::previewRunId() const
{
    return QStringLiteral("preview:") + id();
}

QString RunTarget::label() const
{
    return kindLabel + QStringLiteral(": ") + name;
}

QList<QString> RunTarget::previewArguments() const
{
    QList<QString> out;
    if (kind == RunTargetKind::jasprWeb) {
        out = {QStringLiteral("run"), QStringLiteral("jaspr_cli:jaspr"), QStringLiteral("serve")};
    } else {
        // With fvm the executable is "fvm", so "flutter" must come first in its arguments.
        if (fvm)
            out << QStringLiteral("flutter");
        // Port 0 lets the tool pick a free port; the address is then learned from its output.
        out << QStringLiteral("run") << QStringLiteral("-d") << QStringLiteral("web-server")
            << QStringLiteral("--web-hostname=127.0.0.1") << QStringLiteral("--web-port=0") << QStringLiteral("-t")
            << QStringLiteral("lib/main.dart");
    }
    return out + extraArguments;
}

PreviewLaunch RunTarget::previewLaunchFor(const std::optional<QList<QString>>& arguments) const
{
    const QString executable = fvm ? QStringLiteral("fvm")
                                   : (kind == RunTargetKind::jasprWeb ? QStringLiteral("dart") : QStringLiteral("flutter"));
    // Given arguments replace the whole list, so a caller who wants to add some starts from
    // previewArguments().
    return {arguments.value_or(previewArguments()), executable};
}

QList<RunTarget> RunTarget::companionTargets(const QList<RunTarget>& allTargets) const
{
    QList<RunTarget> out;
    for (const RunTargetFrontEnd& frontEnd : frontEnds) {
        if (!frontEnd.autoLaunch)
            continue;
        for (const RunTarget& candidate : allTargets) {
            // Paths are cleaned on both sides, so "/w/app/" and "/w/app" are the same package.
            if (!candidate.isPreviewed() || QDir::cleanPath(candidate.packageDirectory) != QDir::cleanPath(frontEnd.path))
                continue;
            // The extra arguments go onto a copy, after the candidate's own, and leave allTargets
            // as it was.
            RunTarget copy = candidate;
            copy.extraArguments += frontEnd.extraArguments;
            out.append(copy);
        }
    }
    return out;
}

} // namespace varnel::terminal_app
