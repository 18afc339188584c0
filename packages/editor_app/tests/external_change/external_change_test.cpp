/*
 * Checks how a change on disk becomes an outcome for an open document. The first test compares two
 * sets of path keys without touching files. The others run the reload and change tasks to their
 * end over real files in a temporary workspace, through one use case built on one writer. A
 * readable file ends as its text with the matching hash, a refused one as the message to show.
 */
#include "editor_app/external_change/external_change.h"

#include "base/testing/run_task.h"
#include "core/domain/content_hash.h"
#include "core/testing/temp_workspace.h"
#include "workspace/human_edit/human_edit_writer.h"

#include <gtest/gtest.h>

namespace varnel::editor_app {
namespace {

TEST(WatcherSyncPlan, UnwatchesClosedFilesAndWatchesNewlyOpenOnes)
{
    using Keys = QSet<QString>;
    struct Case {
        Keys open;
        Keys watched;
        WatcherSyncPlan plan;
    };
    // In the first case "b" is both open and watched, so it appears in neither list: only "c" is
    // dropped and only "a" is added. Equal sets give an empty plan.
    const QList<Case> cases = {
        {{"a", "b"}, {"b", "c"}, {.toUnwatch = {"c"}, .toWatch = {"a"}}},
        {{"a"}, {"a"}, {}},
        {{}, {"a", "b"}, {.toUnwatch = {"a", "b"}, .toWatch = {}}},
        {{"a", "b"}, {}, {.toUnwatch = {}, .toWatch = {"a", "b"}}},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(watcherSyncPlan(testCase.open, testCase.watched), testCase.plan);
}

class ExternalChangeReading : public varnel::testing::WorkspaceTest {
protected:
    ExternalChangeOutcome reload(const QString& pathKey)
    {
        return varnel::testing::runTask(reloadFromDisk(pathKey, &useCase));
    }
    std::optional<ExternalChangeOutcome> apply(workspace::FileChange change, bool dirty)
    {
        return varnel::testing::runTask(applyExternalChange(std::move(change), dirty, &useCase));
    }

    // Declared before the use case, which is built from it: members are initialised in this order.
    workspace::HumanEditWriter writer{workspace.root()};
    core::ReloadDocumentUseCase useCase{writer};
};

TEST_F(ExternalChangeReading, ReloadGivesTheTextOrTheWritersRefusal)
{
    workspace.write(QStringLiteral("a.txt"), "new\n");
    // The explicit length of 8 takes in just the PNG signature; no image data follows it.
    workspace.write(QStringLiteral("logo.png"), QByteArray("\x89PNG\r\n\x1a\n", 8));

    EXPECT_EQ(reload(QStringLiteral("a.txt")),
              ExternalChangeOutcome(ExternalChangeReloaded{"new\n", core::contentHashOf("new\n")}));
    EXPECT_EQ(reload(QStringLiteral("gone.txt")),
              ExternalChangeOutcome(ExternalChangeReloadFailed{QStringLiteral("gone.txt 가 없습니다")}));
    EXPECT_EQ(reload(QStringLiteral("logo.png")),
              ExternalChangeOutcome(
                  ExternalChangeReloadFailed{QStringLiteral("이미지는 텍스트 편집기로 다시 읽을 수 없습니다")}));
}

TEST_F(ExternalChangeReading, AReportBecomesAMarkAChoiceOrTheNewContent)
{
    using workspace::FileChangeKind;
    workspace.write(QStringLiteral("a.txt"), "disk\n");
    struct Case {
        FileChangeKind kind;
        bool dirty;
        ExternalChangeOutcome outcome;
    };
    // A deletion is marked the same way whether or not the document is dirty. For a modification
    // the flag decides: unsaved edits ask for a choice, while a document without them takes
    // "disk\n" at once.
    const QList<Case> cases = {
        {FileChangeKind::deleted, true, ExternalChangePending{core::DocumentExternalChange::deleted}},
        {FileChangeKind::deleted, false, ExternalChangePending{core::DocumentExternalChange::deleted}},
        {FileChangeKind::moved, false, ExternalChangePending{core::DocumentExternalChange::renamed}},
        {FileChangeKind::modified, true, ExternalChangeNeedsChoice{}},
        {FileChangeKind::modified, false, ExternalChangeReloaded{"disk\n", core::contentHashOf("disk\n")}},
    };
    for (const auto& testCase : cases) {
        const auto outcome = apply({.path = QStringLiteral("a.txt"), .kind = testCase.kind}, testCase.dirty);
        // Stops the test before an empty optional is dereferenced below.
        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(*outcome, testCase.outcome) << toString(testCase.outcome).toStdString();
    }
}

} // namespace
} // namespace varnel::editor_app
