#include "ui/diff/varnel_diff_document.h"

#include <QRegularExpression>
#include <algorithm>
#include <limits>

namespace varnel::ui {

namespace {

// Lines end at LF, CR LF or a lone CR; a final terminator does not start an empty last line.
QList<QStringView> diffTextLines(const QString& text)
{
    QList<QStringView> lines;
    const QStringView all(text);
    qsizetype start = 0;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QChar c = all.at(i);
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        lines << all.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < all.size() && all.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < all.size())
        lines << all.mid(start);
    return lines;
}

// The running position in a diff: the next number on each side (absent after a header that does not
// give one) and how many lines of the current hunk each side still has to come.
struct DiffCounters {
    std::optional<int> oldLine;
    std::optional<int> newLine;
    int oldLeft = 0;
    int newLeft = 0;

    std::optional<int> takeOld() { return take(oldLine, oldLeft); }
    std::optional<int> takeNew() { return take(newLine, newLeft); }

private:
    // The side's number for this line; the side moves on by one.
    static std::optional<int> take(std::optional<int>& line, int& left)
    {
        const std::optional<int> taken = line;
        // Past the largest int the numbers are unknown, not wrapped.
        if (line)
            line = *line < std::numeric_limits<int>::max() ? std::optional<int>(*line + 1) : std::nullopt;
        left = std::max(0, left - 1);
        return taken;
    }
};

void readHunkHeader(QStringView line, DiffCounters& counters)
{
    static const QRegularExpression header(QStringLiteral(R"(^@@ -(\d+)(?:,(\d+))? \+(\d+)(?:,(\d+))? @@)"));
    const QRegularExpressionMatch match = header.match(line);
    if (!match.hasMatch()) {
        counters = {};
        return;
    }
    // Numbers too large for an int leave that counter absent rather than wrong.
    auto number = [&](int group) -> std::optional<int> {
        bool ok = false;
        const int value = match.capturedView(group).toInt(&ok);
        return ok ? std::optional<int>(value) : std::nullopt;
    };
    // A count left out is 1.
    auto count = [&](int group) { return match.hasCaptured(group) ? number(group).value_or(0) : 1; };
    counters = {.oldLine = number(1), .newLine = number(3), .oldLeft = count(2), .newLeft = count(4)};
}

bool startsWithAny(QStringView line, std::initializer_list<QLatin1String> prefixes)
{
    return std::any_of(prefixes.begin(), prefixes.end(), [&](QLatin1String prefix) { return line.startsWith(prefix); });
}

VarnelDiffLine classifyDiffLine(QStringView line, DiffCounters& counters)
{
    using Kind = VarnelDiffLineKind;
    // The text of a marked line: the line without its marker.
    auto rest = [line] { return line.mid(1).toString(); };
    if (line.startsWith(QLatin1String("@@"))) {
        readHunkHeader(line, counters);
        return {.kind = Kind::hunkHeader, .text = line.toString()};
    }
    // Inside a hunk its counts decide: a removed "-- x" is written "--- x" and is no file header.
    if (counters.oldLeft > 0 && line.startsWith(QLatin1Char('-')))
        return {.kind = Kind::removed, .text = rest(), .oldLine = counters.takeOld()};
    if (counters.newLeft > 0 && line.startsWith(QLatin1Char('+')))
        return {.kind = Kind::added, .text = rest(), .newLine = counters.takeNew()};
    if (startsWithAny(line, {QLatin1String("--- "), QLatin1String("+++ ")}))
        return {.kind = Kind::fileHeader, .text = line.toString()};
    if (startsWithAny(line, {QLatin1String("\\ "), QLatin1String("rename from "), QLatin1String("rename to "),
                             QLatin1String("Binary files ")}))
        return {.kind = Kind::meta, .text = line.toString()};
    if (line.startsWith(QLatin1Char('+')))
        return {.kind = Kind::added, .text = rest(), .newLine = counters.takeNew()};
    if (line.startsWith(QLatin1Char('-')))
        return {.kind = Kind::removed, .text = rest(), .oldLine = counters.takeOld()};
    if (line.startsWith(QLatin1Char(' '))) {
        const std::optional<int> oldLine = counters.takeOld();
        return {.kind = Kind::context, .text = rest(), .oldLine = oldLine, .newLine = counters.takeNew()};
    }
    return {.kind = Kind::meta, .text = line.toString()};
}

} // namespace

VarnelDiffDocument::VarnelDiffDocument(QList<VarnelDiffLine> lines, int longestLine)
    : lines_(std::move(lines)), longestLine_(longestLine)
{
}

const VarnelDiffDocument& VarnelDiffDocument::empty()
{
    static const VarnelDiffDocument none;
    return none;
}

VarnelDiffDocument VarnelDiffDocument::parse(const QString& text)
{
    if (text.isEmpty())
        return empty();
    const QList<QStringView> textLines = diffTextLines(text);
    QList<VarnelDiffLine> lines;
    lines.reserve(textLines.size());
    DiffCounters counters;
    int longest = 0;
    for (QStringView line : textLines) {
        lines << classifyDiffLine(line, counters);
        longest = std::max(longest, int(lines.constLast().text.size()));
    }
    return VarnelDiffDocument(std::move(lines), longest);
}

} // namespace varnel::ui
