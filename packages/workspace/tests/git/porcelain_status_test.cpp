/*
 * Checks the parsing of git's NUL-separated status output without running git. z() joins pieces
 * the way git ends them, and the tests compare the parsed entries in order. A piece is two status
 * characters, a blank and a path, where a trailing slash marks a folder; a piece that breaks this
 * form is dropped without losing those after it.
 */
#include "workspace/git/porcelain_status.h"

#include <gtest/gtest.h>

namespace varnel::workspace {
namespace {

// Paths are given as the parser returns them; for a folder the flag replaces the trailing slash.
GitStatusEntry file(GitChangeKind kind, const char* path) { return {false, kind, QString::fromUtf8(path)}; }
GitStatusEntry folder(GitChangeKind kind, const char* path) { return {true, kind, QString::fromUtf8(path)}; }

QList<GitStatusEntry> parse(const QByteArray& output) { return parsePorcelainStatus(output); }

// git's -z output: every piece ends with a NUL.
QByteArray z(std::initializer_list<QByteArray> pieces)
{
    QByteArray out;
    // The NUL has to be a char: as a string literal "\0" would count as empty and add nothing.
    for (const QByteArray& piece : pieces)
        out += piece + '\0';
    return out;
}

TEST(PorcelainStatus, EveryStatusPairOfGitHasItsKind)
{
    struct Case {
        const char* pairs;
        std::optional<GitChangeKind> kind;
    };
    // Where a pair fits several kinds, conflict wins over deleted, deleted over added, and added
    // over modified: AA is conflicted, AD deleted, AM added.
    const Case cases[] = {
        {"??", GitChangeKind::untracked},
        {"UU AU UA DU UD AA DD", GitChangeKind::conflicted},
        {"D_ _D MD AD TD RD CD", GitChangeKind::deleted},
        {"A_ _A AM AT R_ _R RM RT C_ _C CM CT", GitChangeKind::added},
        {"M_ _M MM MT T_ _T TM TT", GitChangeKind::modified},
        {"!! __", std::nullopt},
    };
    for (const Case& c : cases) {
        for (const QString& pair : QString::fromLatin1(c.pairs).split(u' ')) {
            // The list is split at blanks, so "_" holds the place of a blank inside a pair: "D_"
            // becomes "D ".
            const QString spaced = QString(pair).replace(u'_', u' ');
            EXPECT_EQ(gitChangeKindOf(spaced.at(0), spaced.at(1)), c.kind) << pair.toStdString();
        }
    }
}

TEST(PorcelainStatus, ReadsPiecesInOrderWithFoldersAndDropsIgnoredOnes)
{
    const QByteArray output = z({"?? tmp/", " M src/main.cc", "!! build/", "A  new dir/x y.txt", "D  gone", "UU both"});
    EXPECT_EQ(parse(output), (QList<GitStatusEntry>{folder(GitChangeKind::untracked, "tmp"), file(GitChangeKind::modified, "src/main.cc"),
                                                    file(GitChangeKind::added, "new dir/x y.txt"), file(GitChangeKind::deleted, "gone"),
                                                    file(GitChangeKind::conflicted, "both")}));
}

TEST(PorcelainStatus, RenameAndCopyPiecesSkipTheirSourcePath)
{
    struct Case {
        QByteArray output;
        QList<GitStatusEntry> expected;
    };
    const Case cases[] = {
        {z({"R  new", "old", " M other"}), {file(GitChangeKind::added, "new"), file(GitChangeKind::modified, "other")}},
        {z({"C  copy", "src"}), {file(GitChangeKind::added, "copy")}},
        // The source piece is skipped even though the entry itself is dropped or deleted.
        {z({"RD moved", "?? looks-like-entry"}), {file(GitChangeKind::deleted, "moved")}},
        // A rename whose own piece is malformed does not skip anything.
        {z({"RMx", "?? kept"}), {file(GitChangeKind::untracked, "kept")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parse(c.output), c.expected) << c.output.toStdString();
}

TEST(PorcelainStatus, SkipsMalformedPiecesOneByOne)
{
    // In turn: too short, no path, no blank in third place, valid, a path of one blank, nothing
    // left once the slash is removed, and "x//", which loses one slash and stays "x/".
    const QByteArray output = z({"M", "?? ", "MMx", " M ok", "??  ", "A  /", "?? x//"});
    EXPECT_EQ(parse(output), (QList<GitStatusEntry>{file(GitChangeKind::modified, "ok"), file(GitChangeKind::untracked, " "),
                                                    folder(GitChangeKind::untracked, "x/")}));
    EXPECT_TRUE(parse(QByteArray()).isEmpty());
}

TEST(PorcelainStatus, APathThatIsNotUtf8DropsOnlyItsOwnEntry)
{
    // The rename to "new\xfe" is dropped, yet it still uses up "old", so " M kept" is read as the
    // next entry.
    const QByteArray output = z({"?? bad\xff.txt", "?? good.txt", "R  new\xfe", "old", " M kept"});
    EXPECT_EQ(parse(output), (QList<GitStatusEntry>{file(GitChangeKind::untracked, "good.txt"), file(GitChangeKind::modified, "kept")}));
}

} // namespace
} // namespace varnel::workspace
