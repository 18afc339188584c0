// The documents pane's model over a real change watcher on a project folder (scans only): the
// reading view of the current document gets the document's changed sources and the time of the
// last organisation.

#include "renewal_app/knowledge/documents/knowledge_document_changes.h"
#include "renewal_app/knowledge/views/knowledge_documents_pane_model.h"
#include "renewal_app/tests/knowledge/views/knowledge_view_fixtures.h"

#include "base/failures.h"
#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"

#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

using namespace std::chrono_literals;

// No watch: the rescans alone find the changes, so the test needs no event timing.
class UnwatchableFolders final : public workspace::DirectoryWatchSource {
public:
    std::unique_ptr<workspace::DirectoryWatch> open(const QString& directory, Listener) override
    {
        throw FileSystemError(QStringLiteral("Failed to watch path"), directory);
    }
};

TEST(KnowledgeDocumentsPaneModel, TheReadingViewTellsTheWatchersChangesAndLastOrganisation)
{
    varnel::testing::TempWorkspace workspace;
    varnel::testing::FakeTime time;
    workspace.write(QStringLiteral("src/app/main.ts"), "0");
    workspace.write(QStringLiteral("src/app/pay.ts"), "0");
    KnowledgeDocumentChanges changes(workspace.root(), time, time, std::make_shared<UnwatchableFolders>());
    varnel::testing::runTask(changes.checkSources());
    const QList<KnowledgeDocument> documents{testing::rulesDocument(),
                                             testing::plainDocument("docs/01-overview.md", "제품 개요", "본문")};
    changes.organized(documents);

    KnowledgeDocumentsPaneModel pane;
    pane.setNow([&] { return time.now(); });
    pane.setChanges(&changes);
    pane.setDocuments(documents);
    KnowledgeDocumentViewModel* view = pane.documentView();
    EXPECT_TRUE(view->reading());
    EXPECT_EQ(view->path(), QStringLiteral("docs/06-rules.md"));
    EXPECT_FALSE(view->showsWarning());

    workspace.write(QStringLiteral("src/app/main.ts"), "1");
    workspace.write(QStringLiteral("src/app/pay.ts"), "1");
    time.advance(3min);
    varnel::testing::runTask(changes.checkSources());
    EXPECT_TRUE(view->showsWarning()) << "the watcher's change reaches the view";
    EXPECT_TRUE(view->warning().endsWith(QStringLiteral(" 외 1개 파일이 변경됐어요. 문서의 내용을 확인해 주세요.")))
            << view->warning().toStdString();
    EXPECT_EQ(view->subline(), QStringLiteral("규칙 12개 · 강제 5 · 확인 필요 2 · 마지막 정리 3분 전"));

    pane.setChanges(nullptr);
    EXPECT_FALSE(view->showsWarning());
    EXPECT_EQ(view->subline(), QStringLiteral("규칙 12개 · 강제 5 · 확인 필요 2")) << "no watcher, no organised time";
}

} // namespace
} // namespace varnel::renewal_app
