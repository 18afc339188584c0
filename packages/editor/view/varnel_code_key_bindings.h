#pragma once
// What a key does in the code view. Ctrl plays the Command key. Page Up and Page Down are not bound:
// the editor view above takes them first.

#include <QKeyCombination>
#include <QList>

namespace varnel::editor {

enum class VarnelCodeAction {
    moveLeft,
    moveRight,
    moveUp,
    moveDown,
    lineStart,
    lineEnd,
    documentStart,
    documentEnd,
    wordLeft,
    wordRight,
    backspace,
    deleteForward,
    newline,
    tab,
    selectAll,
    copy,
    cut,
    paste,
    undo,
    redo,
};

struct VarnelCodeKeyBinding {
    QKeyCombination key;
    VarnelCodeAction action;
    // A move that extends the selection instead of collapsing it.
    bool extend = false;
};

// The moves with and without Shift, the edits, the clipboard and the history keys.
QList<VarnelCodeKeyBinding> varnelDefaultCodeKeyBindings();

} // namespace varnel::editor
