/*
 * Checks how workspace paths become keys and how ids and keys become places in the metadata tree.
 * Everything here works on strings alone, so roots such as /w need not exist. A path is checked
 * and normalized first, then hashed into a key that does not depend on the Unicode form, nor on
 * letter case when folding is on. The layout applies its own check to single segments and names
 * the offending argument.
 */
#include "base/failures.h"
#include "workspace/layout/path_key.h"
#include "workspace/layout/varnel_layout.h"
#include "workspace/layout/volume_case_sensitivity.h"

#include <gtest/gtest.h>

using namespace varnel::workspace;
using varnel::InvalidArgumentError;

TEST(PathKeyNormalizer, TurnsBackSlashesIntoSlashes)
{
    EXPECT_EQ(PathKeyNormalizer(false).normalize(QStringLiteral("a\\b.txt")), QStringLiteral("a/b.txt"));
}

TEST(PathKeyNormalizer, RefusesUnsafePathsWithTheirReasons)
{
    const QString absolute = QStringLiteral("워크스페이스 상대 경로여야 한다 — 절대 경로는 받지 않는다");
    const QString drive = QStringLiteral("워크스페이스 상대 경로여야 한다 — 드라이브 문자를 받지 않는다");
    const QString empty = QStringLiteral("빈 경로 구간을 담을 수 없다(`//` 또는 끝의 `/`)");
    const QString dots = QStringLiteral("`.`·`..` 구간을 담을 수 없다 — 정규화가 아니라 거부다");
    // The reason depends on which rule is met first: a/../ has both a dot segment and an empty one
    // at its end, and the dots are reported. \a counts as absolute because backslashes act as
    // separators, and C:x is refused although no slash follows the drive letter.
    const std::pair<const char*, QString> cases[] = {
        {"", QStringLiteral("비어 있을 수 없다")}, {"/a", absolute}, {"\\a", absolute}, {"C:x", drive},
        {"a//b", empty}, {"a/", empty}, {"./a", dots}, {"a/../b", dots}, {"a/./b", dots}, {"a/../", dots},
    };
    const PathKeyNormalizer normalizer(false);
    for (const auto& [path, reason] : cases) {
        EXPECT_EQ(normalizer.invalidReasonOf(QString::fromUtf8(path)), reason) << path;
        // normalize() has to throw for the very paths that invalidReasonOf() explains, with the
        // same reason. The error's value is the path as it was passed in, so \a is reported with
        // its backslash.
        try {
            normalizer.normalize(QString::fromUtf8(path));
            ADD_FAILURE() << path;
        } catch (const InvalidArgumentError& e) {
            EXPECT_EQ(e.name(), QStringLiteral("relativePath"));
            EXPECT_EQ(e.value(), QString::fromUtf8(path));
            EXPECT_EQ(e.message(), reason);
        }
    }
    // An empty answer means that the path is usable.
    EXPECT_FALSE(normalizer.invalidReasonOf(QStringLiteral("lib/a.dart")));
}

TEST(PathKeyNormalizer, DecomposedAndPrecomposedHangulShareOneKey)
{
    const QString precomposed = QStringLiteral("문서/한글.md");
    // Decomposition splits each Hangul syllable into its letters, so the two strings differ in
    // code units though they look alike. The assertion below makes sure of that, as equal inputs
    // would prove nothing about the key.
    const QString decomposed = precomposed.normalized(QString::NormalizationForm_D);
    ASSERT_NE(precomposed, decomposed);
    const PathKeyNormalizer normalizer(false);
    EXPECT_EQ(normalizer.keyOf(precomposed), normalizer.keyOf(decomposed));
    // Sixty-four hex digits are 256 bits.
    EXPECT_EQ(normalizer.keyOf(precomposed).hex().size(), 64);
}

TEST(PathKeyNormalizer, FoldsCaseOnlyWhenTheVolumeDoes)
{
    EXPECT_NE(PathKeyNormalizer(false).keyOf(QStringLiteral("Src/A.txt")), PathKeyNormalizer(false).keyOf(QStringLiteral("src/a.txt")));
    EXPECT_EQ(PathKeyNormalizer(true).keyOf(QStringLiteral("Src/A.txt")), PathKeyNormalizer(true).keyOf(QStringLiteral("src/a.txt")));
    // The volume is marked case-insensitive but not measured, and folding is on all the same.
    EXPECT_TRUE(PathKeyNormalizer::forVolume(VolumeCaseSensitivity(true, false)).foldsCase());
    EXPECT_EQ(PathKeyNormalizer(true).toString(), QStringLiteral("PathKeyNormalizer(foldsCase: true)"));
}

TEST(RelativePathKey, IsLexicalWithForwardSlashes)
{
    // No file system lookup is needed: the root is simply taken off the front of the path.
    EXPECT_EQ(relativePathKeyFrom(QStringLiteral("/w/lib/a.dart"), QStringLiteral("/w")), QStringLiteral("lib/a.dart"));
    EXPECT_EQ(toRelativePathKey(QStringLiteral("a\\b\\c")), QStringLiteral("a/b/c"));
}

TEST(VarnelLayout, BuildsTheMetadataTree)
{
    const VarnelLayout layout(QStringLiteral("/w"));
    const auto hash = varnel::core::ContentHash::ofBytes("x");
    // The expected path is built from the hash's own fanout() and hex(), so the test fixes the
    // shape of the tree without fixing the fanout's length.
    EXPECT_EQ(layout.objectFile(hash), QStringLiteral("/w/.varnel/history/objects/") + hash.fanout() + QLatin1Char('/') + hash.hex());
    EXPECT_EQ(layout.taskChainFile(QStringLiteral("t1")), QStringLiteral("/w/.varnel/history/tasks/t1/snapshots.jsonl"));
    EXPECT_EQ(layout.writeJournalFile(QStringLiteral("op")), QStringLiteral("/w/.varnel/history/journal/writes/op.json"));
    EXPECT_EQ(layout.pathChainFile(PathKey(QStringLiteral("ab"))), QStringLiteral("/w/.varnel/history/files/ab/versions.jsonl"));
    EXPECT_EQ(layout.editLocksFile(), QStringLiteral("/w/.varnel/locks/edit_locks.json"));
}

TEST(VarnelLayout, RefusesUnsafeSegmentsNamingTheArgument)
{
    const VarnelLayout layout(QStringLiteral("/w"));
    // A null QString is treated as empty. 0x7f is listed beside the tab because it is a control
    // character above the printable ASCII range, which a check for codes below 0x20 would miss.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("x/y"), QStringLiteral("경로 구분자를 담을 수 없다")},
        {QStringLiteral("x\\y"), QStringLiteral("경로 구분자를 담을 수 없다")},
        {QStringLiteral(".."), QStringLiteral("`.`·`..` 일 수 없다")},
        {QString(), QStringLiteral("비어 있을 수 없다")},
        {QStringLiteral("a\tb"), QStringLiteral("제어 문자를 담을 수 없다")},
        {QStringLiteral("a\x7f"), QStringLiteral("제어 문자를 담을 수 없다")},
    };
    for (const auto& [id, reason] : cases) {
        try {
            layout.taskChainDir(id);
            ADD_FAILURE() << id.toStdString();
        } catch (const InvalidArgumentError& e) {
            EXPECT_EQ(e.name(), QStringLiteral("taskId"));
            EXPECT_EQ(e.message(), reason);
        }
    }
    try {
        // The same segment check under another argument name: the error says opId here and taskId
        // above, so a caller can tell which value was refused.
        layout.writeJournalFile(QStringLiteral("../x"));
        ADD_FAILURE();
    } catch (const InvalidArgumentError& e) {
        EXPECT_EQ(e.name(), QStringLiteral("opId"));
    }
}
