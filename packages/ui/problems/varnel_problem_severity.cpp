/*
 * Maps each severity to the glyph and the word shown for it.
 */
#include "ui/problems/varnel_problem_severity.h"

namespace varnel::ui {

QString glyphOf(VarnelProblemSeverity severity)
{
    switch (severity) {
    case VarnelProblemSeverity::error: return QStringLiteral("⛔");
    case VarnelProblemSeverity::warning: return QStringLiteral("⚠");
    case VarnelProblemSeverity::info: return QStringLiteral("ℹ");
    case VarnelProblemSeverity::hint: break;
    }
    // Hint leaves the switch by its break and ends here, as would a value outside the enumeration.
    return QStringLiteral("·");
}

QString wordOf(VarnelProblemSeverity severity)
{
    switch (severity) {
    case VarnelProblemSeverity::error: return QStringLiteral("오류");
    case VarnelProblemSeverity::warning: return QStringLiteral("경고");
    case VarnelProblemSeverity::info: return QStringLiteral("정보");
    case VarnelProblemSeverity::hint: break;
    }
    // Reached the same way as the glyph's fallback, so both functions treat an unlisted value as a
    // hint.
    return QStringLiteral("힌트");
}

} // namespace varnel::ui
