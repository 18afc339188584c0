// The command dialog loaded offscreen: it opens with the model, its field takes the focus and
// filters as the person types, the workspace search without its callback cannot be pressed, and a
// choice closes the dialog; a screenshot of the open dialog.

#include "renewal_app/command/renewal_command_results_model.h"

#include "vexa_kit/testing/kit_scene.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

using namespace std::chrono_literals;

// Drives the dialog through the model that the host item creates, so a change on the model reaches
// the screen only after settle() has run the scene on. Items are found by object name. Look them
// up again after a settle, because filtering and closing replace or remove them.
class RenewalCommandDialogView : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A scene that failed to load has no host to ask for its model, so the fatal check stops
        // here and prints the load errors.
        ASSERT_TRUE(scene.ok()) << scene.errors();
        // The scene owns the model; the fixture only borrows the pointer. The cast gives null if
        // the property holds another type, which the next check catches.
        model = qvariant_cast<RenewalCommandResultsModel*>(scene.item("host")->property("commandModel"));
        ASSERT_TRUE(model);
        model->setProjects({{.path = QStringLiteral("/w/shop"), .name = QStringLiteral("Shop")},
                            {.path = QStringLiteral("/w/deploy-bot"), .name = QStringLiteral("deploy-bot")}});
        model->setSessions({{.id = QStringLiteral("1"), .title = QStringLiteral("로그인 고치기")}});
        // The callback reads open() at the moment it runs, so the log line tells whether the
        // dialog had already closed.
        model->setActions({.onSelectProject = [this](QString path) { log.append(QStringLiteral("%1 open=%2").arg(path).arg(model->open())); }});
        model->setOpen(true);
        settle();
    }

    void settle()
    {
        // Thirty steps of 16 ms give the scene 480 ms of its own time before a test looks at it.
        for (int i = 0; i < 30; ++i)
            scene.step(16ms);
        // A closed dialog's content goes by deferred deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        scene.grab();
    }
    // Null when the filtered list has no such row, which the tests use to prove that a list has
    // ended.
    QQuickItem* entry(int row) const { return scene.item(QStringLiteral("renewal.command.entry.%1").arg(row)); }
    void click(QQuickItem* item)
    {
        const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QMouseEvent down(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &down);
        // The release names the left button as its cause, but no button is held any more, hence
        // NoButton for the state.
        QMouseEvent up(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &up);
    }

    vexa_kit::KitScene scene{R"(
        Item {
            objectName: "host"
            anchors.fill: parent
            property RenewalCommandResultsModel commandModel: RenewalCommandResultsModel {}
            RenewalCommandDialog { model: parent.commandModel }
        })",
                             {QStringLiteral("varnel.ui"), QStringLiteral("varnel.renewal_app")}, {900, 640},
                             QStringLiteral("VarnelTheme.dark")};
    RenewalCommandResultsModel* model = nullptr;
    QStringList log;
};

TEST_F(RenewalCommandDialogView, OpensWithAFocusedFieldAndListsWhatTheSearchFinds)
{
    QQuickItem* results = scene.item("renewal.command.results");
    ASSERT_TRUE(results);
    EXPECT_EQ(results->width(), 520);
    EXPECT_EQ(results->height(), 400);
    ASSERT_TRUE(entry(0));
    EXPECT_EQ(entry(0)->property("label").toString(), u"앱 · Shop");
    // Rows 0 and 1 are the projects, 2 the session and 3 to 5 the keyword commands, so the file
    // search is row 6 and the dashboard row 7.
    ASSERT_TRUE(scene.item("renewal.command.deploy"));
    // Without a workspace the file search is shown but cannot be pressed.
    EXPECT_EQ(entry(6)->property("label").toString(), u"현재 앱의 파일 검색");
    EXPECT_FALSE(entry(6)->property("pressable").toBool());
    EXPECT_TRUE(entry(7)->property("pressable").toBool());
    scene.saveScreenshots(QStringLiteral("renewal-command-dialog"));

    // Nothing is clicked first, so the text arrives only if the dialog gave its field the focus.
    scene.type(QStringLiteral("DEP"));
    settle();
    EXPECT_EQ(model->search(), u"dep");
    EXPECT_EQ(entry(0)->property("label").toString(), u"앱 · deploy-bot");
    // Its Korean label holds no "dep"; the command stays because its English keyword matches.
    EXPECT_NE(scene.item("renewal.command.deploy"), nullptr);
    EXPECT_EQ(scene.item("renewal.command.resources"), nullptr);
}

TEST_F(RenewalCommandDialogView, AChoiceClosesTheDialogBeforeItsActionAndTheNextOpeningStartsEmpty)
{
    scene.type(QStringLiteral("shop"));
    settle();
    // Only the Shop project matches, so row 0 is also the last one.
    EXPECT_EQ(entry(1), nullptr);
    click(entry(0));
    settle();
    EXPECT_EQ(log, QStringList{"/w/shop open=0"});
    EXPECT_EQ(scene.item("renewal.command.results"), nullptr);
    model->setOpen(true);
    settle();
    EXPECT_EQ(model->search(), u"");
    EXPECT_EQ(scene.item("renewal.command.search")->property("text").toString(), u"");
}

TEST_F(RenewalCommandDialogView, TheTitleKeepsItsSpacesAndDotApart)
{
    QQuickItem* title = scene.item("varnel.vexa_kit.dialog.title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->property("text").toString(), u"검색 · 명령");
    const QFont font = title->property("font").value<QFont>();
    // -0.18 below is this size times -0.01.
    EXPECT_EQ(font.pixelSize(), 18);
    // Fonts keep spacing in 64ths of a pixel.
    EXPECT_NEAR(font.letterSpacing(), -0.18, 1.0 / 64) << "a hundredth of the size, in pixels";
    // Tracking many times too tight pulls the dot and spaces under the letters.
    QFont untracked = font;
    untracked.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    // Seven characters at -0.18 px lose about 1.3 px in all, which the 5 % leeway is there to
    // absorb; a tracking ten times tighter would lose about 12.6 px.
    EXPECT_GT(title->implicitWidth(), 0.95 * QFontMetricsF(untracked).horizontalAdvance(u"검색 · 명령"_qs));
}

} // namespace
} // namespace varnel::renewal_app
