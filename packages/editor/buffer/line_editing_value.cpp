/*
 * Brings positions inside the lines and formats them as text. clamped() applies clamp() to both
 * ends of the selection and of the composing range, and the controller relies on this before it
 * stores a value.
 */
#include "editor/buffer/line_editing_value.h"

#include <ostream>

namespace varnel::editor {

QString LinePosition::toString() const
{
    return QStringLiteral("(%1:%2)").arg(line).arg(column);
}

QString LineSelection::toString() const
{
    return QStringLiteral("LineSelection(%1-%2, %3)").arg(base.toString(), extent.toString(), editor::toString(affinity));
}

LinePosition LineEditingValue::clamp(LinePosition position) const
{
    // The line is settled first because the column limit depends on it. In three lines whose last
    // has two characters, (9:4) becomes (2:2).
    const int line = std::clamp(position.line, 0, lines.count() - 1);
    const int column = std::clamp(position.column, 0, int(lines.at(line).size()));
    return {line, column};
}

LineEditingValue LineEditingValue::clamped() const
{
    LineEditingValue value = *this;
    value.selection.base = clamp(selection.base);
    value.selection.extent = clamp(selection.extent);
    if (composing)
        value.composing = LineRange{clamp(composing->start), clamp(composing->end)};
    return value;
}

void PrintTo(const LinePosition& position, std::ostream* out)
{
    *out << position.toString().toStdString();
}

void PrintTo(const LineSelection& selection, std::ostream* out)
{
    *out << selection.toString().toStdString();
}

} // namespace varnel::editor
