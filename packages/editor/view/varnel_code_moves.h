#pragma once
// Caret moves over the controller's lines, as plain functions of the text: characters step over
// surrogate pairs, words are runs of letters, digits and "_" or runs of other marks, and vertical
// moves keep a goal column across short lines.

#include "editor/view/varnel_code_controller.h"
#include "editor/view/varnel_code_key_bindings.h"

namespace varnel::editor {

struct VarnelCodeMove {
    VarnelCodeSelection selection;
    // The column vertical moves aim for; -1 after any other move.
    int goalColumn = -1;
};

namespace VarnelCodeMoves {

// The offset the caret reaches from `offset` by a move action (moves only).
int target(const VarnelCodeController& text, int offset, VarnelCodeAction action, int& goalColumn);
// A move applied to a selection: extending keeps the base; otherwise a horizontal move with a
// selection collapses it to the side it goes to.
VarnelCodeMove apply(const VarnelCodeController& text, VarnelCodeSelection selection, VarnelCodeAction action,
                     bool extend, int goalColumn);
bool isMove(VarnelCodeAction action);
// The word around `offset` (a run of word characters, of other marks, or of blanks).
std::pair<int, int> wordAt(const VarnelCodeController& text, int offset);
// The previous and next caret stops of a line, stepping over surrogate pairs.
int previousStop(const QString& line, int column);
int nextStop(const QString& line, int column);

} // namespace VarnelCodeMoves

} // namespace varnel::editor
