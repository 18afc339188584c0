#include "editor/theme/varnel_highlight_grammar.h"

#include <limits>

namespace varnel::editor {

namespace {

using HighlightEnd = VarnelGrammarState::End;

bool grammarStateEndsOnLine(HighlightEnd end)
{
    return end == HighlightEnd::onTagLine || end == HighlightEnd::onFenceLine || end == HighlightEnd::onOutdent;
}

int grammarIndentOf(const QString& line)
{
    int indent = 0;
    while (indent < line.size() && line.at(indent) == u' ')
        ++indent;
    return indent;
}

// Appends a span, joining it to the one before when both are adjacent and of one class.
void appendGrammarSpan(QList<VarnelHighlightSpan>& spans, int start, int length, const QString& cls)
{
    if (length <= 0 || cls.isEmpty())
        return;
    if (!spans.isEmpty()) {
        VarnelHighlightSpan& last = spans.last();
        if (last.start + last.length == start && last.cls == cls) {
            last.length += length;
            return;
        }
    }
    spans.append({start, length, cls});
}

// The first match of each rule at or after the search position. A match found from an earlier
// position that starts at or after the current one is also the first from here, so each rule is
// searched again only when the position passes its match.
struct GrammarRuleCache {
    qsizetype from = -1;
    QRegularExpressionMatch match;
};

} // namespace

VarnelHighlightGrammarTable::VarnelHighlightGrammarTable(QList<VarnelGrammarState> states)
    : states_(std::move(states))
{
    for (VarnelGrammarState& state : states_)
        for (VarnelGrammarRule& rule : state.rules)
            rule.pattern.optimize();
}

QList<VarnelHighlightSpan> VarnelHighlightGrammarTable::highlightLine(const QString& line, VarnelLineState& state) const
{
    QList<VarnelHighlightSpan> spans;
    const int length = int(line.size());

    // A state that ends on a line takes whole lines until that line comes.
    if (!state.stack.isEmpty()) {
        const VarnelGrammarState& top = states_[state.stack.last()];
        // The whole line: the state's closing line, or more of its body.
        const auto wholeLine = [&](bool closes) {
            if (closes) {
                appendGrammarSpan(spans, 0, length, top.endCls);
                state.stack.removeLast();
                state.tag.clear();
            } else {
                appendGrammarSpan(spans, 0, length, top.cls);
            }
            return spans;
        };
        switch (top.end) {
        case HighlightEnd::onTagLine: {
            int start = 0;
            while (start < length && line.at(start) == u'\t')
                ++start;
            return wholeLine(QStringView(line).mid(start) == state.tag);
        }
        case HighlightEnd::onFenceLine: {
            const int indent = grammarIndentOf(line);
            return wholeLine(indent <= 3 && QStringView(line).mid(indent).startsWith(state.tag));
        }
        case HighlightEnd::onOutdent:
            if (line.trimmed().isEmpty() || grammarIndentOf(line) > state.tag.toInt()) {
                appendGrammarSpan(spans, 0, length, top.cls);
                return spans;
            }
            state.stack.removeLast();
            state.tag.clear();
            break;
        default:
            break;
        }
    }

    // The state whose rules read the rest of this line: a line-ending state pushed on this line
    // starts with the next one.
    auto ruleStateIndex = [&] {
        for (qsizetype i = state.stack.size() - 1; i >= 0; --i)
            if (!grammarStateEndsOnLine(states_[state.stack[i]].end))
                return int(state.stack[i]);
        return 0;
    };

    int current = ruleStateIndex();
    std::vector<GrammarRuleCache> cache(states_[current].rules.size());
    int pos = 0;
    // Zero-length matches that change the state could alternate for ever; a line never needs more
    // steps than a few per character.
    int budget = length * 4 + 16;
    while (pos <= length && budget-- > 0) {
        const VarnelGrammarState& st = states_[current];
        int best = -1;
        qsizetype bestStart = std::numeric_limits<qsizetype>::max();
        for (int i = 0; i < st.rules.size(); ++i) {
            GrammarRuleCache& entry = cache[i];
            const bool stale = entry.from < 0 || (entry.match.hasMatch() && entry.match.capturedStart(0) < pos);
            if (stale) {
                entry.match = st.rules[i].pattern.match(line, pos);
                entry.from = pos;
            }
            if (entry.match.hasMatch() && entry.match.capturedStart(0) < bestStart) {
                bestStart = entry.match.capturedStart(0);
                best = i;
            }
        }
        if (best < 0) {
            appendGrammarSpan(spans, pos, length - pos, st.cls);
            break;
        }
        const VarnelGrammarRule& rule = st.rules[best];
        const QRegularExpressionMatch match = cache[best].match;
        const int matchStart = int(match.capturedStart(0));
        const int matchEnd = int(match.capturedEnd(0));
        appendGrammarSpan(spans, pos, matchStart - pos, st.cls);
        const QString& wholeCls = rule.cls.isEmpty() ? st.cls : rule.cls;
        if (rule.groupClasses.isEmpty()) {
            appendGrammarSpan(spans, matchStart, matchEnd - matchStart, wholeCls);
        } else {
            int at = matchStart;
            for (int g = 1; g <= rule.groupClasses.size() && g <= match.lastCapturedIndex(); ++g) {
                const int groupStart = int(match.capturedStart(g));
                const int groupEnd = int(match.capturedEnd(g));
                if (groupStart < at)
                    continue;
                appendGrammarSpan(spans, at, groupStart - at, wholeCls);
                const QString& groupCls = rule.groupClasses[g - 1];
                appendGrammarSpan(spans, groupStart, groupEnd - groupStart, groupCls.isEmpty() ? wholeCls : groupCls);
                at = groupEnd;
            }
            appendGrammarSpan(spans, at, matchEnd - at, wholeCls);
        }

        using Action = VarnelGrammarRule::Action;
        const auto pushTarget = [&] {
            state.stack.append(rule.target);
            if (rule.tagFromGroup > 0)
                state.tag = match.captured(rule.tagFromGroup);
            else if (rule.tagFromIndent)
                state.tag = QString::number(grammarIndentOf(line));
        };
        switch (rule.action) {
        case Action::none:
            break;
        case Action::push:
            pushTarget();
            break;
        case Action::pop:
            if (!state.stack.isEmpty())
                state.stack.removeLast();
            break;
        case Action::popThenPush:
            if (!state.stack.isEmpty())
                state.stack.removeLast();
            pushTarget();
            break;
        case Action::replace:
            if (!state.stack.isEmpty())
                state.stack.last() = rule.target;
            else
                state.stack.append(rule.target);
            break;
        }
        if (matchEnd == matchStart && rule.action == Action::none) {
            // An empty match that changes nothing: step over one character.
            appendGrammarSpan(spans, pos, 1, st.cls);
            pos = matchEnd + 1;
        } else {
            pos = matchEnd;
        }
        const int next = ruleStateIndex();
        if (next != current) {
            current = next;
            cache.assign(states_[current].rules.size(), GrammarRuleCache{});
        }
        if (pos >= length && rule.action == Action::none)
            break;
    }
    // Strings and the like that the language ends at the line's end.
    while (!state.stack.isEmpty() && states_[state.stack.last()].end == HighlightEnd::atLineEnd)
        state.stack.removeLast();
    return spans;
}

} // namespace varnel::editor
