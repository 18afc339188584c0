/*
 * Turns two versions of a text into a patch-style diff. compute() writes the header, cuts both
 * texts into line views, pairs the lines into an edit list and prints that list as hunks; binary()
 * adds one line to the same kind of header. The edit list comes from a bounded shortest-edit
 * search on what is left between the common first and last lines. The views copy no characters, so
 * both texts have to outlive the rendering.
 */
#include "core/domain/unified_diff.h"

#include <QList>
#include <QStringView>
#include <algorithm>
#include <vector>

namespace varnel::core {

namespace {

enum class EditKind { equal, deletion, insertion };

// One line of the edit list; an `equal` edit carries the old version's line.
struct Edit {
    EditKind kind;
    QStringView line;
};

using Lines = QList<QStringView>;
using Edits = std::vector<Edit>;

// Lines keep their line feed (and any carriage return before it); the empty text has none.
Lines splitLines(const QString& text)
{
    Lines lines;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype feed = text.indexOf(QLatin1Char('\n'), start);
        // With no further feed the rest is the last line: "a\nb" gives "a\n" and "b", but "a\n"
        // gives one line with no empty one after it.
        const qsizetype end = feed < 0 ? text.size() : feed + 1;
        lines.append(QStringView(text).mid(start, end - start));
        start = end;
    }
    return lines;
}

// The Myers search over old lines `a` and new lines `b`; std::nullopt when more than the bound of
// differences would be needed.
std::optional<Edits> boundedMyers(const Lines& a, const Lines& b)
{
    const int n = int(a.size()), m = int(b.size());
    // Keeps bound at 1 or more; with 0, step 0 would read index offset + 1 = 2 of a two-element v.
    if (n + m == 0)
        return Edits{};
    const int bound = std::min(n + m, UnifiedDiff::maxDifferences);
    const int offset = bound + 1;
    // v[offset + k] is the furthest x reached on diagonal k = x - y. Step d writes the diagonals
    // of its own parity and reads the neighbours left by step d - 1, so one array is enough.
    std::vector<int> v(size_t(2 * bound + 2), 0);
    // trace[d] holds V for the diagonals -d..d as it was when step d began.
    std::vector<std::vector<int>> trace;
    auto at = [](const std::vector<int>& t, int d, int k) { return t[size_t(k + d)]; };

    for (int d = 0; d <= bound; ++d) {
        // Kept for the walk back; through step d the copies hold (d + 1)² ints, about 4.2 million
        // at d = 2048.
        trace.emplace_back(v.begin() + (offset - d), v.begin() + (offset + d + 1));
        for (int k = -d; k <= d; k += 2) {
            // Goes down from k + 1 (an insertion) or right from k - 1 (a deletion); a tie takes
            // the deletion. Replacing A by B goes to (1, 0) and then (1, 1), so it prints as -A,
            // +B.
            int x = (k == -d || (k != d && v[size_t(offset + k - 1)] < v[size_t(offset + k + 1)]))
                        ? v[size_t(offset + k + 1)]
                        : v[size_t(offset + k - 1)] + 1;
            int y = x - k;
            while (x < n && y < m && a[x] == b[y]) {
                ++x;
                ++y;
            }
            v[size_t(offset + k)] = x;
            if (x < n || y < m)
                continue;

            Edits edits;
            x = n;
            y = m;
            for (int step = d; step >= 0; --step) {
                const std::vector<int>& t = trace[size_t(step)];
                const int diagonal = x - y;
                // Must make the same choice as the forward test, ties included, or the walk back
                // leaves the path that was found.
                const int previous = (diagonal == -step || (diagonal != step && at(t, step, diagonal - 1) < at(t, step, diagonal + 1)))
                                         ? diagonal + 1
                                         : diagonal - 1;
                // Step 0 has no predecessor; its previous point becomes (0, -1), so the loop below
                // takes the leading equal lines down to (0, 0).
                const int previousX = step > 0 ? at(t, step, previous) : 0;
                const int previousY = previousX - previous;
                while (x > previousX && y > previousY) {
                    edits.push_back({EditKind::equal, a[x - 1]});
                    --x;
                    --y;
                }
                if (step > 0) {
                    if (x == previousX)
                        edits.push_back({EditKind::insertion, b[y - 1]});
                    else
                        edits.push_back({EditKind::deletion, a[x - 1]});
                }
                x = previousX;
                y = previousY;
            }
            std::reverse(edits.begin(), edits.end());
            return edits;
        }
    }
    return std::nullopt;
}

Edits editList(const Lines& a, const Lines& b)
{
    const qsizetype n = a.size(), m = b.size();
    qsizetype prefix = 0;
    while (prefix < n && prefix < m && a[prefix] == b[prefix])
        ++prefix;
    qsizetype suffix = 0;
    // Stopping at the prefix keeps a line from counting twice: old [x] and new [x, x] give prefix
    // 1 and suffix 0, leaving one inserted x. Otherwise the old middle's length would be -1.
    while (suffix < n - prefix && suffix < m - prefix && a[n - 1 - suffix] == b[m - 1 - suffix])
        ++suffix;

    const Lines oldMiddle = a.mid(prefix, n - prefix - suffix);
    const Lines newMiddle = b.mid(prefix, m - prefix - suffix);
    Edits middle;
    if (auto found = boundedMyers(oldMiddle, newMiddle)) {
        middle = std::move(*found);
    } else {
        for (QStringView line : oldMiddle)
            middle.push_back({EditKind::deletion, line});
        for (QStringView line : newMiddle)
            middle.push_back({EditKind::insertion, line});
    }

    Edits edits;
    edits.reserve(size_t(prefix + suffix) + middle.size());
    for (qsizetype i = 0; i < prefix; ++i)
        edits.push_back({EditKind::equal, a[i]});
    edits.insert(edits.end(), middle.begin(), middle.end());
    for (qsizetype i = n - suffix; i < n; ++i)
        edits.push_back({EditKind::equal, a[i]});
    return edits;
}

QString range(int start, int count)
{
    return count == 1 ? QString::number(start) : QString::number(start) + QLatin1Char(',') + QString::number(count);
}

// Two changes separated by at most this many unchanged lines share a hunk (their contexts would touch).
constexpr int joinGap = 2 * UnifiedDiff::contextLines;

QString renderHunks(const Edits& edits)
{
    const int n = int(edits.size());
    // Old and new lines before each edit, and after the last one.
    std::vector<int> oldBefore(size_t(n) + 1, 0), newBefore(size_t(n) + 1, 0);
    for (int i = 0; i < n; ++i) {
        oldBefore[size_t(i) + 1] = oldBefore[size_t(i)] + (edits[size_t(i)].kind != EditKind::insertion ? 1 : 0);
        newBefore[size_t(i) + 1] = newBefore[size_t(i)] + (edits[size_t(i)].kind != EditKind::deletion ? 1 : 0);
    }
    auto isChange = [&](int i) { return edits[size_t(i)].kind != EditKind::equal; };

    QString out;
    int floor = 0;
    int l = 0;
    while (l < n) {
        if (!isChange(l)) {
            ++l;
            continue;
        }
        // The initial floor of 0 cuts the context at the top of the file: a change at index 1
        // starts at max(-2, 0) = 0.
        const int start = std::max(l - UnifiedDiff::contextLines, floor);
        int end = l + 1; // one past the last change seen
        int scan = l + 1;
        while (scan < n) {
            if (isChange(scan)) {
                end = ++scan;
                continue;
            }
            int run = scan;
            while (run < n && !isChange(run))
                ++run;
            // Six unchanged lines are bridged, three of context from each change; a seventh ends
            // the hunk, as does running out of changes.
            if (run == n || run - scan > joinGap)
                break;
            scan = run;
        }
        end = std::min(end + UnifiedDiff::contextLines, n);

        const int oldCount = oldBefore[size_t(end)] - oldBefore[size_t(start)];
        const int newCount = newBefore[size_t(end)] - newBefore[size_t(start)];
        const int oldStart = oldBefore[size_t(start)] + (oldCount != 0 ? 1 : 0);
        const int newStart = newBefore[size_t(start)] + (newCount != 0 ? 1 : 0);
        out += QStringLiteral("@@ -") + range(oldStart, oldCount) + QStringLiteral(" +") + range(newStart, newCount)
             + QStringLiteral(" @@\n");
        for (int i = start; i < end; ++i) {
            const Edit& edit = edits[size_t(i)];
            out += edit.kind == EditKind::equal ? QLatin1Char(' ') : edit.kind == EditKind::deletion ? QLatin1Char('-') : QLatin1Char('+');
            out += edit.line;
            // Only a text's last line can lack a feed; one is added so that the marker starts on
            // its own line.
            if (!edit.line.endsWith(QLatin1Char('\n')))
                out += QStringLiteral("\n\\ No newline at end of file\n");
        }
        floor = end;
        l = end;
    }
    return out;
}

QString oldSide(bool exists, const QString& path, const std::optional<QString>& oldPath)
{
    return exists ? QStringLiteral("a/") + oldPath.value_or(path) : QStringLiteral("/dev/null");
}

QString newSide(bool exists, const QString& path)
{
    return exists ? QStringLiteral("b/") + path : QStringLiteral("/dev/null");
}

QString header(bool oldExists, const QString& path, const std::optional<QString>& oldPath, bool newExists)
{
    QString out;
    if (oldPath)
        out += QStringLiteral("rename from ") + *oldPath + QStringLiteral("\nrename to ") + path + QLatin1Char('\n');
    out += QStringLiteral("--- ") + oldSide(oldExists, path, oldPath) + QLatin1Char('\n');
    out += QStringLiteral("+++ ") + newSide(newExists, path) + QLatin1Char('\n');
    return out;
}

} // namespace

QString UnifiedDiff::compute(const std::optional<QString>& before, const QString& path,
                             const std::optional<QString>& oldPath, const std::optional<QString>& after)
{
    QString out = header(before.has_value(), path, oldPath, after.has_value());
    if (before == after)
        return out;
    // An absent side becomes empty text, so creating an empty file yields no hunks and only
    // /dev/null in the header shows it. These locals also back the line views until rendering
    // ends.
    const QString oldText = before.value_or(QString());
    const QString newText = after.value_or(QString());
    return out + renderHunks(editList(splitLines(oldText), splitLines(newText)));
}

// A set flag turns its side into /dev/null: a created x.png reads "Binary files /dev/null and
// b/x.png differ".
QString UnifiedDiff::binary(bool created, const QString& path, const std::optional<QString>& oldPath, bool deleted)
{
    return header(!created, path, oldPath, !deleted) + QStringLiteral("Binary files ") + oldSide(!created, path, oldPath)
         + QStringLiteral(" and ") + newSide(!deleted, path) + QStringLiteral(" differ\n");
}

} // namespace varnel::core
