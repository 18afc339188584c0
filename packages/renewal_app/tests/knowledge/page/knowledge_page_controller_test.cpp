// The knowledge page's controller with its view state, without a window: the page without a
// project, loads stopped, overtaken and failing, searching, the host's trace requests, the open
// questions' answer action and what a press on a map node opens. Loads read real folders, or are held
// by the test where it must act while one runs.

#include "renewal_app/knowledge/page/knowledge_page_model.h"
#include "renewal_app/tests/knowledge/page/knowledge_page_fixtures.h"

#include "base/failures.h"
#include "knowledge_graph/corpus/knowledge_read_progress.h"

#include <QSignalSpy>
#include <stdexcept>

namespace varnel::renewal_app {
namespace {

using namespace testing;
using Tab = KnowledgePageController::Tab;
using knowledge_graph::KnowledgeTraversal;

TEST_F(KnowledgePageTest, WithoutADirectoryOnlyTheWayBackToTheAppsShows)
{
    int backs = 0;
    auto page = make({.back = [&] { ++backs; }});
    KnowledgePageModel model(*page);
    EXPECT_TRUE(page->loading()) << "the rebuild card shows from the first frame";
    EXPECT_EQ(model.body(), u"loading");
    page->start();
    // settled() waits for loading() to turn false, so the two checks before start() matter: a page
    // built without the loading flag would pass this wait without having done anything.
    ASSERT_TRUE(settled(*page));
    EXPECT_EQ(page->projectTitle(), u"프로젝트");
    EXPECT_FALSE(model.questionBar());
    EXPECT_EQ(model.body(), u"noDirectory");
    // The counter goes up in both modes of the opener, held and pass-through, so zero means the
    // page did not even ask for a load.
    EXPECT_EQ(held.calls, 0) << "nothing is read without a directory";
    model.back();
    EXPECT_EQ(backs, 1);
}

TEST_F(KnowledgePageTest, TheTitleIsTheRegistryNameElseTheFoldersName)
{
    struct Case {
        std::optional<QString> name;
        std::optional<QString> root;
        const char* title;
    };
    // Rows two and three probe the path handling: "/work/shop/" must give "shop" and not the empty
    // text after the last slash, while "/" holds no folder name and so falls back to the same
    // generic title as having no root.
    const QList<Case> cases{
        {QStringLiteral("결제 서비스"), QStringLiteral("/work/shop"), "결제 서비스"},
        {std::nullopt, QStringLiteral("/work/shop/"), "shop"},
        {std::nullopt, QStringLiteral("/"), "프로젝트"},
        {std::nullopt, std::nullopt, "프로젝트"},
    };
    for (const Case& c : cases) {
        // The page is never started, so the title has to come from the inputs alone and the paths
        // in the table need not exist on disk.
        auto page = make({.root = c.root, .projectName = c.name});
        EXPECT_EQ(page->projectTitle(), QString::fromUtf8(c.title)) << c.root.value_or(QStringLiteral("(none)")).toStdString();
    }
}

TEST_F(KnowledgePageTest, AFolderWithoutDocumentsShowsTheEmptyNoticeWhoseButtonLoadsAgain)
{
    held.passThrough = true;
    // One source file makes the folder real but gives the reader nothing it counts as a document,
    // which separates this state from a missing directory.
    workspace.write(QStringLiteral("bare/src/main.dart"), "void main() {}\n");
    auto page = make({.root = workspace.path(QStringLiteral("bare"))});
    KnowledgePageModel model(*page);
    page->start();
    ASSERT_TRUE(settled(*page));
    EXPECT_TRUE(page->documents().isEmpty());
    EXPECT_EQ(model.body(), u"empty");
    EXPECT_FALSE(model.questionBar());
    EXPECT_TRUE(model.overviewHint());

    model.retry();
    // Loading has to be true as soon as retry() returns. If the flag were raised later, the next
    // wait would end at once and the count below would be read too early.
    EXPECT_TRUE(page->loading());
    ASSERT_TRUE(settled(*page));
    // One call comes from start() and one from retry(), which shows the button reads the folder
    // again and does not just redraw the old result.
    EXPECT_EQ(held.calls, 2);
    EXPECT_EQ(model.body(), u"empty");
}

TEST_F(KnowledgePageTest, StoppingAReloadShowsTheDocumentsBeforeAtOnceAndIgnoresLaterReports)
{
    const QString root = workspace.path(QStringLiteral("shop"));
    auto page = make({.root = root});
    page->start();
    ASSERT_TRUE(heldLoads(1));
    const QList<KnowledgeDocument> before{shopDocument(QStringLiteral("README.md"), QStringLiteral("shop"))};
    // The first load is completed by hand so that the page has something to fall back on; stopping
    // a first load would leave nothing to compare with.
    held.opens[0]->answer.complete(openedWith(before));
    ASSERT_TRUE(settled(*page));

    page->load();
    ASSERT_TRUE(heldLoads(2));
    const std::shared_ptr<HeldOpen> reload = held.opens[1];
    // The report is delivered by a direct call and checked on the next line with no events pumped
    // between, so the page has to take it in within the call itself.
    reload->onProgress(knowledge_graph::KnowledgeReadProgress{.candidates = {QStringLiteral("README.md")}});
    EXPECT_TRUE(page->progress().has_value());
    EXPECT_EQ(page->documents(), before) << "the documents stay while the card shows";

    page->stop();
    EXPECT_FALSE(page->loading());
    EXPECT_FALSE(page->progress().has_value());
    EXPECT_EQ(page->documents(), before);
    EXPECT_FALSE(reload->isCurrent()) << "the reader gives up at its next check";

    reload->onProgress(knowledge_graph::KnowledgeReadProgress{.candidates = {QStringLiteral("docs/a.md")}, .done = 1});
    EXPECT_FALSE(page->progress().has_value());
    // The late answer carries a path and title that differ from the earlier list, so if it slipped
    // through, the comparison below would show it.
    reload->answer.complete(openedWith({shopDocument(QStringLiteral("docs/late.md"), QStringLiteral("늦음"))}));
    // Gives anything the completion queued its turn. Without this the checks that follow could
    // pass simply because the late answer had not been handled yet.
    QCoreApplication::processEvents();
    EXPECT_EQ(page->documents(), before);
    EXPECT_FALSE(page->loading());
}

TEST_F(KnowledgePageTest, AnotherProjectDuringALoadDropsItAndStartsFromAnEmptyList)
{
    auto page = make({.root = workspace.path(QStringLiteral("alpha"))});
    page->start();
    ASSERT_TRUE(heldLoads(1));
    held.opens[0]->answer.complete(openedWith({shopDocument(QStringLiteral("README.md"), QStringLiteral("alpha"))}));
    ASSERT_TRUE(settled(*page));
    page->load();
    ASSERT_TRUE(heldLoads(2));

    // A changed root starts the load by itself, with no call to load(). By now three loads exist:
    // index 0 is alpha's finished one, index 1 alpha's reload still held, and index 2 will be
    // beta's.
    page->setInputs({.root = workspace.path(QStringLiteral("beta"))});
    EXPECT_TRUE(page->documents().isEmpty()) << "the new project's load starts from nothing";
    EXPECT_FALSE(page->graph());
    ASSERT_TRUE(heldLoads(3));
    EXPECT_EQ(held.opens[2]->directory, workspace.path(QStringLiteral("beta")));

    // The overtaken load answers while beta's is still open, the order most likely to do harm: it
    // must neither fill the list with alpha's document nor clear the loading flag that now belongs
    // to beta.
    held.opens[1]->answer.complete(openedWith({shopDocument(QStringLiteral("docs/old.md"), QStringLiteral("alpha"))}));
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->documents().isEmpty());
    EXPECT_TRUE(page->loading());
    const QList<KnowledgeDocument> beta{shopDocument(QStringLiteral("README.md"), QStringLiteral("beta"))};
    held.opens[2]->answer.complete(openedWith(beta));
    ASSERT_TRUE(settled(*page));
    EXPECT_EQ(page->documents(), beta);
    EXPECT_EQ(page->loadedPath(), workspace.path(QStringLiteral("beta")));
}

TEST_F(KnowledgePageTest, AReloadKeepsDocumentsGraphAndTraceWhileTheCardShowsAndKeepsTheSearchPathTab)
{
    auto page = loadedShop();
    KnowledgePageModel model(*page);
    page->search({.text = QStringLiteral("결제")});
    ASSERT_TRUE(page->trace());
    ASSERT_EQ(page->tab(), Tab::searchPath);
    // Documents, graph and trace are copied out before the reload, so the later checks compare
    // against the old state and not against whatever the page holds by then.
    const QList<KnowledgeDocument> documents = page->documents();
    const auto graph = page->graph();
    const knowledge_graph::KnowledgeTrace trace = *page->trace();

    page->load();
    // No events have been pumped since load(), so the checks up to the next wait see the page
    // while its read is still under way, even though this load uses the real folder.
    EXPECT_EQ(model.body(), u"loading");
    EXPECT_EQ(page->documents(), documents);
    EXPECT_EQ(page->graph(), graph);
    EXPECT_EQ(page->trace(), trace);
    EXPECT_FALSE(page->traceVisible()) << "the search path plays only once the card is gone";
    ASSERT_TRUE(settled(*page));
    // Staying here is particular to the search path: a reload begun on the documents tab ends on
    // the map, as the map motion test further down shows.
    EXPECT_EQ(page->tab(), Tab::searchPath);
    EXPECT_EQ(page->trace(), trace);
    EXPECT_EQ(model.main(), u"trace");
    EXPECT_EQ(model.side(), u"evidence");
}

TEST_F(KnowledgePageTest, AFailingReaderShowsItsMessageWithRetryWhateverItRaises)
{
    struct Case {
        const char* what;
        std::exception_ptr failure;
        QString shown;
    };
    // Exception pointers let one table carry three unrelated types. The file system error is built
    // from a message and a path, and the text shown is the message without the path.
    const QList<Case> cases{
        {"file system", std::make_exception_ptr(FileSystemError(QStringLiteral("Cannot open file"), QStringLiteral("/p/README.md"))),
         QStringLiteral("Cannot open file")},
        {"state", std::make_exception_ptr(StateError(QStringLiteral("지식 그래프를 만들지 못했어요"))), QStringLiteral("지식 그래프를 만들지 못했어요")},
        {"any other", std::make_exception_ptr(std::runtime_error("graph worker stopped")), QStringLiteral("graph worker stopped")},
    };
    for (const Case& c : cases) {
        // Drops the previous case's loads so that indexes 0 and 1 mean this page's loads. With old
        // entries left in the list, heldLoads(1) would return at once and the wrong load would be
        // failed.
        held.opens.clear();
        auto page = make({.root = workspace.path(QStringLiteral("shop"))});
        KnowledgePageModel model(*page);
        page->start();
        ASSERT_TRUE(heldLoads(1)) << c.what;
        held.opens[0]->answer.fail(c.failure);
        ASSERT_TRUE(settled(*page)) << c.what << ": the rebuild card would spin forever";
        EXPECT_EQ(page->error(), c.shown) << c.what;
        EXPECT_EQ(model.body(), u"error") << c.what;
        EXPECT_EQ(model.errorText(), c.shown) << c.what;

        model.retry();
        EXPECT_TRUE(page->loading()) << c.what;
        // The old message has to go when the retry begins, not when it succeeds, because the
        // second load is still unanswered at this point.
        EXPECT_FALSE(page->error()) << c.what;
        ASSERT_TRUE(heldLoads(2));
        // Answering the retry shows that a page which has failed once can still finish a load, and
        // it leaves no load open when the case ends.
        held.opens[1]->answer.complete(openedWith({}));
        ASSERT_TRUE(settled(*page));
    }
}

TEST_F(KnowledgePageTest, AFailureOfALoadThatWasStoppedChangesNothing)
{
    auto page = make({.root = workspace.path(QStringLiteral("shop"))});
    page->start();
    ASSERT_TRUE(heldLoads(1));
    page->stop();
    // The failure arrives after stop(), so it belongs to a load the page has given up. Treating it
    // as current would put an error over a page the user had just brought to rest.
    held.opens[0]->answer.fail(std::make_exception_ptr(std::runtime_error("late")));
    QCoreApplication::processEvents();
    EXPECT_FALSE(page->error());
    EXPECT_FALSE(page->loading());
}

TEST_F(KnowledgePageTest, ABlankQuestionDoesNothingAndAskingNeedsAGraph)
{
    auto page = make({.root = workspace.path(QStringLiteral("shop"))});
    KnowledgePageModel model(*page);
    page->start();
    EXPECT_FALSE(model.askEnabled());
    // Calls the controller directly, past the disabled button, so the missing graph has to be
    // handled in search() as well as in the view state.
    page->search({.text = QStringLiteral("결제")});
    EXPECT_FALSE(page->trace()) << "no graph yet";
    ASSERT_TRUE(heldLoads(1));
    // openedWith({}) still supplies a graph object, though an empty one. Asking becomes possible
    // on a page with no documents, so the graph decides it and not the document count.
    held.opens[0]->answer.complete(openedWith({}));
    ASSERT_TRUE(settled(*page));
    EXPECT_TRUE(model.askEnabled());

    page->questionField().setText(QStringLiteral("   \n "));
    // Counted after the text is set, because editing the field may itself report a change. From
    // here on, a blank question must not send even one changed signal.
    const int before = changes;
    model.ask();
    EXPECT_FALSE(page->trace());
    EXPECT_EQ(page->tab(), Tab::map);
    EXPECT_EQ(changes, before);
}

TEST_F(KnowledgePageTest, DeepSearchesTheCurrentQuestionDepthFirstWithTheCurrentDepth)
{
    auto page = loadedShop();
    KnowledgePageModel model(*page);
    // Three tabs exist before any search. The fourth, for the search path, is added once there is
    // a trace, which is why the later check looks at the last label.
    EXPECT_EQ(page->tabLabels(), QStringList({QStringLiteral("지도"), QStringLiteral("문서"), QStringLiteral("열린 질문")}));
    page->questionField().setText(QStringLiteral("  결제는 어떻게 돼?  "));
    model.ask();
    ASSERT_TRUE(page->trace());
    // The spaces around the typed text are gone from the trace, so the question is trimmed before
    // it is searched.
    EXPECT_EQ(page->trace()->question, u"결제는 어떻게 돼?");
    EXPECT_EQ(page->trace()->traversal, KnowledgeTraversal::bfs);
    EXPECT_EQ(page->trace()->depth, 2);
    EXPECT_EQ(page->tabLabels().last(), u"검색 경로");

    // Each control changes one setting and searches again at once with the other kept:
    // breadth-first at depth 2, then breadth-first at depth 3, then depth-first at depth 3.
    model.evidence()->chooseDepth(3);
    EXPECT_EQ(page->trace()->depth, 3);
    EXPECT_EQ(page->trace()->traversal, KnowledgeTraversal::bfs);
    model.evidence()->traverse(true);
    EXPECT_EQ(page->trace()->question, u"결제는 어떻게 돼?");
    EXPECT_EQ(page->trace()->traversal, KnowledgeTraversal::dfs);
    EXPECT_EQ(page->trace()->depth, 3);
    EXPECT_EQ(page->tab(), Tab::searchPath);
}

TEST_F(KnowledgePageTest, ATraceRequestActsOnceItsFrameIsOverAndOncePerSerial)
{
    auto page = loadedShop();
    knowledge_graph::KnowledgeTrace trace;
    trace.question = QStringLiteral("환불은 언제 돼?");
    // A question asked from the bar searches breadth-first, so a depth-first trace that comes back
    // equal cannot have been replaced by a search of the page's own.
    trace.traversal = KnowledgeTraversal::dfs;
    // Starting from the page's present inputs keeps the root the same. A different root would
    // count as another project and empty the page along with the request.
    KnowledgePageInputs inputs = page->inputs();
    inputs.trace = KnowledgeTraceToShow{.serial = 1, .trace = trace};
    page->setInputs(inputs);
    EXPECT_FALSE(page->trace()) << "not before the current frame is over";
    frame();
    ASSERT_EQ(page->trace(), trace) << "shown as given, without a search";
    EXPECT_EQ(page->tab(), Tab::searchPath);
    EXPECT_EQ(page->questionField().text(), trace.question);

    // Moves away from the search path first, so that acting on the repeated request would show as
    // a jump back.
    page->chooseTab(int(Tab::map));
    page->setInputs(inputs);
    frame();
    EXPECT_EQ(page->tab(), Tab::map) << "the same serial is not acted on again";

    // Only the number changes and the trace stays equal, so requests are told apart by serial and
    // not by what they contain.
    inputs.trace->serial = 2;
    page->setInputs(inputs);
    frame();
    EXPECT_EQ(page->tab(), Tab::searchPath) << "a new serial shows the same trace again";
}

TEST_F(KnowledgePageTest, TheRequestThePageIsMadeWithIsShownAfterTheFirstFrame)
{
    knowledge_graph::KnowledgeTrace trace;
    trace.question = QStringLiteral("배포 순서");
    // The inputs name no root, so there is no folder to read or search here, and the request still
    // has to be shown.
    auto page = make({.trace = KnowledgeTraceToShow{.serial = 4, .trace = trace}});
    page->start();
    frame();
    EXPECT_EQ(page->trace(), trace);
    EXPECT_EQ(page->tab(), Tab::searchPath);
}

TEST_F(KnowledgePageTest, AnsweringAnOpenQuestionOpensItsLineInTheWorkbenchOrTheDocumentHere)
{
    QList<std::pair<QString, int>> opened;
    auto page = loadedShop({.openSource = [&](QString path, int line) { opened.append({path, line}); }});
    ASSERT_EQ(page->openQuestions().size(), 1);
    const KnowledgeQuestionEntry entry = page->openQuestions().first();
    EXPECT_EQ(entry.question.text, u"환불 기한은 며칠인가?");

    KnowledgeQuestionEntry withoutLine = entry;
    withoutLine.question.line.reset();
    page->answerQuestion(withoutLine);
    page->answerQuestion(entry);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], std::pair(QStringLiteral("docs/03-features.md"), 1));
    EXPECT_EQ(opened[1], std::pair(QStringLiteral("docs/03-features.md"), int(entry.question.line.value_or(-1))));

    // setInputs replaces the inputs as a whole, so naming just the root removes the openSource
    // callback. The root is unchanged, so the loaded documents stay and the answer falls back to
    // the documents tab.
    page->setInputs({.root = page->inputs().root});
    page->answerQuestion(entry);
    EXPECT_EQ(page->tab(), Tab::documents);
    EXPECT_EQ(page->selectedDocument(), entry.document);
}

TEST_F(KnowledgePageTest, PressingAMapNodeOpensItsTabAndASectionsFirstDocument)
{
    struct Case {
        const char* node;
        Tab tab;
        std::optional<const char*> selected;
    };
    // The table covers a section that leads to the questions tab, two sections that hold a
    // document, the project node, and a section with no documents, which still opens the tab but
    // selects nothing.
    const QList<Case> cases{
        {"section-7", Tab::questions, std::nullopt},
        {"section-2", Tab::documents, "docs/03-features.md"},
        {"section-0", Tab::documents, "README.md"},
        {"project", Tab::documents, std::nullopt},
        {"section-4", Tab::documents, std::nullopt},
    };
    auto page = loadedShop();
    for (const Case& c : cases) {
        // One page serves every case, so the selection is cleared each time. Otherwise README.md
        // chosen by "section-0" would still be selected when "project" expects none.
        page->closeDocument();
        page->chooseTab(int(Tab::map));
        page->pressNode(QString::fromLatin1(c.node));
        EXPECT_EQ(page->tab(), c.tab) << c.node;
        EXPECT_EQ(page->selectedDocument() ? page->selectedDocument()->path.toStdString() : std::string("(none)"),
                  c.selected.value_or("(none)"))
            << c.node;
    }
}

TEST_F(KnowledgePageTest, TheOverviewCountsDocumentsNodesAndOpenQuestions)
{
    auto page = loadedShop();
    KnowledgePageModel model(*page);
    EXPECT_EQ(model.body(), u"columns");
    EXPECT_EQ(model.main(), u"map");
    EXPECT_EQ(model.side(), u"overview");
    EXPECT_EQ(model.overviewTitle(), u"열린 질문 1");
    EXPECT_FALSE(model.overviewHint());
    EXPECT_EQ(model.overviewQuestions(), QStringList{QStringLiteral("환불 기한은 며칠인가?")});
    // The two documents are the files written by the fixture. The node count is read from the
    // graph, so the test does not depend on how many nodes the builder makes.
    EXPECT_EQ(model.footer(), QStringLiteral("문서 2개 · 그래프 노드 %1 · 로컬 프로젝트").arg(page->graph()->length()));
    model.openOverviewQuestion(0);
    EXPECT_EQ(model.side(), u"document");
    EXPECT_EQ(model.sideDocument()->path(), u"docs/03-features.md");
}

TEST_F(KnowledgePageTest, TheMapSwirlsInOnTheFirstLoadPulsesOnTheNextAndRestsWhenHidden)
{
    auto page = loadedShop();
    KnowledgeMapMotion& motion = page->mapMotion();
    EXPECT_TRUE(motion.ticking());
    EXPECT_LT(motion.ringProgress(), 0) << "the swirl's ring waits for the sections to start";
    // Waiting for the load pumps events but does not move the fake clock, so this reads the exact
    // start of the swirl, with the section still on the centre.
    EXPECT_EQ(motion.positionOf(*page->graphController().nodeById(QStringLiteral("section-1"))), QPointF(0, 0));

    page->chooseTab(int(Tab::documents));
    EXPECT_FALSE(motion.ticking()) << "the hidden map rests at once";
    page->chooseTab(int(Tab::map));
    EXPECT_TRUE(motion.ticking()) << "showing the map swirls it in again";
    page->chooseTab(int(Tab::documents));

    // The reload starts while the map is hidden. It is the second load, yet it must swirl and not
    // pulse, because the map comes into view with it.
    page->load();
    ASSERT_TRUE(settled(*page));
    EXPECT_EQ(page->tab(), Tab::map) << "a completed load returns to the map";
    EXPECT_LT(motion.ringProgress(), 0) << "which shows it by swirling it in";
    for (int i = 0; i < 600 && motion.ticking(); ++i)
        frame();
    // The pulse case needs a map that is on screen and at rest. The loop above allows 600 frames
    // of 16 ms, 9.6 seconds of fake time, before giving up.
    ASSERT_FALSE(motion.ticking());
    page->load();
    ASSERT_TRUE(settled(*page));
    EXPECT_EQ(motion.ringProgress(), 0) << "a later load on screen pulses";
    // In a pulse the section is already at its place 250 above the centre. In the swirl it would
    // be at (0, 0) at this same moment, which is how the two motions are told apart.
    EXPECT_EQ(motion.positionOf(*page->graphController().nodeById(QStringLiteral("section-1"))), QPointF(0, -250));
}

TEST_F(KnowledgePageTest, TheSearchPathPlaysANewTraceOnceAndNotAgainOnReturning)
{
    auto page = loadedShop();
    KnowledgeTraceMotion& motion = page->traceMotion();
    page->search({.text = QStringLiteral("결제")});
    ASSERT_TRUE(page->traceLayout());
    EXPECT_TRUE(motion.ticking());
    // No frame has been stepped since the search, so the motion is running but still at its
    // beginning.
    EXPECT_EQ(motion.time(), 0);

    page->chooseTab(int(Tab::map));
    EXPECT_FALSE(motion.ticking());
    EXPECT_EQ(motion.time(), motion.end()) << "leaving finishes the picture";
    page->chooseTab(int(Tab::searchPath));
    EXPECT_FALSE(motion.ticking()) << "an unchanged trace is not played again";

    page->search({.text = QStringLiteral("카드")});
    EXPECT_TRUE(motion.ticking()) << "a new trace plays";
    // Hiding the whole page has to stop the motion just as leaving the tab does, since the tab
    // itself does not change here.
    page->setVisible(false);
    EXPECT_FALSE(motion.ticking());
}

TEST_F(KnowledgePageTest, EachViewIsToldOnlyWhatChangedForIt)
{
    auto page = loadedShop();
    KnowledgePageModel model(*page);
    // The search comes before the spies are attached, so the signals it causes are not counted and
    // each count starts from zero.
    page->search({.text = QStringLiteral("결제")});
    QSignalSpy toolbar(model.toolbar(), &KnowledgeToolbarModel::changed);
    QSignalSpy evidence(model.evidence(), &KnowledgeEvidencePanelModel::changed);
    QSignalSpy documents(model.documentsPane(), &KnowledgeDocumentsPaneModel::changed);

    // Hovering an evidence card focuses its node: the panel's cards are made again once, and
    // nothing else is, so the card under the pointer is not replaced while it is hovered.
    page->setFocusedNode(page->trace()->evidence.first().nodeId);
    EXPECT_EQ(evidence.count(), 1);
    EXPECT_EQ(toolbar.count(), 0);
    EXPECT_EQ(documents.count(), 0);
    // A drag that starts and ends touches neither the evidence nor the toolbar, so their counts
    // must stay where the hover left them.
    page->setDragging(true);
    page->setDragging(false);
    EXPECT_EQ(evidence.count(), 1);
    EXPECT_EQ(toolbar.count(), 0);
}

TEST_F(KnowledgePageTest, TheWatcherRunsOnlyWhileTheDocumentsTabIsShown)
{
    auto page = loadedShop();
    // The watcher exists as soon as the page has a project. Whether it is running is a separate
    // state, which follows both the tab and the page's visibility.
    ASSERT_NE(page->changes(), nullptr);
    EXPECT_FALSE(page->watcherActive());
    page->chooseTab(int(Tab::documents));
    EXPECT_TRUE(page->watcherActive());
    page->setVisible(false);
    EXPECT_FALSE(page->watcherActive());
    KnowledgeDocumentChanges* first = page->changes();
    page->setInputs({.root = workspace.path(QStringLiteral("other"))});
    // The replacement happens within setInputs itself, as nothing is pumped between the call and
    // this check.
    EXPECT_NE(page->changes(), first) << "a new watcher for the new path";
}

} // namespace
} // namespace varnel::renewal_app
