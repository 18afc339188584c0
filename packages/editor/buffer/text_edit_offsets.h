#pragma once
// Positions of text edits (0-based line, UTF-16 column) as offsets into a document's text, with the
// refusals quick fixes and selections rely on: outside the lines, past a line's end, or between the
// halves of a surrogate pair.

#include "editor/buffer/editor_lines.h"

#include <QList>

namespace varnel::editor::detail {

class TextEditOffsets {
public:
    // `text` must be `lines.text()`.
    TextEditOffsets(const EditorLines& lines, const QString& text);

    // The offset of (line, column); FormatError "Text edit position is outside the buffer.",
    // "Text edit column is outside the line." or "Text edit position splits a UTF-16 surrogate pair.".
    qsizetype offsetOf(qint64 line, qint64 column) const;
    qsizetype lineLength(int line) const { return lengths_.at(line); }

private:
    const QString& text_;
    QList<qsizetype> starts_;
    QList<qsizetype> lengths_;
};

} // namespace varnel::editor::detail
