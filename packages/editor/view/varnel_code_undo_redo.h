#pragma once
// Undo and redo as the code view reaches them: the view keeps no history, so the keys go to the
// owner of the one history of the document.

namespace varnel::editor {

class VarnelCodeUndoRedo {
public:
    virtual ~VarnelCodeUndoRedo() = default;
    virtual bool canUndo() const = 0;
    virtual bool canRedo() const = 0;
    virtual void undo() = 0;
    virtual void redo() = 0;
};

} // namespace varnel::editor
