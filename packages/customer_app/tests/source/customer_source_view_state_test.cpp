/*
 * Drives the source view's state object without a scene, against the fixture's fake service. A
 * typical test queues an answer, calls load, lets the answer arrive with settle or, for a delayed
 * one, tick, and then reads the body, the open path and the controller's text. Queued answers are
 * used up in the order of the requests, and a load with nothing queued gets the fake's own files.
 * The later tests cover changed inputs, opening and closing files, and asking about selected
 * lines.
 */
#include "customer_app/tests/source/customer_source_fixture.h"

#include "editor/view/varnel_code_view.h"
#include "vexa_kit/tree/tree_node_value.h"


namespace varnel::customer_app::testing {
namespace {

using namespace std::chrono_literals;

// Each test gets a fresh state already bound to a service, a project and a revision. SetUp does
// not call componentComplete, so nothing is requested until a test calls it or load.
class CustomerSourceViewStateTest : public CustomerSourceFixture {
protected:
    void SetUp() override
    {
        CustomerSourceFixture::SetUp();
        state = std::make_unique<CustomerSourceViewState>();
        // No frames here: every selection refresh happens at once.
        state->setFrameScheduler(nullptr);
        state->setServiceValue(customerSourceService(service.get()));
        state->setProjectId(QStringLiteral("app-1"));
        state->setRevisionId(QStringLiteral("app-1-rev-1"));
    }

    // The state was handed the fixture's service, so it goes before the fixture takes its own
    // parts down.
    void TearDown() override
    {
        state.reset();
        CustomerSourceFixture::TearDown();
    }

    QString currentPath() const { return state->currentPathValue().toString(); }

    QStringList topLabels() const
    {
        QStringList labels;
        for (const vexa_core::CoreTreeNode& node : *state->nodes().value<vexa_kit::TreeNodeList>().nodes)
            labels.append(node.value);
        return labels;
    }

    // Held by pointer so that a test can destroy the state while an answer is still on its way.
    std::unique_ptr<CustomerSourceViewState> state;
};

// The open file is the first path, not the first row of the tree: src leads the rows, yet
// README.md opens, because R sorts before both p and s.
TEST_F(CustomerSourceViewStateTest, ShowsTheRevisionsFilesWithTheFirstPathInCodeUnitOrderOpen)
{
    nextFiles(exampleFiles());
    state->load();
    // Read before any event runs, so load itself must switch the body to loading.
    EXPECT_EQ(state->body(), u"loading");
    settle();
    EXPECT_EQ(state->body(), u"files");
    EXPECT_EQ(topLabels(), (QStringList{"src", "README.md", "package.json"}));
    EXPECT_EQ(currentPath(), u"README.md") << "capital letters sort first";
    EXPECT_EQ(state->currentName(), u"README.md");
    EXPECT_EQ(state->controller().text(), QStringLiteral("# 단골 카페\n\n예약 앱이에요.\n"));
    EXPECT_TRUE(state->surface()->isReadOnly());

    // The stand-in's own files of the revision name the app.
    state->load();
    settle();
    EXPECT_EQ(currentPath(), u"README.md");
    EXPECT_TRUE(state->controller().text().contains(u"단골 카페"));
    // Two loads and two requests: the setters in SetUp asked for nothing.
    EXPECT_EQ(sourceRequests(), 2);
}

TEST_F(CustomerSourceViewStateTest, EveryFailureShowsTheFailureAndTryingAgainLoadsAnew)
{
    const struct {
        const char* name;
        std::function<void()> arrange;
    } rows[] = {
            {"a service error", [this] { nextFailure(500, dumpJson(Json{{"error", "internal"}})); }},
            {"a value that is not text", [this] { nextFiles(Json{{"README.md", "# 앱"}, {"lib/main.dart", 3}}); }},
    };
    // The arranged answer serves only the first load of a row; the second gets the fake's own
    // files and succeeds. The second row therefore starts with files showing, and its failure must
    // also drop them. One value that is not text fails the whole reply, even though README.md
    // beside it is fine.
    for (const auto& row : rows) {
        row.arrange();
        state->load();
        settle();
        EXPECT_EQ(state->body(), u"failed") << row.name;
        EXPECT_FALSE(state->files()) << row.name;
        EXPECT_EQ(state->currentPathValue(), QVariant()) << row.name;
        state->load();
        EXPECT_EQ(state->body(), u"loading") << row.name << ": trying again clears the failure";
        settle();
        EXPECT_EQ(state->body(), u"files") << row.name;
    }
}

TEST_F(CustomerSourceViewStateTest, WithoutAServiceTheLoadFailsAtOnceAndAskingNothing)
{
    state->setServiceValue(QVariant());
    state->load();
    // Checked before settle, so the failure comes from load itself and not from a late answer.
    EXPECT_EQ(state->body(), u"failed");
    settle();
    EXPECT_EQ(sourceRequests(), 0);
}

TEST_F(CustomerSourceViewStateTest, AnEmptyReplyShowsTheEmptyTextWithNoFileOpen)
{
    // An object without entries is a valid answer, so the result is the empty body and not the
    // failure.
    nextFiles(Json::object());
    state->load();
    settle();
    EXPECT_EQ(state->body(), u"empty");
    EXPECT_EQ(state->currentPathValue(), QVariant());
    EXPECT_EQ(state->controller().text(), QString());
}

TEST_F(CustomerSourceViewStateTest, OfTwoQuickLoadsOnlyTheNewerShowsWhicheverAnswersFirst)
{
    // The first load takes the delayed answer and the second the prompt one, so the newer result
    // is in place when the older arrives five seconds later.
    nextFiles(Json{{"older.dart", "old"}}, 5s);
    nextFiles(Json{{"newer.dart", "new"}});
    state->load();
    state->load();
    settle();
    EXPECT_EQ(currentPath(), u"newer.dart");
    tick(5s);
    EXPECT_EQ(currentPath(), u"newer.dart") << "the older answer came last and was dropped";
    EXPECT_EQ(state->controller().text(), u"new");

    // Now the delays are swapped: the older answer arrives during settle and must not end the
    // loading that the newer load still waits for.
    nextFiles(Json{{"first.dart", "1"}});
    nextFiles(Json{{"second.dart", "2"}}, 5s);
    state->load();
    state->load();
    settle();
    EXPECT_EQ(state->body(), u"loading") << "the older answer came first and was dropped";
    tick(5s);
    EXPECT_EQ(currentPath(), u"second.dart");
}

TEST_F(CustomerSourceViewStateTest, AnAnswerAfterTheStateWentAwayChangesNothing)
{
    nextFiles(exampleFiles(), 5s);
    state->load();
    settle();
    // The request is still open here. The tick then delivers its answer with no state left to
    // receive it, and the test passes by getting through that.
    state.reset();
    tick(5s);
    SUCCEED();
}

TEST_F(CustomerSourceViewStateTest, InputsChangedOneAfterAnotherMakeOneLoadOfTheNewRevision)
{
    state->componentComplete();
    settle();
    EXPECT_EQ(sourceRequests(), 1);
    state->setProjectId(QStringLiteral("app-1"));
    // Gives a load that was put off to the event loop its chance to run, so that the count below
    // would show it.
    QCoreApplication::processEvents();
    EXPECT_EQ(sourceRequests(), 1) << "an equal input loads nothing";
    // Both inputs change before events run again, so the count rises by one, from 1 to 2. The
    // request body checked below carries both new values, which a load started by the first setter
    // alone could not.
    state->setRevisionId(QStringLiteral("app-1-rev-2"));
    state->setProjectId(QStringLiteral("app-2"));
    settle();
    EXPECT_EQ(sourceRequests(), 2);
    EXPECT_EQ(state->body(), u"failed") << "the stand-in knows no such app";
    const QByteArray body = fake->requests().back().body;
    EXPECT_TRUE(body.contains("\"app-2\"") && body.contains("\"app-1-rev-2\"")) << body.toStdString();
}

TEST_F(CustomerSourceViewStateTest, OpensOnlyFilesOfTheListAndClosingLeavesNoFileOpen)
{
    nextFiles(exampleFiles());
    state->load();
    settle();
    int changes = 0;
    QObject::connect(state.get(), &CustomerSourceViewState::changed, [&changes] { ++changes; });
    // Two folders, a path outside the list and the file that is already open: none of them may
    // even signal a change.
    for (const char* ignored : {"src", "src/lib", "nowhere.js", "README.md"})
        state->open(QString::fromUtf8(ignored));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(currentPath(), u"README.md");

    const vexa_kit::TreeNodeList listed = state->nodes().value<vexa_kit::TreeNodeList>();
    state->open(QStringLiteral("src/lib/a.js"));
    EXPECT_EQ(currentPath(), u"src/lib/a.js");
    EXPECT_EQ(state->nodes().value<vexa_kit::TreeNodeList>(), listed) << "the tree keeps its list, so its rows stay";
    EXPECT_EQ(state->currentName(), u"a.js");
    EXPECT_EQ(state->controller().text(), QStringLiteral("export const a = 1;\n"));
    EXPECT_EQ(state->surface()->style().codeTheme->languages, customerSourceSyntax(QStringLiteral("a.js")));

    state->close();
    EXPECT_EQ(state->currentPathValue(), QVariant());
    EXPECT_EQ(state->controller().text(), QString());
    EXPECT_EQ(state->body(), u"files") << "the tree stays";
}

TEST_F(CustomerSourceViewStateTest, AskingHandsOnTheOpenPathAndTheSelectedLinesOnly)
{
    nextFiles(Json{{"lib/main.dart", "a\nb\nc\nd\ne\nf\ng\nh\n"}});
    state->load();
    settle();
    QList<QVariantList> asked;
    QStringList lines;
    QObject::connect(state.get(), &CustomerSourceViewState::asked,
                     [&asked](const QString& path, int first, int last) { asked.append({path, first, last}); });
    QObject::connect(state.get(), &CustomerSourceViewState::lineRequested, [&lines](const QString& line) { lines.append(line); });
    state->ask();
    EXPECT_FALSE(state->hasSelection());
    EXPECT_EQ(asked.size(), 0) << "nothing is selected";

    editor::VarnelCodeController& controller = state->controller();
    controller.setSelection({controller.offsetOf({2, 1}), controller.offsetOf({6, 0}), true});
    EXPECT_TRUE(state->hasSelection());
    EXPECT_EQ(state->selectionText(), u"4줄 선택");
    EXPECT_EQ(state->bandTop(), 42);
    EXPECT_EQ(state->bandHeight(), 84);
    state->ask();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], (QVariantList{QStringLiteral("lib/main.dart"), 3, 6}));
    EXPECT_EQ(lines, QStringList{QStringLiteral("lib/main.dart의 3–6번째 줄을 고쳐 주세요.\n")});

    // Closing drops the selection too, so the ask below adds nothing to the one already recorded.
    state->close();
    EXPECT_FALSE(state->hasSelection()) << "no file, no lines";
    state->ask();
    EXPECT_EQ(asked.size(), 1);
}

} // namespace
} // namespace varnel::customer_app::testing
