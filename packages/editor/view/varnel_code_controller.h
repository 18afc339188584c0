#pragma once
// The text model of the code view: the text stored by lines (never a "\r"), a selection, a composing
// range, the diagnostics and semantic tokens drawn over it. Offsets count UTF-16 code units over the
// lines joined by "\n". Every change notifies `changed`; a replacement also bumps the edit
// generation and records what it changed, while a selection move only sets the selection-only mark.
// The controller keeps no history: undo belongs to whoever owns the document.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

namespace varnel::editor {

enum class VarnelCodeAffinity { upstream, downstream };

struct VarnelCodeSelection {
    int base = 0;
    int extent = 0;
    // Whether base stays put while extent moves (a drag or Shift-extension), rather than the two
    // being interchangeable ends.
    bool directional = false;
    VarnelCodeAffinity affinity = VarnelCodeAffinity::downstream;

    int start() const { return std::min(base, extent); }
    int end() const { return std::max(base, extent); }
    bool isCollapsed() const { return base == extent; }
    static VarnelCodeSelection caret(int offset) { return {offset, offset}; }
    bool operator==(const VarnelCodeSelection&) const = default;
};

struct VarnelCodePosition {
    int line = 0;
    int character = 0;
    bool operator==(const VarnelCodePosition&) const = default;
};

struct VarnelCodeDiagnostic {
    // 1 error, 2 warning.
    int severity = 1;
    VarnelCodePosition start;
    VarnelCodePosition end;
    QString message;
    bool operator==(const VarnelCodeDiagnostic&) const = default;
};

struct VarnelCodeSemanticToken {
    int line = 0;
    int start = 0;
    int length = 0;
    int typeIndex = 0;
    int modifiers = 0;
    QString typeName;
    bool operator==(const VarnelCodeSemanticToken&) const = default;
};

// The offsets a replacement covered: [start, oldEnd) of the text before became [start, newEnd).
struct VarnelCodeChange {
    int start = 0;
    int oldEnd = 0;
    int newEnd = 0;
    bool operator==(const VarnelCodeChange&) const = default;
};

class VarnelCodeController : public QObject {
    Q_OBJECT
public:
    explicit VarnelCodeController(const QString& text = QString(), QObject* parent = nullptr);

    // The lines joined by "\n".
    QString text() const;
    int length() const;
    int lineCount() const { return int(lines_.size()); }
    const QString& line(int index) const { return lines_[index]; }
    const QStringList& lines() const { return lines_; }

    // The text between two offsets (in either order).
    QString textBetween(int start, int end) const;

    // "\r\n" and lone "\r" become "\n".
    static QString normalizeLineBreaks(QString text);

    VarnelCodePosition positionOf(int offset) const;
    int offsetOf(VarnelCodePosition position) const;
    int lineStart(int line) const;

    const VarnelCodeSelection& selection() const { return selection_; }
    // A selection move: notifies with the selection-only mark set.
    void setSelection(VarnelCodeSelection selection);
    // The composing range of an input method, or none (-1, -1).
    std::pair<int, int> composing() const { return composing_; }
    void setComposing(int start, int end);

    // Replaces [start, end) by `text`, leaving the given selection (or a caret after the text).
    void replaceRange(int start, int end, const QString& text);
    void replaceRange(int start, int end, const QString& text, VarnelCodeSelection selectionAfter);
    void setText(const QString& text);

    int editGeneration() const { return editGeneration_; }
    bool isSelectionOnly() const { return selectionOnly_; }
    const VarnelCodeChange& changedRange() const { return changedRange_; }
    int firstChangedLine() const { return firstChangedLine_; }

    // Asks views to bring the line into sight.
    void scrollToLine(int line) { Q_EMIT scrollToLineRequested(line); }

    const QList<VarnelCodeDiagnostic>& diagnostics() const { return diagnostics_; }
    void setDiagnostics(QList<VarnelCodeDiagnostic> diagnostics);
    const QList<VarnelCodeSemanticToken>& semanticTokens() const { return tokens_; }
    void setSemanticTokens(QList<VarnelCodeSemanticToken> tokens);

signals:
    // Any change of text, selection or composing range.
    void changed();
    // Lines [first, first + removed) became `inserted` lines; emitted before `changed`.
    void linesReplaced(int first, int removed, int inserted);
    void scrollToLineRequested(int line);
    void diagnosticsChanged();
    void semanticTokensChanged();

private:
    int clampOffset(int offset) const;
    void refreshLineStarts(int fromLine);

    QStringList lines_;
    // Offset of each line's first unit; valid up to `lineStartsValid_`.
    mutable std::vector<int> lineStarts_;
    mutable int lineStartsValid_ = 0;
    VarnelCodeSelection selection_;
    std::pair<int, int> composing_{-1, -1};
    int editGeneration_ = 0;
    bool selectionOnly_ = false;
    VarnelCodeChange changedRange_;
    int firstChangedLine_ = 0;
    QList<VarnelCodeDiagnostic> diagnostics_;
    QList<VarnelCodeSemanticToken> tokens_;
};

} // namespace varnel::editor
