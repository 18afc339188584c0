#pragma once
// The text and selection of one open document as the code view edits them. Every change of the value
// (text, selection or composing range) emits `valueChanged`. A value set through `setValue`,
// `setText` or `replaceRange` is one undoable step: the value before it is recorded, and since
// values share their lines, recording never copies text. Selection-only moves are not recorded.

#include "editor/buffer/line_editing_value.h"

#include <QList>
#include <QObject>

namespace varnel::editor {

class LineEditingController : public QObject {
    Q_OBJECT
public:
    explicit LineEditingController(const QString& text = QString(), QObject* parent = nullptr);

    const LineEditingValue& value() const { return value_; }
    const EditorLines& lines() const { return value_.lines; }
    const LineSelection& selection() const { return value_.selection; }
    // The lines joined by LF.
    QString text() const { return value_.lines.text(); }

    // One undoable step; positions are clamped into the lines. Setting the current value does nothing.
    void setValue(LineEditingValue value);
    // The text's lines as one undoable step, keeping the selection where the new lines allow.
    void setText(const QString& text);
    // Replaces the text between two positions (in either order) by `text`, leaving a caret after it,
    // as one undoable step.
    void replaceRange(LinePosition from, LinePosition to, const QString& text);
    // Moves the selection without recording a step.
    void setSelection(LineSelection selection);

    bool canUndo() const { return !undo_.isEmpty(); }
    bool canRedo() const { return !redo_.isEmpty(); }
    void undo();
    void redo();

    // Asks the view to scroll the caret into sight.
    void makeCaretVisible() { Q_EMIT caretVisibleRequested(); }

signals:
    void valueChanged();
    void caretVisibleRequested();

private:
    void replaceValue(LineEditingValue value);

    LineEditingValue value_;
    QList<LineEditingValue> undo_;
    QList<LineEditingValue> redo_;
};

} // namespace varnel::editor
