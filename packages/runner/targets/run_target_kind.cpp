/*
 * Maps a kind to its display text. The switch has no default, so a value outside the listed cases
 * falls through to its enum name.
 */
#include "runner/targets/run_target_kind.h"

namespace varnel::runner {

QString label(RunTargetKind kind)
{
    switch (kind) {
    case RunTargetKind::serverpodStack:
        return QStringLiteral("풀스택");
    case RunTargetKind::flutterApp:
        return QStringLiteral("Flutter");
    case RunTargetKind::jasprWeb:
        return QStringLiteral("Jaspr");
    case RunTargetKind::dartApp:
        return QStringLiteral("Dart");
    case RunTargetKind::dartTest:
        return QStringLiteral("테스트");
    }
    return enumName(kind);
}

} // namespace varnel::runner
