#pragma once
// The grammar states of a document's lines, kept while the document changes. Each line remembers the
// state it ends in; a line is dirty until it has been highlighted from its predecessor's current end
// state. An edit dirties the lines it touched; highlighting a line whose end state changed dirties
// the next one, so work stops where an end state comes out unchanged. Dirty lines are settled in
// short slices on the event loop, and any line asked for is settled on the spot from the best state
// known above it (a line below a pending slice is redrawn when the slice changes its predecessor).

#include "editor/theme/varnel_highlight_grammar.h"

#include <QHash>
#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

namespace varnel::editor {

class VarnelHighlightModel : public QObject {
    Q_OBJECT
public:
    // The text of line `index`; lines hold no line breaks.
    using LineText = std::function<QString(int index)>;

    explicit VarnelHighlightModel(LineText lineText, QObject* parent = nullptr);

    // No grammar: every line takes only "root".
    void setGrammar(std::optional<VarnelHighlightGrammar> grammar);
    std::optional<VarnelHighlightGrammar> grammar() const { return grammar_; }

    // A new text of `lineCount` lines: every state is unknown.
    void reset(int lineCount);
    // Lines [first, first + removed) became `inserted` lines.
    void replaceLines(int first, int removed, int inserted);

    // The spans of a line, settling it first when it is dirty.
    QList<VarnelHighlightSpan> spans(int line);
    bool isDirty(int line) const { return dirty_[size_t(line)] != 0; }
    VarnelLineState endState(int line) const;
    int lineCount() const { return int(end_.size()); }
    // Whether no dirty line is left.
    bool isSettled() const;

    // Lines highlighted by settling since the counter was last reset (a measure of the work an edit
    // costs).
    int highlightedLines() const { return highlighted_; }
    void resetHighlightedLines() { highlighted_ = 0; }

    // How long one slice may run.
    static constexpr int kSliceMs = 4;
    // Runs slices until every line is settled (tests and benchmarks).
    void settleAll();

signals:
    // The spans of lines [first, last] may have changed.
    void linesSettled(int first, int last);

private:
    QList<VarnelHighlightSpan> settleLine(int line);
    quint32 intern(const VarnelLineState& state);
    void schedule();
    void runSlice();

    LineText lineText_;
    std::optional<VarnelHighlightGrammar> grammar_;
    // Per line: its end state (an index into the pool) and whether it is dirty.
    std::vector<quint32> end_;
    std::vector<quint8> dirty_;
    QList<VarnelLineState> pool_;
    QHash<VarnelLineState, quint32> poolIndex_;
    // No dirty line lies above this one.
    int firstDirty_ = 0;
    int highlighted_ = 0;
    QTimer slice_;
};

size_t qHash(const VarnelLineState& state, size_t seed = 0);

} // namespace varnel::editor
