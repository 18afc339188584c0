/*
 * Keeps the text as a list of lines and translates between offsets and line positions through a
 * table of line starts that is filled only when asked for. Every text change, setText included,
 * runs through the four-argument replaceRange, which rebuilds the touched lines, cuts the table
 * back, updates the selection and change record, and only then signals. Offsets coming from
 * outside are clamped to the text, so the list must hold at least one line; splitting even an
 * empty text gives one.
 */
#include "editor/view/varnel_code_controller.h"

#include <algorithm>

namespace varnel::editor {

VarnelCodeController::VarnelCodeController(const QString& text, QObject* parent)
    : QObject(parent)
    , lines_(normalizeLineBreaks(text).split(u'\n'))
{
}

QString VarnelCodeController::normalizeLineBreaks(QString text)
{
    if (text.contains(u'\r')) {
        // Pairs go first: replacing lone "\r" first would turn each "\r\n" into two line breaks.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
    }
    return text;
}

QString VarnelCodeController::text() const
{
    return lines_.join(u'\n');
}

QString VarnelCodeController::textBetween(int start, int end) const
{
    start = clampOffset(start);
    end = clampOffset(end);
    if (end < start)
        std::swap(start, end);
    const VarnelCodePosition from = positionOf(start);
    const VarnelCodePosition to = positionOf(end);
    if (from.line == to.line)
        return lines_[from.line].mid(from.character, to.character - from.character);
    QString text = lines_[from.line].mid(from.character);
    // Whole lines between the two ends are taken as they are; each join puts back the "\n" that
    // the list does not store.
    for (int line = from.line + 1; line < to.line; ++line)
        text += u'\n' + lines_[line];
    text += u'\n' + lines_[to.line].left(to.character);
    return text;
}

int VarnelCodeController::length() const
{
    return lineStart(lineCount() - 1) + int(lines_.last().size());
}

int VarnelCodeController::lineStart(int line) const
{
    // Entries below lineStartsValid_ are right and the rest are stale, so filling resumes there
    // and runs to the last line. The + 1 counts the line break: lines "ab" and "c" start at 0 and
    // 3.
    if (lineStartsValid_ <= line) {
        lineStarts_.resize(size_t(lines_.size()));
        int at = lineStartsValid_;
        int offset = at == 0 ? 0 : lineStarts_[size_t(at - 1)] + int(lines_[at - 1].size()) + 1;
        for (; at < lineCount(); ++at) {
            lineStarts_[size_t(at)] = offset;
            offset += int(lines_[at].size()) + 1;
        }
        lineStartsValid_ = lineCount();
    }
    return lineStarts_[size_t(line)];
}

void VarnelCodeController::refreshLineStarts(int fromLine)
{
    // Only ever lowers the mark, so an earlier edit higher up that has not been recomputed yet
    // stays covered.
    lineStartsValid_ = std::min(lineStartsValid_, fromLine);
    lineStarts_.resize(size_t(lines_.size()));
}

int VarnelCodeController::clampOffset(int offset) const
{
    return std::clamp(offset, 0, length());
}

VarnelCodePosition VarnelCodeController::positionOf(int offset) const
{
    offset = clampOffset(offset);
    // The search below reads the whole table, and asking for the last start makes sure it is
    // filled.
    lineStart(lineCount() - 1);
    const auto next = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    const int line = int(next - lineStarts_.begin()) - 1;
    return {line, offset - lineStarts_[size_t(line)]};
}

int VarnelCodeController::offsetOf(VarnelCodePosition position) const
{
    // A character past the line's end lands on its end and never spills into the next line;
    // vertical caret moves rely on this.
    const int line = std::clamp(position.line, 0, lineCount() - 1);
    return lineStart(line) + std::clamp(position.character, 0, int(lines_[line].size()));
}

void VarnelCodeController::setSelection(VarnelCodeSelection selection)
{
    selection.base = clampOffset(selection.base);
    selection.extent = clampOffset(selection.extent);
    selectionOnly_ = true;
    if (selection == selection_)
        return;
    selection_ = selection;
    Q_EMIT changed();
}

void VarnelCodeController::setComposing(int start, int end)
{
    // A negative start or an empty range becomes the one "none" value, so clearing twice compares
    // equal and does not notify again.
    const std::pair<int, int> composing =
        start < 0 || end <= start ? std::pair{-1, -1} : std::pair{clampOffset(start), clampOffset(end)};
    if (composing == composing_)
        return;
    composing_ = composing;
    selectionOnly_ = true;
    Q_EMIT changed();
}

void VarnelCodeController::replaceRange(int start, int end, const QString& text)
{
    // Measured after normalizing, since "\r\n" is stored as one unit: putting "a\r\nb" at offset 5
    // leaves the caret at 8, not 9.
    const int caret = std::min(start, end) + int(normalizeLineBreaks(text).size());
    replaceRange(start, end, text, VarnelCodeSelection::caret(caret));
}

void VarnelCodeController::replaceRange(int start, int end, const QString& text, VarnelCodeSelection selectionAfter)
{
    start = clampOffset(start);
    end = clampOffset(end);
    if (end < start)
        std::swap(start, end);
    const QString inserted = normalizeLineBreaks(text);
    const VarnelCodePosition from = positionOf(start);
    const VarnelCodePosition to = positionOf(end);

    // The first and last touched lines are rebuilt around the new text; lines between go.
    const QString head = lines_[from.line].left(from.character);
    // The tail is copied before any line is changed, because both ends may lie on the same line.
    const QString tail = lines_[to.line].mid(to.character);
    QStringList pieces = inserted.split(u'\n');
    pieces.first().prepend(head);
    pieces.last().append(tail);
    const int removed = to.line - from.line + 1;
    const int count = int(pieces.size());
    if (removed == lineCount()) {
        // The whole text: the new lines are the list, so a file handed over costs what splitting it costs.
        lines_ = std::move(pieces);
    } else {
        // Resized once, the new lines moved in.
        if (removed > count)
            lines_.remove(from.line + count, removed - count);
        else if (count > removed)
            lines_.insert(from.line + removed, count - removed, QString());
        // By now exactly `count` slots start at from.line, whether lines were removed, opened up
        // or neither. With three lines becoming one, two were removed; with one becoming three,
        // two empty ones were added.
        for (int i = 0; i < count; ++i)
            lines_[from.line + i] = std::move(pieces[i]);
    }
    // The first touched line keeps its start, so only later ones go stale. This must come before
    // the clamping below, which measures the new text through this table.
    refreshLineStarts(from.line + 1);

    ++editGeneration_;
    selectionOnly_ = false;
    changedRange_ = {start, end, start + int(inserted.size())};
    firstChangedLine_ = from.line;
    composing_ = {-1, -1};
    // Clamped against the new text, as the caller gives this selection in offsets after the
    // replacement.
    selectionAfter.base = clampOffset(selectionAfter.base);
    selectionAfter.extent = clampOffset(selectionAfter.extent);
    selection_ = selectionAfter;
    // All state is in place before the first signal, so a slot can read the new text, selection
    // and change record.
    Q_EMIT linesReplaced(from.line, removed, count);
    Q_EMIT changed();
}

void VarnelCodeController::setText(const QString& text)
{
    replaceRange(0, length(), text, VarnelCodeSelection::caret(0));
}

void VarnelCodeController::setDiagnostics(QList<VarnelCodeDiagnostic> diagnostics)
{
    diagnostics_ = std::move(diagnostics);
    Q_EMIT diagnosticsChanged();
}

void VarnelCodeController::setSemanticTokens(QList<VarnelCodeSemanticToken> tokens)
{
    tokens_ = std::move(tokens);
    Q_EMIT semanticTokensChanged();
}

} // namespace varnel::editor
