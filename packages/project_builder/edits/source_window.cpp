/*
 * Cuts a run of whole lines out of a text too large to send complete. The text is first indexed by
 * line starts, then the picked lines are reduced to the valid ones, and a radius shrinks until the
 * window around the first of them fits. Further picks stretch that window where the limits allow.
 * The result records its line range and the total, so a reader can place it in the file.
 */
#include "project_builder/edits/source_window.h"

#include <QHashFunctions>
#include <algorithm>

namespace varnel::project_builder {

namespace {

// Offset 0, then the offset after every line feed that does not end the text; none for an empty text.
QList<qsizetype> lineStarts(const QString& content)
{
    QList<qsizetype> starts;
    if (content.isEmpty())
        return starts;
    starts.append(0);
    // Stopping one short of the end keeps a final line feed from opening an empty extra line:
    // "a\nb\n" gives offsets 0 and 2, two lines.
    for (qsizetype i = 0; i + 1 < content.size(); ++i)
        if (content.at(i) == u'\n')
            starts.append(i + 1);
    return starts;
}

} // namespace

std::optional<SourceWindow> SourceWindow::around(const QString& content, const QList<int>& lines, qsizetype budget)
{
    const QList<qsizetype> starts = lineStarts(content);
    const int total = int(starts.size());
    QList<int> wanted;
    // Out-of-range and repeated picks are dropped while the order stays, because the first one
    // left is the one the window must contain.
    for (int line : lines)
        if (line >= 1 && line <= total && !wanted.contains(line))
            wanted.append(line);
    if (wanted.isEmpty())
        return std::nullopt;

    const auto slice = [&](int start, int end) {
        const qsizetype from = starts.at(start - 1);
        const qsizetype to = end < total ? starts.at(end) : content.size();
        return content.mid(from, to - from);
    };
    const auto fits = [&](const QString& text) {
        // Units and bytes differ: 10,000 Hangul syllables are 10,000 UTF-16 units but 30,000 UTF-8
        // bytes, over the byte limit.
        return text.size() <= budget && text.toUtf8().size() <= maxUtf8Bytes;
    };

    for (int radius = 120;; radius /= 2) {
        const int first = wanted.first();
        int start = std::max(first - radius, 1);
        int end = std::min(first + radius, total);
        QString text = slice(start, end);
        if (fits(text)) {
            for (qsizetype i = 1; i < wanted.size(); ++i) {
                const int line = wanted.at(i);
                const int wideStart = std::min(start, std::max(line - radius, 1));
                const int wideEnd = std::max(end, std::min(line + radius, total));
                QString wide = slice(wideStart, wideEnd);
                // A pick that would overflow is passed over, not final: a later pick nearer the
                // window may still fit.
                if (!fits(wide))
                    continue;
                start = wideStart;
                end = wideEnd;
                text = std::move(wide);
            }
            return SourceWindow{std::move(text), start, end, total};
        }
        // Halving 0 gives 0 again, so without this exit the loop would never end.
        if (radius == 0)
            return std::nullopt;
    }
}

QString SourceWindow::toString() const
{
    return QStringLiteral("SourceWindow(%1..%2 of %3, %4 units)").arg(startLine).arg(endLine).arg(totalLines).arg(text.size());
}

size_t qHash(const SourceWindow& window, size_t seed)
{
    return qHashMulti(seed, window.text, window.startLine, window.endLine, window.totalLines);
}

void PrintTo(const SourceWindow& window, std::ostream* out)
{
    *out << window.toString().toStdString();
}

} // namespace varnel::project_builder
