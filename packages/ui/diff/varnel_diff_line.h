#pragma once
// One classified line of a unified diff. Added, removed and context lines keep their text without
// the one-character marker and carry the numbers of the sides they belong to; every other kind keeps
// the whole line and no numbers.

#include "ui/diff/varnel_diff_line_kind.h"

#include <QString>
#include <iosfwd>
#include <optional>

namespace varnel::ui {

struct VarnelDiffLine {
    VarnelDiffLineKind kind = VarnelDiffLineKind::meta;
    QString text;
    std::optional<int> oldLine;
    std::optional<int> newLine;

    // "+", "-", " " for added, removed and context lines; empty for the others.
    QString marker() const;

    // "VarnelDiffLine(kind: VarnelDiffLineKind.added, text: x, oldLine: null, newLine: 3)".
    QString toString() const;

    bool operator==(const VarnelDiffLine&) const = default;
};

size_t qHash(const VarnelDiffLine& line, size_t seed = 0);
void PrintTo(const VarnelDiffLine& line, std::ostream* out);

} // namespace varnel::ui
