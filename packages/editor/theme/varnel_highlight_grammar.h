#pragma once
// A line-state grammar: per state, a small table of rules; a line starts in the end state of the
// line before and yields class spans. States stack (a string's substitution returns to the string),
// and a few states end on a line rather than a pattern (heredocs, fences, indented blocks), for which
// the state carries the text or indent that ends it.

#include "editor/theme/varnel_highlight_modes.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <memory>

namespace varnel::editor {

struct VarnelHighlightSpan {
    int start = 0;
    int length = 0;
    // A highlight class of the editor theme.
    QString cls;
    bool operator==(const VarnelHighlightSpan&) const = default;
};

// Where a line starts or ends: the stack of grammar states (empty is the grammar's top state) and,
// for states that end on a line, what ends them.
struct VarnelLineState {
    QList<quint8> stack;
    QString tag;
    // Compared element by element: Qt's list comparison hands an empty list's null data to memcmp.
    bool operator==(const VarnelLineState& other) const
    {
        return std::equal(stack.cbegin(), stack.cend(), other.stack.cbegin(), other.stack.cend()) && tag == other.tag;
    }
};

struct VarnelGrammarRule {
    enum class Action { none, push, pop, popThenPush, replace };
    QRegularExpression pattern;
    // The class of the whole match; ignored when `groupClasses` names the captures' classes.
    QString cls;
    QList<QString> groupClasses = {};
    Action action = Action::none;
    quint8 target = 0;
    // After a push: the tag becomes this capture's text (0: none), or the line's indent.
    int tagFromGroup = 0;
    bool tagFromIndent = false;
};

struct VarnelGrammarState {
    enum class End {
        // Left only through rules.
        byRules,
        // Left at the end of the line (strings that do not continue past a line break).
        atLineEnd,
        // Left on a line that is the tag (after leading tabs): heredocs.
        onTagLine,
        // Left on a line that starts with the tag (after up to three spaces): fenced code.
        onFenceLine,
        // Left on the first non-blank line indented no deeper than the tag's number: block scalars.
        onOutdent,
    };
    // The class of text no rule marks in this state; empty for none.
    QString cls;
    QList<VarnelGrammarRule> rules;
    End end = End::byRules;
    // For a line-ending state: the class of the closing line.
    QString endCls = {};
};

class VarnelHighlightGrammarTable {
public:
    // State 0 is the top state.
    explicit VarnelHighlightGrammarTable(QList<VarnelGrammarState> states);

    // Spans of `line` starting in `state`; `state` becomes the end state. Spans are sorted, do not
    // overlap and leave out text that takes only "root".
    QList<VarnelHighlightSpan> highlightLine(const QString& line, VarnelLineState& state) const;

    // The grammar of a highlight mode; one shared table each.
    static const VarnelHighlightGrammarTable& of(VarnelHighlightGrammar grammar);

private:
    QList<VarnelGrammarState> states_;
};

} // namespace varnel::editor
