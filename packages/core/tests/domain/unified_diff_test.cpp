/*
 * Compares UnifiedDiff output with exact texts, then checks generated diffs by applying them with
 * GNU patch. The exact cases fix headers, hunk ranges, missing final newlines, tie-breaks between
 * equally short edits, and the coarse result used once two texts differ too much. For the
 * generated part, TextGenerator makes a text and an edited copy, compute turns them into a diff,
 * and applyWithPatch must reproduce the edited copy from it. That part is skipped when no patch
 * program is found.
 */
#include "core/domain/unified_diff.h"

#include "core/testing/temp_workspace.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <random>

using namespace varnel;
using namespace varnel::core;
using varnel::testing::TempWorkspace;

namespace {

// "<prefix><from>\n" … "<prefix><to>\n", each line marked with `mark`.
QString numbered(const char* mark, const char* prefix, int from, int to)
{
    // Both ends are included, and the text stays empty when from is greater than to.
    QString out;
    for (int i = from; i <= to; ++i)
        out += QLatin1String(mark) + QLatin1String(prefix) + QString::number(i) + QLatin1Char('\n');
    return out;
}

// Lines l1..l20 with the lines at the given numbers replaced by their upper-case form.
QString twentyLines(std::initializer_list<int> changed)
{
    QString out;
    for (int i = 1; i <= 20; ++i)
        out += (std::find(changed.begin(), changed.end(), i) != changed.end() ? QStringLiteral("L") : QStringLiteral("l"))
             + QString::number(i) + QLatin1Char('\n');
    return out;
}

} // namespace

TEST(UnifiedDiff, RendersTheExpectedTexts)
{
    using Text = std::optional<QString>;
    // An absent text means the file does not exist on that side and gives /dev/null, while an
    // empty text is an existing empty file. oldPath is set only for a rename.
    struct Case {
        const char* name;
        Text before;
        QString path;
        Text oldPath;
        Text after;
        QString expected;
    };
    // Follows the very line that lacks its newline, so it appears once per affected side. When "b"
    // becomes "b\n", only the removed line carries it, and the two count as different lines.
    const QString noNewline = QStringLiteral("\\ No newline at end of file\n");
    const Case cases[] = {
        {"new file", std::nullopt, "lib/a.dart", std::nullopt, QStringLiteral("a\n"),
         "--- /dev/null\n+++ b/lib/a.dart\n@@ -0,0 +1 @@\n+a\n"},
        {"new empty file", std::nullopt, "e", std::nullopt, QString(), "--- /dev/null\n+++ b/e\n"},
        {"deleted file", QStringLiteral("x\ny\nz\n"), "f", std::nullopt, std::nullopt,
         "--- a/f\n+++ /dev/null\n@@ -1,3 +0,0 @@\n-x\n-y\n-z\n"},
        {"renamed, same content", QStringLiteral("same\n"), "new/p", QStringLiteral("old/p"), QStringLiteral("same\n"),
         "rename from old/p\nrename to new/p\n--- a/old/p\n+++ b/new/p\n"},
        {"both absent", std::nullopt, "f", std::nullopt, std::nullopt, "--- /dev/null\n+++ /dev/null\n"},
        {"last line without newline", QStringLiteral("a\nb"), "f", std::nullopt, QStringLiteral("a\nc"),
         "--- a/f\n+++ b/f\n@@ -1,2 +1,2 @@\n a\n-b\n" + noNewline + "+c\n" + noNewline},
        {"newline added at the end", QStringLiteral("a\nb"), "f", std::nullopt, QStringLiteral("a\nb\n"),
         "--- a/f\n+++ b/f\n@@ -1,2 +1,2 @@\n a\n-b\n" + noNewline + "+b\n"},
        {"carriage returns stay in the lines", QStringLiteral("a\r\nb\r\n"), "f", std::nullopt, QStringLiteral("a\r\nc\r\n"),
         "--- a/f\n+++ b/f\n@@ -1,2 +1,2 @@\n a\r\n-b\r\n+c\r\n"},
        {"myers tie-breaks", QStringLiteral("A\nB\nC\nA\nB\nB\nA\n"), "f", std::nullopt, QStringLiteral("C\nB\nA\nB\nA\nC\n"),
         "--- a/f\n+++ b/f\n@@ -1,7 +1,6 @@\n-A\n-B\n C\n+B\n A\n B\n-B\n A\n+C\n"},
        {"changes 6 lines apart share a hunk", twentyLines({}), "f", std::nullopt, twentyLines({5, 12}),
         "--- a/f\n+++ b/f\n@@ -2,14 +2,14 @@\n" + numbered(" ", "l", 2, 4) + "-l5\n+L5\n" + numbered(" ", "l", 6, 11)
             + "-l12\n+L12\n" + numbered(" ", "l", 13, 15)},
        {"changes 7 lines apart split", twentyLines({}), "f", std::nullopt, twentyLines({5, 13}),
         "--- a/f\n+++ b/f\n@@ -2,7 +2,7 @@\n" + numbered(" ", "l", 2, 4) + "-l5\n+L5\n" + numbered(" ", "l", 6, 8)
             + "@@ -10,7 +10,7 @@\n" + numbered(" ", "l", 10, 12) + "-l13\n+L13\n" + numbered(" ", "l", 14, 16)},
        {"change at the very start and end", QStringLiteral("a\nb\n"), "f", std::nullopt, QStringLiteral("x\nb\ny\n"),
         "--- a/f\n+++ b/f\n@@ -1,2 +1,3 @@\n-a\n+x\n b\n+y\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UnifiedDiff::compute(c.before, c.path, c.oldPath, c.after), c.expected);
    }
}

TEST(UnifiedDiff, MoreDifferencesThanTheBoundDeleteAndInsertTheWholeMiddle)
{
    // The shared line "x" in both middles would be kept by the search; past the bound it is deleted
    // and inserted again like every other middle line.
    auto text = [](const char* middle, int count) {
        // Four shared lines on each side frame the middle, one more than the context, so p1 and s4
        // must stay out of the hunk.
        return numbered("", "p", 1, 4) + numbered("", middle, 0, 9) + QStringLiteral("x\n")
             + numbered("", middle, 10, count - 1) + numbered("", "s", 1, 4);
    };
    const QString before = text("o", 1100); // 1101 middle lines
    const QString over = text("n", 1000);   // 1001 middle lines: 2100 differences
    EXPECT_EQ(UnifiedDiff::compute(before, QStringLiteral("f"), std::nullopt, over),
              "--- a/f\n+++ b/f\n@@ -2,1107 +2,1007 @@\n" + numbered(" ", "p", 2, 4) + numbered("-", "o", 0, 9) + "-x\n"
                  + numbered("-", "o", 10, 1099) + numbered("+", "n", 0, 9) + "+x\n" + numbered("+", "n", 10, 999)
                  + numbered(" ", "s", 1, 3));

    // Within the bound (2046 differences) the search runs and keeps "x".
    const QString within = text("n", 946);
    const QString diff = UnifiedDiff::compute(before, QStringLiteral("f"), std::nullopt, within);
    EXPECT_TRUE(diff.contains(QStringLiteral("\n x\n"))) << diff.left(200).toStdString();
    EXPECT_FALSE(diff.contains(QStringLiteral("\n-x\n")));
}

TEST(UnifiedDiff, BinaryNamesBothSides)
{
    // The first flag says the old side is absent, the last that the new side is; either one puts
    // /dev/null in the headers and in the closing sentence.
    EXPECT_EQ(UnifiedDiff::binary(false, QStringLiteral("img/new.png"), QStringLiteral("img/old.png"), false),
              QStringLiteral("rename from img/old.png\nrename to img/new.png\n--- a/img/old.png\n+++ b/img/new.png\n"
                             "Binary files a/img/old.png and b/img/new.png differ\n"));
    EXPECT_EQ(UnifiedDiff::binary(true, QStringLiteral("x.bin"), std::nullopt, false),
              QStringLiteral("--- /dev/null\n+++ b/x.bin\nBinary files /dev/null and b/x.bin differ\n"));
    EXPECT_EQ(UnifiedDiff::binary(false, QStringLiteral("x.bin"), std::nullopt, true),
              QStringLiteral("--- a/x.bin\n+++ /dev/null\nBinary files a/x.bin and /dev/null differ\n"));
}

namespace {

struct Generated {
    QString before;
    QString after;
};

// A text of lines from a small vocabulary (so that equal lines recur and the search has choices),
// with LF or CRLF endings and an optional final line feed.
class TextGenerator {
public:
    // The fixed seed makes a failing pair come back on the next run of the same build.
    explicit TextGenerator(unsigned seed) : random_(seed) {}

    Generated next()
    {
        const bool crlf = pick(4) == 0;
        QStringList lines;
        // A third of the texts have at most two lines, which makes empty and tiny inputs frequent;
        // the rest have up to 59.
        const int count = pick(3) == 0 ? pick(3) : pick(60);
        for (int i = 0; i < count; ++i)
            lines << word();
        QStringList edited = lines;
        const int edits = pick(8);
        for (int e = 0; e < edits; ++e) {
            // The position may equal the size, so insertion can append. Removal is clipped to what
            // is left, which is then nothing, and replacement is skipped.
            const int at = pick(int(edited.size()) + 1);
            switch (pick(3)) {
            case 0:
                // Counts down to zero inclusive, so one to four lines go in.
                for (int k = pick(4); k >= 0; --k)
                    edited.insert(at, word());
                break;
            case 1:
                edited.remove(at, std::min<qsizetype>(pick(4) + 1, edited.size() - at));
                break;
            default:
                if (at < edited.size())
                    edited[at] = word();
            }
        }
        // One pair in ten switches line endings between the two texts, which makes every
        // terminated line differ even if no word was edited.
        return {join(lines, crlf, pick(3) != 0), join(edited, crlf ^ (pick(10) == 0), pick(3) != 0)};
    }

private:
    // The guard avoids a remainder by zero.
    int pick(int below) { return below <= 0 ? 0 : int(random_() % unsigned(below)); }
    QString word()
    {
        static const char* const words[] = {"a", "b", "c", "{", "}", "return x;", "", "  // note", "한글"};
        // The bound must equal the number of words above.
        return QString::fromUtf8(words[pick(9)]);
    }
    static QString join(const QStringList& lines, bool crlf, bool finalNewline)
    {
        const QString end = crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
        QString out = lines.join(end);
        // No lines means an empty text, not a lone line ending.
        if (!lines.isEmpty() && finalNewline)
            out += end;
        return out;
    }

    std::mt19937 random_;
};

void writeText(const QString& path, const QString& text)
{
    QFile file(path);
    // ASSERT_TRUE returns from the enclosing function, which is why this helper returns void; a
    // caller carries on after a failure.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

// Applies `diff` with GNU patch to a copy of `before` and returns what the copy became.
QString applyWithPatch(const TempWorkspace& workspace, const QString& before, const QString& diff)
{
    writeText(workspace.path(QStringLiteral("copy")), before);
    writeText(workspace.path(QStringLiteral("change.diff")), diff);
    // The workspace is shared by all pairs, so an old result must not pass for this one if patch
    // writes nothing.
    QFile::remove(workspace.path(QStringLiteral("out")));
    QProcess patch;
    patch.setWorkingDirectory(workspace.root());
    // -f keeps patch from asking questions nobody would answer, and -o writes the result beside
    // the copy instead of changing it.
    patch.start(QStringLiteral("patch"), {QStringLiteral("-s"), QStringLiteral("-f"), QStringLiteral("-o"), QStringLiteral("out"),
                                          QStringLiteral("copy"), QStringLiteral("change.diff")});
    EXPECT_TRUE(patch.waitForFinished(10000));
    EXPECT_EQ(patch.exitCode(), 0) << patch.readAllStandardOutput().toStdString() << patch.readAllStandardError().toStdString()
                                   << diff.toStdString();
    return QString::fromUtf8(workspace.read(QStringLiteral("out")));
}

} // namespace

TEST(UnifiedDiff, GeneratedDiffsApplyWithGnuPatch)
{
    if (QStandardPaths::findExecutable(QStringLiteral("patch")).isEmpty())
        GTEST_SKIP() << "GNU patch is not installed";
    TempWorkspace workspace;
    TextGenerator generator(20261216);
    // Hand-picked edges: filling an empty file, emptying one, a single line without newline, and a
    // change of line endings alone.
    QList<Generated> pairs{{QString(), QStringLiteral("a\n")},
                           {QStringLiteral("a\nb"), QString()},
                           {QStringLiteral("x"), QStringLiteral("y")},
                           {QStringLiteral("a\r\nb\r\n"), QStringLiteral("a\nb\n")}};
    for (int i = 0; i < 150; ++i)
        pairs << generator.next();
    // One pair past the search bound, so the fallback is checked as a patch too.
    pairs << Generated{numbered("", "o", 0, 1500) + QStringLiteral("tail"), numbered("", "n", 0, 1500) + QStringLiteral("tail")};

    for (qsizetype i = 0; i < pairs.size(); ++i) {
        const Generated& pair = pairs[i];
        // Indexes 0 to 3 are the hand-picked pairs, 4 to 153 the generated ones, and 154 the large
        // one.
        SCOPED_TRACE(QStringLiteral("pair %1").arg(i).toStdString());
        const QString diff = UnifiedDiff::compute(pair.before, QStringLiteral("f.txt"), std::nullopt, pair.after);
        // Equal texts give headers without a hunk, which leaves patch nothing to apply, so the
        // diff itself is compared.
        if (pair.before == pair.after) {
            EXPECT_EQ(diff, QStringLiteral("--- a/f.txt\n+++ b/f.txt\n"));
            continue;
        }
        EXPECT_EQ(applyWithPatch(workspace, pair.before, diff), pair.after);
    }
}
