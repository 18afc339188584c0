/*
 * Holds the current value with one stack of earlier values and one of undone ones. Text changes
 * push the old value, clear the redo stack and pass through replaceValue, which emits the signal;
 * undo and redo move values between the stacks. The stacks are updated before the signal, so a
 * listener sees the right canUndo and canRedo.
 */
#include "editor/buffer/line_editing_controller.h"

namespace varnel::editor {

LineEditingController::LineEditingController(const QString& text, QObject* parent)
    : QObject(parent), value_{.lines = EditorLines(text)}
{
}

void LineEditingController::setValue(LineEditingValue value)
{
    // Clamped before comparing, so a position outside the lines that lands on the current one adds
    // no step and keeps the redo stack.
    LineEditingValue next = value.clamped();
    if (next == value_)
        return;
    undo_.append(value_);
    redo_.clear();
    replaceValue(std::move(next));
}

void LineEditingController::setText(const QString& text)
{
    setValue({.lines = EditorLines(text), .selection = value_.selection});
}

void LineEditingController::replaceRange(LinePosition from, LinePosition to, const QString& text)
{
    const LinePosition start = value_.clamp(std::min(from, to));
    const LinePosition end = value_.clamp(std::max(from, to));
    QList<QString> inserted = EditorLines::split(text);
    const QString& first = value_.lines.at(start.line);
    const QString& last = value_.lines.at(end.line);
    // Taken before the surrounding text is joined on. Inserting "X" at column 1 puts the caret at
    // 1 + 1 = 2; when the inserted text has breaks, only the length of its last line counts.
    const int caretColumn = int(inserted.last().size()) + (inserted.size() == 1 ? start.column : 0);
    inserted.first().prepend(QStringView(first).left(start.column));
    inserted.last().append(QStringView(last).mid(end.column));
    const LinePosition caret{start.line + int(inserted.size()) - 1, caretColumn};
    LineEditingValue next{.lines = value_.lines.replaced(start.line, end.line, inserted),
                          .selection = LineSelection::caret(caret.line, caret.column)};
    undo_.append(value_);
    redo_.clear();
    replaceValue(std::move(next));
}

void LineEditingController::setSelection(LineSelection selection)
{
    LineSelection next = selection;
    next.base = value_.clamp(selection.base);
    next.extent = value_.clamp(selection.extent);
    // An unchanged selection stays silent.
    if (next == value_.selection)
        return;
    value_.selection = next;
    Q_EMIT valueChanged();
}

void LineEditingController::undo()
{
    if (undo_.isEmpty())
        return;
    redo_.append(value_);
    replaceValue(undo_.takeLast());
}

void LineEditingController::redo()
{
    if (redo_.isEmpty())
        return;
    undo_.append(value_);
    replaceValue(redo_.takeLast());
}

void LineEditingController::replaceValue(LineEditingValue value)
{
    value_ = std::move(value);
    Q_EMIT valueChanged();
}

} // namespace varnel::editor
