/*
 * Works out where the caret or selection goes for a move action, without changing the controller.
 * The apply function decides whether the move collapses or extends the selection and asks target
 * for the new offset, which is found within the caret's line or by stepping over a line break. The
 * goal column travels through the calls and back in the result, so the caller has to keep it
 * between vertical moves. Word moves and word selection share one sorting of characters into three
 * kinds.
 */
#include "editor/view/varnel_code_moves.h"

namespace varnel::editor::VarnelCodeMoves {

namespace {

enum class CodeCharKind { blank, word, mark };

CodeCharKind codeCharKind(QChar c)
{
    if (c.isSpace())
        return CodeCharKind::blank;
    // Both halves of a surrogate pair count as word characters, so a run of one kind never ends in
    // the middle of a pair.
    if (c.isLetterOrNumber() || c == u'_' || c.isSurrogate())
        return CodeCharKind::word;
    return CodeCharKind::mark;
}

} // namespace

int previousStop(const QString& line, int column)
{
    if (column <= 0)
        return 0;
    // Both halves are checked, so a surrogate without its partner is stepped over as a single
    // unit.
    if (column >= 2 && line.at(column - 1).isLowSurrogate() && line.at(column - 2).isHighSurrogate())
        return column - 2;
    return column - 1;
}

int nextStop(const QString& line, int column)
{
    if (column >= line.size())
        return int(line.size());
    if (column + 1 < line.size() && line.at(column).isHighSurrogate() && line.at(column + 1).isLowSurrogate())
        return column + 2;
    return column + 1;
}

bool isMove(VarnelCodeAction action)
{
    // Relies on the enum's order: the moves come first and wordRight is the last of them. A new
    // move has to be declared before it.
    return action <= VarnelCodeAction::wordRight;
}

int target(const VarnelCodeController& text, int offset, VarnelCodeAction action, int& goalColumn)
{
    using A = VarnelCodeAction;
    const VarnelCodePosition at = text.positionOf(offset);
    const QString& line = text.line(at.line);
    const int lastLine = text.lineCount() - 1;
    // Any other action forgets the goal, so the next vertical move starts from the column the
    // caret then has.
    if (action != A::moveUp && action != A::moveDown)
        goalColumn = -1;
    switch (action) {
    case A::moveLeft:
        // At the start of a line, one unit back is the line break, which puts the caret at the end
        // of the line above.
        if (at.character == 0)
            return at.line == 0 ? 0 : offset - 1;
        return text.lineStart(at.line) + previousStop(line, at.character);
    case A::moveRight:
        if (at.character == line.size())
            return at.line == lastLine ? offset : offset + 1;
        return text.lineStart(at.line) + nextStop(line, at.character);
    case A::moveUp:
    case A::moveDown: {
        if (goalColumn < 0)
            goalColumn = at.character;
        const int next = at.line + (action == A::moveUp ? -1 : 1);
        if (next < 0)
            return 0;
        if (next > lastLine)
            return text.length();
        // The goal itself stays unclamped while the offset is cut to the line's length. Going down
        // from column 10 through a line of 4 characters lands at 4, and on a longer line below at
        // 10 again.
        return text.offsetOf({next, goalColumn});
    }
    case A::lineStart:
        return text.lineStart(at.line);
    case A::lineEnd:
        return text.lineStart(at.line) + int(line.size());
    case A::documentStart:
        return 0;
    case A::documentEnd:
        return text.length();
    case A::wordLeft: {
        if (at.character == 0)
            return at.line == 0 ? 0 : offset - 1;
        int column = at.character;
        // Blanks are skipped first, then one run of a single kind: in "foo  bar", column 5 goes
        // over the blanks to 3 and on to 0.
        while (column > 0 && codeCharKind(line.at(column - 1)) == CodeCharKind::blank)
            --column;
        if (column > 0) {
            const CodeCharKind kind = codeCharKind(line.at(column - 1));
            while (column > 0 && codeCharKind(line.at(column - 1)) == kind)
                --column;
        }
        return text.lineStart(at.line) + column;
    }
    case A::wordRight: {
        if (at.character == line.size())
            return at.line == lastLine ? offset : offset + 1;
        int column = at.character;
        while (column < line.size() && codeCharKind(line.at(column)) == CodeCharKind::blank)
            ++column;
        // Stops at the end of the run, not at the next word: in "foo  bar", column 0 goes to 3,
        // and 3 goes to 8. Trailing blanks alone lead to the line's end.
        if (column < line.size()) {
            const CodeCharKind kind = codeCharKind(line.at(column));
            while (column < line.size() && codeCharKind(line.at(column)) == kind)
                ++column;
        }
        return text.lineStart(at.line) + column;
    }
    default:
        return offset;
    }
}

VarnelCodeMove apply(const VarnelCodeController& text, VarnelCodeSelection selection, VarnelCodeAction action,
                     bool extend, int goalColumn)
{
    using A = VarnelCodeAction;
    // A plain left or right only drops the selection to its near edge. With base 8 and extent 3,
    // left gives 3 and right gives 8.
    if (!extend && !selection.isCollapsed() && (action == A::moveLeft || action == A::moveRight))
        return {VarnelCodeSelection::caret(action == A::moveLeft ? selection.start() : selection.end()), -1};
    // Moves start from the extent, the end that travels; the base stays as the anchor when
    // extending.
    const int to = target(text, selection.extent, action, goalColumn);
    if (extend)
        return {{selection.base, to, true, selection.affinity}, goalColumn};
    return {VarnelCodeSelection::caret(to), goalColumn};
}

std::pair<int, int> wordAt(const VarnelCodeController& text, int offset)
{
    const VarnelCodePosition at = text.positionOf(offset);
    const QString& line = text.line(at.line);
    const int lineStart = text.lineStart(at.line);
    if (line.isEmpty())
        return {offset, offset};
    // A click past a word's last character still means that word.
    const int probe = at.character < line.size() ? at.character : at.character - 1;
    // The probe steps back only at the line's end. In "foo bar", offset 3 is the blank itself and
    // gives [3, 4), while offset 7 gives the word [4, 7).
    const CodeCharKind kind = codeCharKind(line.at(probe));
    int start = probe;
    int end = probe + 1;
    while (start > 0 && codeCharKind(line.at(start - 1)) == kind)
        --start;
    while (end < line.size() && codeCharKind(line.at(end)) == kind)
        ++end;
    return {lineStart + start, lineStart + end};
}

} // namespace varnel::editor::VarnelCodeMoves
