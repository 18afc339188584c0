/*
 * Derives a diff line's marker, debug text and hash from its fields. `PrintTo` streams the text of
 * `toString`, so GoogleTest failures show it.
 */
#include "ui/diff/varnel_diff_line.h"

#include <QHashFunctions>
#include <ostream>

namespace varnel::ui {

namespace {

QString diffLineNumberText(const std::optional<int>& number)
{
    return number ? QString::number(*number) : QStringLiteral("null");
}

} // namespace

QString VarnelDiffLine::marker() const
{
    // Without a default label, compilers can warn when a new kind is left unhandled here.
    switch (kind) {
    case VarnelDiffLineKind::added:
        return QStringLiteral("+");
    case VarnelDiffLineKind::removed:
        return QStringLiteral("-");
    case VarnelDiffLineKind::context:
        return QStringLiteral(" ");
    case VarnelDiffLineKind::fileHeader:
    case VarnelDiffLineKind::hunkHeader:
    case VarnelDiffLineKind::meta:
        break;
    }
    return {};
}

QString VarnelDiffLine::toString() const
{
    // The multi-argument `arg` substitutes in one pass, so a "%3" inside the diffed text stays as
    // written; chained calls would replace it.
    return QStringLiteral("VarnelDiffLine(kind: %1, text: %2, oldLine: %3, newLine: %4)")
            .arg(ui::toString(kind), text, diffLineNumberText(oldLine), diffLineNumberText(newLine));
}

size_t qHash(const VarnelDiffLine& line, size_t seed)
{
    // A missing number hashes as -1; equality still tells the two apart.
    return qHashMulti(seed, int(line.kind), line.text, line.oldLine.value_or(-1), line.newLine.value_or(-1));
}

void PrintTo(const VarnelDiffLine& line, std::ostream* out)
{
    *out << line.toString().toStdString();
}

} // namespace varnel::ui
