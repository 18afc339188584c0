/*
 * Checks how a path typed by a person becomes a path inside the workspace, or a refusal with a
 * kind and a Korean message. The resolver works in two stages that the tests take in turn: the
 * text is normalised and judged by its segments, then links on disk are followed to see where the
 * path really leads. A resolved path carries both the spelling that was asked for and its real
 * place relative to the root, and the two differ as soon as a link is involved. The helpers at the
 * top unpack the variant result for the tests.
 */
#include "core/testing/temp_workspace.h"
#include "workspace/human_edit/human_path_resolver.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace varnel::workspace;
using varnel::core::HumanWriteRefusal;
using varnel::testing::WorkspaceTest;

namespace {

const QString kResolverVarnelText = QString::fromUtf8(".varnel/ 안에는 쓸 수 없습니다 (.varnel/editor/ 제외)");
const QString kOutsideText = QString::fromUtf8("워크스페이스 밖을 가리킵니다");

// Gives nullopt when the path resolves, so a test can tell an unexpected success from a refusal of
// the wrong kind.
std::optional<HumanPathRefusal> refusalOf(const HumanPathResolver& resolver, const QString& path)
{
    const auto result = resolver.resolve(path);
    if (const auto* refused = std::get_if<HumanPathRefusal>(&result))
        return *refused;
    return std::nullopt;
}

// A refusal comes back as text with a prefix, so a failed comparison prints the reason instead of
// throwing on the wrong variant alternative.
QString relativeOf(const HumanPathResolver& resolver, const QString& path)
{
    const auto result = resolver.resolve(path);
    if (const auto* refused = std::get_if<HumanPathRefusal>(&result))
        return QStringLiteral("refused: ") + refused->message;
    return std::get<ResolvedHumanPath>(result).relative;
}

} // namespace

// Fixes both the kind and the exact message, since several rules share the kind `invalidPath` and
// only the text tells them apart.
TEST_F(WorkspaceTest, ResolverRefusesPathsByTheFirstFailingRule)
{
    const HumanPathResolver resolver(workspace.root());
    struct Case {
        const char* path;
        HumanWriteRefusal kind;
        const char* message;
    };
    // `..` is judged by where it leads, not by its presence. `a/../../b.txt` goes one level down
    // and two up, so it is refused as climbing out; `x/../.varnel/journal` folds to
    // `.varnel/journal` and meets the metadata rule; `a/..` folds to the root itself, which is no
    // file to write and counts as outside. The metadata folder is recognised in any letter case,
    // but its `editor` exception is exact: `.VARNEL/history/x` and `./.varnel/Editor/x` are both
    // refused.
    const Case cases[] = {
        {"", HumanWriteRefusal::invalidPath, "빈 경로입니다"},
        {" \t", HumanWriteRefusal::invalidPath, "빈 경로입니다"},
        {"/etc/passwd", HumanWriteRefusal::invalidPath, "워크스페이스 상대 경로여야 합니다"},
        {"../b.txt", HumanWriteRefusal::invalidPath, "경로에 `..` 를 쓸 수 없습니다"},
        {"a/../../b.txt", HumanWriteRefusal::invalidPath, "경로에 `..` 를 쓸 수 없습니다"},
        {".varnel", HumanWriteRefusal::varnelDirectory, ".varnel/ 안에는 쓸 수 없습니다 (.varnel/editor/ 제외)"},
        {".varnel/history/x", HumanWriteRefusal::varnelDirectory, ".varnel/ 안에는 쓸 수 없습니다 (.varnel/editor/ 제외)"},
        {".VARNEL/history/x", HumanWriteRefusal::varnelDirectory, ".varnel/ 안에는 쓸 수 없습니다 (.varnel/editor/ 제외)"},
        {"./.varnel/Editor/x", HumanWriteRefusal::varnelDirectory, ".varnel/ 안에는 쓸 수 없습니다 (.varnel/editor/ 제외)"},
        {"x/../.varnel/journal", HumanWriteRefusal::varnelDirectory, ".varnel/ 안에는 쓸 수 없습니다 (.varnel/editor/ 제외)"},
        {".", HumanWriteRefusal::outsideWorkspace, "워크스페이스 밖을 가리킵니다"},
        {"a/..", HumanWriteRefusal::outsideWorkspace, "워크스페이스 밖을 가리킵니다"},
    };
    for (const Case& c : cases) {
        // Names the path in every failure of this round, as the loop shares its assertions among
        // all cases.
        SCOPED_TRACE(c.path);
        const auto refused = refusalOf(resolver, QString::fromUtf8(c.path));
        ASSERT_TRUE(refused.has_value());
        EXPECT_EQ(refused->kind, c.kind);
        EXPECT_EQ(refused->message, QString::fromUtf8(c.message));
    }
}

TEST_F(WorkspaceTest, ResolverNormalisesLexically)
{
    // The root is given with a needless `/./` to show that it is cleaned as well, not just the
    // paths resolved against it.
    const HumanPathResolver resolver(workspace.root() + QStringLiteral("/./"));
    EXPECT_EQ(resolver.root(), QDir::cleanPath(workspace.root()));
    EXPECT_EQ(relativeOf(resolver, QStringLiteral("a/../b.txt")), QStringLiteral("b.txt"));
    EXPECT_EQ(relativeOf(resolver, QStringLiteral("./lib//x/./y.dart")), QStringLiteral("lib/x/y.dart"));
    EXPECT_EQ(relativeOf(resolver, QStringLiteral(".varnel/editor/run_configurations.json")),
              QStringLiteral(".varnel/editor/run_configurations.json"));
    // None of these folders exist. A save may create a new file, so resolving must not need the
    // path to be on disk.
    const auto resolved = std::get<ResolvedHumanPath>(resolver.resolve(QStringLiteral("missing/deep/file.txt")));
    EXPECT_EQ(resolved.target, workspace.path(QStringLiteral("missing/deep/file.txt")));
    EXPECT_EQ(resolved.realRelative(), QStringLiteral("missing/deep/file.txt"));
}

TEST_F(WorkspaceTest, ResolverFollowsLinksToTheRealPath)
{
    QTemporaryDir outside;
    ASSERT_TRUE(QFile::link(outside.path(), workspace.path(QStringLiteral("out"))));
    workspace.write(QStringLiteral("real/a.txt"), "a");
    ASSERT_TRUE(QFile::link(workspace.path(QStringLiteral("real")), workspace.path(QStringLiteral("alias"))));
    const HumanPathResolver resolver(workspace.root());

    // `deeper` and `new.txt` do not exist, so the escape can be seen only by following the link in
    // the part of the path that does. Checking just the full path would miss it.
    for (const char* path : {"out", "out/new.txt", "out/deeper/new.txt"}) {
        SCOPED_TRACE(path);
        const auto refused = refusalOf(resolver, QString::fromUtf8(path));
        ASSERT_TRUE(refused.has_value());
        EXPECT_EQ(refused->kind, HumanWriteRefusal::outsideWorkspace);
        EXPECT_EQ(refused->message, kOutsideText);
    }
    // `relative` keeps the link's name as asked, and `realRelative()` names the file behind it:
    // `alias/a.txt` against `real/a.txt`.
    const auto viaAlias = std::get<ResolvedHumanPath>(resolver.resolve(QStringLiteral("alias/a.txt")));
    EXPECT_EQ(viaAlias.relative, QStringLiteral("alias/a.txt"));
    EXPECT_EQ(viaAlias.realRelative(), QStringLiteral("real/a.txt"));
}

// When the root itself is reached through a link, the real path of a file has to be measured from
// the real root. Measured from the linked spelling, `ws/a.txt` would look as if it lay outside
// `ws-link`.
TEST_F(WorkspaceTest, ResolverWorksUnderALinkedRoot)
{
    workspace.write(QStringLiteral("ws/a.txt"), "a");
    ASSERT_TRUE(QFile::link(workspace.path(QStringLiteral("ws")), workspace.path(QStringLiteral("ws-link"))));
    const HumanPathResolver resolver(workspace.path(QStringLiteral("ws-link")));
    const auto resolved = std::get<ResolvedHumanPath>(resolver.resolve(QStringLiteral("a.txt")));
    EXPECT_EQ(resolved.target, workspace.path(QStringLiteral("ws-link/a.txt")));
    EXPECT_EQ(resolved.realRelative(), QStringLiteral("a.txt"));
    // The rule can also be asked directly with path segments. The bare `editor` folder passes,
    // while `.Varnel/blobs` is refused despite its capital letter.
    EXPECT_FALSE(resolver.varnelRefusal({QStringLiteral(".varnel"), QStringLiteral("editor")}).has_value());
    EXPECT_EQ(resolver.varnelRefusal({QStringLiteral(".Varnel"), QStringLiteral("blobs")})->message, kResolverVarnelText);
}
