#pragma once
// How serious a listed problem is, most serious first; the value names also name the panel's badges.
// Each severity has a glyph and a word, which the row shows and speaks.

#include "base/enum_text.h"

#include <QHashFunctions>
#include <QString>

namespace varnel::ui {

VARNEL_ENUM(VarnelProblemSeverity, error, warning, info, hint)

inline size_t qHash(VarnelProblemSeverity severity, size_t seed = 0) { return ::qHash(int(severity), seed); }

// "⛔", "⚠", "ℹ" or "·".
QString glyphOf(VarnelProblemSeverity severity);
// "오류", "경고", "정보" or "힌트".
QString wordOf(VarnelProblemSeverity severity);

} // namespace varnel::ui
