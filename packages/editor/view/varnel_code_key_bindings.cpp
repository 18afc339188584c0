/*
 * Builds the default key table and derives the read-only one from it. The moves are listed once
 * and doubled with a Shift variant that extends the selection, while the other keys are listed
 * singly. The read-only table keeps every key but swaps the actions that edit for one that does
 * nothing.
 */
#include "editor/view/varnel_code_key_bindings.h"

namespace varnel::editor {

QList<VarnelCodeKeyBinding> varnelDefaultCodeKeyBindings()
{
    using A = VarnelCodeAction;
    const std::pair<QKeyCombination, A> moves[] = {
        {Qt::Key_Left, A::moveLeft},
        {Qt::Key_Right, A::moveRight},
        {Qt::Key_Up, A::moveUp},
        {Qt::Key_Down, A::moveDown},
        {Qt::Key_Home, A::lineStart},
        {Qt::Key_End, A::lineEnd},
        {Qt::ControlModifier | Qt::Key_Home, A::documentStart},
        {Qt::ControlModifier | Qt::Key_End, A::documentEnd},
        {Qt::ControlModifier | Qt::Key_Left, A::wordLeft},
        {Qt::ControlModifier | Qt::Key_Right, A::wordRight},
    };
    QList<VarnelCodeKeyBinding> bindings;
    for (const auto& [key, action] : moves) {
        bindings.append({key, action});
        // Shift is added to the modifiers already there, so Ctrl+Left also yields Ctrl+Shift+Left,
        // which extends by a word.
        bindings.append({QKeyCombination(key.keyboardModifiers() | Qt::ShiftModifier, key.key()), action, true});
    }
    // Qt reports the main key as Key_Return and the keypad one as Key_Enter, so both are bound.
    bindings.append({
        {Qt::Key_Backspace, A::backspace},
        {Qt::ShiftModifier | Qt::Key_Backspace, A::backspace},
        {Qt::Key_Delete, A::deleteForward},
        {Qt::Key_Return, A::newline},
        {Qt::Key_Enter, A::newline},
        {Qt::ShiftModifier | Qt::Key_Return, A::newline},
        {Qt::Key_Tab, A::tab},
        {Qt::ControlModifier | Qt::Key_A, A::selectAll},
        {Qt::ControlModifier | Qt::Key_C, A::copy},
        {Qt::ControlModifier | Qt::Key_X, A::cut},
        {Qt::ControlModifier | Qt::Key_V, A::paste},
        {Qt::ControlModifier | Qt::Key_Z, A::undo},
        {Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Z, A::redo},
        {Qt::ControlModifier | Qt::Key_Y, A::redo},
    });
    return bindings;
}

bool varnelCodeActionEdits(VarnelCodeAction action)
{
    using A = VarnelCodeAction;
    // An action not listed counts as harmless, so a new one that changes text must be added here
    // or its key stays live in a read-only view.
    switch (action) {
    case A::backspace:
    case A::deleteForward:
    case A::newline:
    case A::tab:
    case A::cut:
    case A::paste:
    case A::undo:
    case A::redo: return true;
    default: return false;
    }
}

QList<VarnelCodeKeyBinding> varnelReadOnlyCodeKeyBindings(QList<VarnelCodeKeyBinding> bindings)
{
    // The list was taken by value, so the caller's table is unchanged. Entries are rewritten, not
    // removed, which keeps their keys taken.
    for (VarnelCodeKeyBinding& binding : bindings)
        if (varnelCodeActionEdits(binding.action))
            binding = {binding.key, VarnelCodeAction::none};
    return bindings;
}

} // namespace varnel::editor
