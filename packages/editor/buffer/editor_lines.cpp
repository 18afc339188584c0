/*
 * Stores lines in shared, read-only chunks with an index of the line each chunk starts at.
 * Constructors and replaced() build the chunk list first and then call reindex, which lookups
 * through chunkOf and at() depend on. Sequences derived from one another hold the same chunk
 * pointers, and comparison uses that to skip unchanged parts before it looks at single lines.
 */
#include "editor/buffer/editor_lines.h"

#include "base/failures.h"

#include <algorithm>

namespace varnel::editor {

namespace {
// Big enough that a 200,000-line document has under a thousand chunks to re-point on an edit, small
// enough that copying the touched chunk stays cheap.
constexpr int kEditorLinesChunk = 256;
} // namespace

EditorLines::EditorLines() : EditorLines(QList<QString>{QString()}) {}

EditorLines::EditorLines(const QString& text) : EditorLines(split(text)) {}

// An empty list becomes one empty line, so count() is at least 1 and clamping to count() - 1 stays
// valid.
EditorLines::EditorLines(const QList<QString>& lines)
{
    appendChunks(lines.isEmpty() ? QList<QString>{QString()} : lines);
    reindex();
}

QList<QString> EditorLines::split(const QString& text)
{
    QList<QString> lines;
    const QChar* data = text.constData();
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = data[i].unicode();
        if (unit != u'\n' && unit != u'\r')
            continue;
        lines.append(text.mid(start, i - start));
        // Steps over the LF of a CR LF pair so that it counts as one break. "a\r\nb\rc\n" gives
        // "a", "b", "c" and an empty last line.
        if (unit == u'\r' && i + 1 < size && data[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    lines.append(text.mid(start));
    return lines;
}

// 600 lines become chunks of 256, 256 and 88. An empty list adds no chunk. The starts and the
// count are stale until reindex runs.
void EditorLines::appendChunks(const QList<QString>& lines)
{
    for (qsizetype from = 0; from < lines.size(); from += kEditorLinesChunk)
        chunks_.append(std::make_shared<const QList<QString>>(lines.mid(from, kEditorLinesChunk)));
}

void EditorLines::reindex()
{
    starts_.resize(chunks_.size());
    int line = 0;
    for (qsizetype i = 0; i < chunks_.size(); ++i) {
        starts_[i] = line;
        line += int(chunks_.at(i)->size());
    }
    count_ = line;
}

int EditorLines::chunkOf(int line) const
{
    const auto after = std::upper_bound(starts_.cbegin(), starts_.cend(), line);
    return int(after - starts_.cbegin()) - 1;
}

const QString& EditorLines::at(int line) const
{
    if (line < 0 || line >= count_)
        throw StateError(QStringLiteral("Line %1 is outside the document's %2 lines.").arg(line).arg(count_));
    const int chunk = chunkOf(line);
    return chunks_.at(chunk)->at(line - starts_.at(chunk));
}

qsizetype EditorLines::textLength() const
{
    // One LF between each pair of neighbouring lines, hence the count less one.
    qsizetype length = count_ - 1;
    forEachLine([&length](const QString& line) { length += line.size(); });
    return length;
}

QString EditorLines::text() const
{
    QString text;
    text.reserve(textLength());
    bool first = true;
    forEachLine([&](const QString& line) {
        if (!first)
            text.append(u'\n');
        text.append(line);
        first = false;
    });
    return text;
}

QList<QString> EditorLines::toList() const
{
    QList<QString> lines;
    lines.reserve(count_);
    for (const Chunk& chunk : chunks_)
        lines.append(*chunk);
    return lines;
}

EditorLines EditorLines::replaced(int first, int last, const QList<QString>& replacement) const
{
    if (first < 0 || last < first || last >= count_)
        throw StateError(QStringLiteral("Lines %1..%2 are outside the document's %3 lines.").arg(first).arg(last).arg(count_));
    const int firstChunk = chunkOf(first);
    const int lastChunk = chunkOf(last);
    QList<QString> middle;
    const QList<QString>& head = *chunks_.at(firstChunk);
    const QList<QString>& tail = *chunks_.at(lastChunk);
    middle.reserve(first - starts_.at(firstChunk) + replacement.size() + tail.size());
    for (int i = 0; i < first - starts_.at(firstChunk); ++i)
        middle.append(head.at(i));
    middle.append(replacement);
    for (qsizetype i = last - starts_.at(lastChunk) + 1; i < tail.size(); ++i)
        middle.append(tail.at(i));

    EditorLines result;
    result.chunks_ = chunks_.mid(0, firstChunk);
    result.appendChunks(middle);
    result.chunks_.append(chunks_.mid(lastChunk + 1));
    // Reached when all lines were replaced by nothing; the sequence must keep one line.
    if (result.chunks_.isEmpty())
        result.appendChunks(QList<QString>{QString()});
    result.reindex();
    return result;
}

bool EditorLines::operator==(const EditorLines& other) const
{
    if (count_ != other.count_)
        return false;
    // Compares chunk pointers, which settles it cheaply for copies. Different pointers prove
    // nothing, as equal lines may be chunked differently, so the lines decide.
    if (chunks_ == other.chunks_)
        return true;
    for (int line = 0; line < count_; ++line)
        if (at(line) != other.at(line))
            return false;
    return true;
}

std::optional<EditorLines::ChangedLines> EditorLines::changedLines(const EditorLines& newer) const
{
    const int common = std::min(count_, newer.count_);
    // Equal leading lines: whole shared chunks first (they start at the same line while every chunk
    // before them is shared too), then line by line.
    int first = 0;
    for (qsizetype chunk = 0; chunk < std::min(chunks_.size(), newer.chunks_.size()); ++chunk) {
        if (chunks_.at(chunk) != newer.chunks_.at(chunk))
            break;
        first += int(chunks_.at(chunk)->size());
    }
    while (first < common && at(first) == newer.at(first))
        ++first;
    if (first == common && count_ == newer.count_)
        return std::nullopt;

    // Equal trailing lines, never reaching into the leading run.
    const int room = common - first;
    int suffix = 0;
    for (qsizetype back = 1; back <= std::min(chunks_.size(), newer.chunks_.size()); ++back) {
        const Chunk& mine = chunks_.at(chunks_.size() - back);
        if (mine != newer.chunks_.at(newer.chunks_.size() - back) || suffix + int(mine->size()) > room)
            break;
        suffix += int(mine->size());
    }
    while (suffix < room && at(count_ - 1 - suffix) == newer.at(newer.count_ - 1 - suffix))
        ++suffix;
    return ChangedLines{first, count_ - suffix, newer.count_ - suffix};
}

} // namespace varnel::editor
