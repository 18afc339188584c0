#pragma once
// The lines of a document as an immutable, shared sequence. Lines sit in chunks of a few hundred
// implicitly shared strings, and a chunk is shared between sequences until one of its lines changes,
// so an edit copies the one chunk it touches and the chunk pointers, never the text of other lines.
// A text is split at LF, CR LF and a lone CR; `text()` always joins with LF. There is at least one
// line: an empty text is one empty line, and a text ending in a break has an empty last line.

#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace varnel::editor {

class EditorLines {
public:
    // One empty line.
    EditorLines();
    explicit EditorLines(const QString& text);
    explicit EditorLines(const QList<QString>& lines);

    int count() const { return count_; }
    const QString& at(int line) const;
    // The lines joined by LF.
    QString text() const;
    // Length in UTF-16 code units of text(), without building it.
    qsizetype textLength() const;
    QList<QString> toList() const;
    // Calls `visit` with every line in order.
    template <class Visit>
    void forEachLine(Visit&& visit) const
    {
        for (const Chunk& chunk : chunks_)
            for (const QString& line : *chunk)
                visit(line);
    }

    // A sequence in which the lines first..last (inclusive) are replaced by `replacement` (which may be
    // empty only when other lines remain); the lines outside keep sharing this sequence's chunks.
    EditorLines replaced(int first, int last, const QList<QString>& replacement) const;

    bool operator==(const EditorLines& other) const;

    // The one run of lines in which `newer` differs from this sequence: lines [first, oldEnd) here
    // became [first, newEnd) there, the lines before and after being equal. Chunks both share are
    // skipped without looking at their lines, so after an edit this costs the touched chunks only.
    // None when the two are equal.
    struct ChangedLines {
        int first = 0;
        int oldEnd = 0;
        int newEnd = 0;
        bool operator==(const ChangedLines&) const = default;
    };
    std::optional<ChangedLines> changedLines(const EditorLines& newer) const;

    // The line breaks of a text: LF, CR LF and a lone CR. Empty text gives one empty line.
    static QList<QString> split(const QString& text);

private:
    using Chunk = std::shared_ptr<const QList<QString>>;
    void appendChunks(const QList<QString>& lines);
    void reindex();
    // Index of the chunk that holds `line`.
    int chunkOf(int line) const;

    QList<Chunk> chunks_;
    // First line of each chunk.
    QList<int> starts_;
    int count_ = 0;
};

} // namespace varnel::editor
