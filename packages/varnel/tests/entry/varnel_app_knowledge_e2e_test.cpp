// The knowledge page in the whole entry on a real X display: from the workbench of a folder with a
// README through Ctrl+K to the main window's sidebar and "지식", where the map shows the folder's
// name in the middle; a word of the README typed into the question field and "묻기" show the search
// path and the evidence card at the README's lines. Runs only under scripts/with-throwaway-desktop.sh
// (the CTest entry of label e2e).

#include "varnel/tests/entry/varnel_app_walk_fixture.h"

#include "renewal_app/shell/renewal_shell.h"
#include "varnel/tests/workbench/warning_log.h"

namespace varnel::app::knowledge_walk {
namespace {

using namespace std::chrono_literals;
using app::testing::click;
using app::testing::drawFrames;
using app::testing::findInWindow;
using app::testing::itemWithText;
using app::testing::pressableIn;
using app::testing::saveWindowAfterFrames;
using app::testing::shown;
using app::testing::shownTextsIn;
using app::testing::textInputIn;
using app::testing::typeText;
using varnel::testing::pumpUntil;

class VarnelKnowledgeEndToEndTest : public app::testing::SignedInWorkbenchWalk {
protected:
    VarnelKnowledgeEndToEndTest() : SignedInWorkbenchWalk(QStringLiteral("knowledge")) {}

    void TearDown() override
    {
        SignedInWorkbenchWalk::TearDown();
        // The window taken down with the search path on screen leaves no binding reading a view
        // already gone.
        EXPECT_EQ(workbench_testing::WarningLog::viewFaults(workbench_testing::WarningLog::lines()), QStringList{});
    }

    // Everything printed from the start to the tear-down.
    workbench_testing::WarningLog warnings{true};
};

TEST_F(VarnelKnowledgeEndToEndTest, TheMapShowsTheFolderAndAQuestionLeadsToTheReadmesEvidence)
{
    const QString folder = gitFolder(QStringLiteral("shop"), {{QStringLiteral("README.md"),
                                                              "# shop\n\n가게 앱입니다.\n\n## 결제\n\n결제는 카드로 처리하고 실패하면 다시 시도합니다.\n"}});
    ASSERT_NE(openSignedIn(folder), nullptr);
    auto* frame = qobject_cast<renewal_app::RenewalShell*>(findInWindow(root, QStringLiteral("varnel.renewal.shell")));
    ASSERT_NE(frame, nullptr);

    // The main window's sidebar shows away from the workbench: the dashboard first, from Ctrl+K.
    ASSERT_TRUE(pressToTheDashboard()) << "Ctrl+K opened no command dialog";
    ASSERT_TRUE(pumpUntil([&] { return pressableIn(root, QStringLiteral("renewal.nav.knowledge")) != nullptr; }, kStepLimit))
        << "no way to the knowledge page";
    ASSERT_TRUE(drawFrames(*window, 4));

    // 지식: the map, with the folder's name on the project node in the middle.
    QQuickItem* project = nullptr;
    ASSERT_TRUE(pressUntil(QStringLiteral("renewal.nav.knowledge"), [&] {
        project = findInWindow(root, QStringLiteral("knowledge.node.project"));
        return frame->destinationName() == u"knowledge" && shown(project) && itemWithText(project, QStringLiteral("shop"));
    })) << "the knowledge page showed: " << shownTextsIn(findInWindow(root, QStringLiteral("renewal.slot.knowledge"))).join(u" | ").toStdString();
    QQuickItem* map = findInWindow(root, QStringLiteral("knowledge.map"));
    ASSERT_TRUE(shown(map));
    const QPointF middle = project->mapToScene(QPointF(project->width() / 2, project->height() / 2));
    const QPointF origin = map->mapToScene(QPointF(424, 330));
    ASSERT_TRUE(pumpUntil([&] {
        const QPointF now = project->mapToScene(QPointF(project->width() / 2, project->height() / 2));
        return std::abs(now.x() - origin.x()) < 1 && std::abs(now.y() - origin.y()) < 1;
    }, kStepLimit)) << "the project node stands off the map's middle at " << middle.x() << ", " << middle.y();
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/knowledge-walk-map.png")));

    // A word of the README typed in and "묻기": the search path and the README's evidence.
    QQuickItem* input = textInputIn(findInWindow(root, QStringLiteral("knowledge.question")));
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(pumpUntil([&] {
        if (!input->hasActiveFocus())
            click(*window, input);
        return pumpUntil([&] { return input->hasActiveFocus(); }, 2s);
    }, kStepLimit)) << "the question field took no keys";
    typeText(*window, QStringLiteral("결제"));
    ASSERT_TRUE(pumpUntil([&] { return input->property("text").toString() == u"결제"; }, kStepLimit));
    QQuickItem* location = nullptr;
    ASSERT_TRUE(pressUntil(QStringLiteral("knowledge.ask"), [&] {
        location = findInWindow(root, QStringLiteral("knowledge.evidence.location.1"));
        return shown(findInWindow(root, QStringLiteral("knowledge.trace.view"))) && shown(location);
    })) << "묻기 showed: " << shownTextsIn(findInWindow(root, QStringLiteral("renewal.slot.knowledge"))).join(u" | ").toStdString();
    EXPECT_TRUE(location->property("text").toString().startsWith(u"README.md:")) << location->property("text").toString().toStdString();
    EXPECT_TRUE(shown(itemWithText(findInWindow(root, QStringLiteral("knowledge.tabs")), QStringLiteral("검색 경로"))));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/knowledge-walk-search.png")));
}

} // namespace
} // namespace varnel::app::knowledge_walk
