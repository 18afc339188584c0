/*
 * Records where each line starts and how long it is, so that a line and column become an offset by
 * lookup.
 */
#include "editor/buffer/text_edit_offsets.h"

#include "base/failures.h"

namespace varnel::editor::detail {

TextEditOffsets::TextEditOffsets(const EditorLines& lines, const QString& text) : text_(text)
{
    starts_.reserve(lines.count());
    lengths_.reserve(lines.count());
    qsizetype start = 0;
    for (int line = 0; line < lines.count(); ++line) {
        const qsizetype length = lines.at(line).size();
        starts_.append(start);
        lengths_.append(length);
        start += length + 1;
    }
}

qsizetype TextEditOffsets::offsetOf(qint64 line, qint64 column) const
{
    if (line < 0 || line >= starts_.size() || column < 0)
        throw FormatError(QStringLiteral("Text edit position is outside the buffer."));
    const qsizetype length = lengths_.at(line);
    // A column equal to the length passes: it is the position after the line's last character.
    if (column > length)
        throw FormatError(QStringLiteral("Text edit column is outside the line."));
    const qsizetype offset = starts_.at(line) + column;
    // The two column tests keep both neighbours inside the line.
    if (column > 0 && column < length && text_.at(offset - 1).isHighSurrogate() && text_.at(offset).isLowSurrogate())
        throw FormatError(QStringLiteral("Text edit position splits a UTF-16 surrogate pair."));
    return offset;
}

} // namespace varnel::editor::detail
