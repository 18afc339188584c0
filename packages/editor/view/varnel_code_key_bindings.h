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
    // Consumes the key and changes nothing: what a read-only view binds its editing keys to.
    none,
};

struct VarnelCodeKeyBinding {
    QKeyCombination key;
    VarnelCodeAction action;
    // A move that extends the selection instead of collapsing it.
    bool extend = false;
};

// The moves with and without Shift, the edits, the clipboard and the history keys.
QList<VarnelCodeKeyBinding> varnelDefaultCodeKeyBindings();
// Whether the action changes the text: the deletions, line breaks, indents, cut, paste and history.
bool varnelCodeActionEdits(VarnelCodeAction action);
// The table with every editing action bound to `none`, so its keys are taken and do nothing while the
// moves, the selection and copy keep working.
QList<VarnelCodeKeyBinding> varnelReadOnlyCodeKeyBindings(QList<VarnelCodeKeyBinding> bindings);

} // namespace varnel::editor
