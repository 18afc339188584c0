#pragma once
// What the line-editing controller holds at one moment: the lines, the selection and the range being
// composed by an input method. Positions are a line index and a UTF-16 column within that line.

#include "base/enum_text.h"
#include "editor/buffer/editor_lines.h"

#include <QString>
#include <iosfwd>
#include <optional>

namespace varnel::editor {

// Which side of a line break or wrap a caret at that offset belongs to.
VARNEL_ENUM(TextAffinity, upstream, downstream)

struct LinePosition {
    int line = 0;
    int column = 0;

    auto operator<=>(const LinePosition&) const = default;
    // "(2:5)"
    QString toString() const;
};

struct LineSelection {
    LinePosition base;
    LinePosition extent;
    TextAffinity affinity = TextAffinity::downstream;

    static LineSelection caret(int line, int column) { return {{line, column}, {line, column}}; }
    bool isCollapsed() const { return base == extent; }
    LinePosition start() const { return std::min(base, extent); }
    LinePosition end() const { return std::max(base, extent); }
    bool operator==(const LineSelection&) const = default;
    // "LineSelection((0:0)-(1:2), TextAffinity.downstream)"
    QString toString() const;
};

struct LineRange {
    LinePosition start;
    LinePosition end;
    bool operator==(const LineRange&) const = default;
};

struct LineEditingValue {
    EditorLines lines;
    LineSelection selection;
    std::optional<LineRange> composing = std::nullopt;

    QString text() const { return lines.text(); }
    // The same value with every position moved into the lines (line within the count, column within
    // its line).
    LineEditingValue clamped() const;
    LinePosition clamp(LinePosition position) const;
    bool operator==(const LineEditingValue&) const = default;
};

void PrintTo(const LinePosition& position, std::ostream* out);
void PrintTo(const LineSelection& selection, std::ostream* out);

} // namespace varnel::editor
