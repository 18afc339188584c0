// The source view in a scene over the stand-in's files of a revision: the body's cases, the tree,
// the open file with its tab, the selection's band and bar, and the read-only surface beside a
// composer that still edits.

#include "customer_app/tests/base_preview/base_preview_scene.h"
#include "customer_app/source/customer_source_view.h"
#include "customer_app/tests/source/customer_source_fixture.h"

#include "editor/view/varnel_code_view.h"
#include "ui/icons/register_varnel_icons.h"
#include "vexa_kit/app/vexa_kit_services.h"

#include <QInputMethodEvent>

namespace varnel::customer_app::testing {
namespace {

using namespace std::chrono_literals;

// The host records what the view hands out by both routes: the ask function gets the finished
// request line, the asked signal the path and the line numbers. No service is set here, so the
// view's first load fails until showView supplies one. The composer sits below the view, as a
// second place for keyboard focus.
const QString kScene = QStringLiteral(R"(
    Item {
        id: host
        objectName: "host"
        width: 1100
        height: 700
        property string requested
        property var asks: []

        CustomerSourceView {
            objectName: "source.view"
            width: 1100
            height: 560
            projectId: "app-1"
            revisionId: "app-1-rev-1"
            ask: function(line) { host.requested = line }
            onAsked: (path, first, last) => host.asks = [path, first, last]
        }

        CustomerEditorComposer {
            y: 580
            x: 20
            width: 600
            hint: "무엇을 바꿀까요?"
            sendAction: function() {}
        }
    })");

// Puts the whole view on screen over the fake service. The scene is a member, so it exists before
// SetUp runs; a test queues its answers first and then calls showView, which sets the service and
// so starts the load.
class CustomerSourceViewTest : public CustomerSourceFixture {
protected:
    void SetUp() override
    {
        CustomerSourceFixture::SetUp();
        ui::registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene.engine()).iconResolver());
    }

    // The view as the editors place it, given the client once it is made.
    void showView()
    {
        ASSERT_TRUE(scene.ok()) << scene.errors();
        // Setting the service makes the view load again, so answers meant for this load must be
        // queued before showView is called.
        item(QStringLiteral("source.view"))->setProperty("service", customerSourceService(service.get()));
        settle();
        settleLook(scene);
    }

    // Reports a missing item but still returns null. Items that may rightly be absent are looked
    // up through scene.item or shown instead.
    QQuickItem* item(const QString& key) const
    {
        QQuickItem* found = scene.item(key);
        EXPECT_NE(found, nullptr) << key.toStdString();
        return found;
    }

    // False both for an item that does not exist and for one hidden by itself or by a parent, so
    // it suits folded rows as well as hidden panels.
    bool shown(const QString& key) const
    {
        QQuickItem* found = scene.item(key);
        return found && found->isVisible();
    }

    // The enabled flag is read from the kit button nested inside the named item, not from the item
    // itself; without that inner button the answer is false.
    bool enabled(const QString& key) const
    {
        QQuickItem* button = item(key);
        auto* kit = button ? button->findChild<QQuickItem*>(QStringLiteral("varnel.ui.button.kit")) : nullptr;
        return kit && kit->property("isEnabled").toBool();
    }

    // The view exposes its state as a QObject property; the result is null when the view is
    // missing or the property holds another type.
    CustomerSourceViewState* state() const
    {
        QQuickItem* view = scene.item(QStringLiteral("source.view"));
        return view ? qobject_cast<CustomerSourceViewState*>(view->property("state").value<QObject*>()) : nullptr;
    }
    editor::VarnelCodeView* surface() const { return scene.find<editor::VarnelCodeView>(QStringLiteral("source.editor")); }
    QString surfaceText() const { return state()->controller().text(); }

    // A frame for the band and the bar to follow.
    void frame()
    {
        // Time has to move on before the grab, since the band and the bar take their new places
        // only with the next frame.
        scene.step(16ms);
        scene.grab();
    }

    // Sets the selection on the controller directly, without mouse or keys. Call frame afterwards
    // before reading the band or the bar.
    void select(editor::VarnelCodePosition from, editor::VarnelCodePosition to)
    {
        editor::VarnelCodeController& controller = state()->controller();
        controller.setSelection({controller.offsetOf(from), controller.offsetOf(to), true});
    }

    // Declared before the scene, so it outlives it.
    vexa_kit::ManualAnimationDriver animations;
    vexa_kit::KitScene scene{kScene, {QStringLiteral("varnel.ui"), QStringLiteral("varnel.customer_app")}, {1100, 700},
                             QStringLiteral("VarnelTheme.dark")};
};

TEST_F(CustomerSourceViewTest, TheFakesFilesOfTheRevisionWithTheReadmeOpenAndFolderRowsThatOnlyToggle)
{
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    // The scene has run with no service so far, so this is the failure that showView then has to
    // clear.
    EXPECT_TRUE(shown(QStringLiteral("source.failure"))) << "without a client the load fails at once";
    EXPECT_FALSE(shown(QStringLiteral("source.loading")));
    showView();
    EXPECT_FALSE(shown(QStringLiteral("source.failure")));
    EXPECT_TRUE(shown(QStringLiteral("source.files")));
    EXPECT_EQ(state()->currentPathValue().toString(), u"README.md");
    EXPECT_TRUE(surfaceText().startsWith(u"# 단골 카페")) << surfaceText().toStdString();
    EXPECT_EQ(item(QStringLiteral("source.tab.name"))->property("text").toString(), u"README.md");
    EXPECT_EQ(surface()->lineHeight(), 21);
    EXPECT_GE(surface()->gutterWidth(), 38);
    // Far beyond the end, so the surface must clamp it. The limit leaves the last line at the top:
    // a text of 5 lines stops at 4 * 21 = 84.
    surface()->setScrollY(1e9);
    EXPECT_EQ(surface()->scrollY(), (state()->controller().lineCount() - 1) * 21) << "the last line scrolls to the top";
    // Back to the top, so that the screenshot shows the start of the file.
    surface()->setScrollY(0);
    // Row names are the prefix source.file. followed by the node's full path, for folders and
    // files alike.
    for (const char* row : {"source.file.lib", "source.file.lib/screens", "source.file.lib/screens/booking_page.dart",
                            "source.file.web/index.html", "source.file.pubspec.yaml"})
        EXPECT_TRUE(shown(QString::fromUtf8(row))) << row << ": every folder starts open";
    scene.saveScreenshots(QStringLiteral("customer-source-view"), animations);

    clickKey(scene, QStringLiteral("source.file.lib/screens"));
    // A folded folder's rows are gone, not just hidden, so this asks the scene directly; item
    // would count the absence as a failure.
    EXPECT_FALSE(scene.item(QStringLiteral("source.file.lib/screens/booking_page.dart")));
    EXPECT_EQ(state()->currentPathValue().toString(), u"README.md") << "a folder row opens nothing";
    clickKey(scene, QStringLiteral("source.file.lib/screens"));
    EXPECT_TRUE(shown(QStringLiteral("source.file.lib/screens/booking_page.dart")));

    clickKey(scene, QStringLiteral("source.file.lib/main.dart"));
    EXPECT_EQ(state()->currentPathValue().toString(), u"lib/main.dart");
    // The tab shows only the last part of the path, while the state keeps the whole of it.
    EXPECT_EQ(item(QStringLiteral("source.tab.name"))->property("text").toString(), u"main.dart");
    EXPECT_TRUE(surfaceText().contains(u"runApp(const ShopApp())"));

    clickKey(scene, QStringLiteral("source.close"));
    EXPECT_EQ(state()->currentPathValue(), QVariant());
    EXPECT_FALSE(shown(QStringLiteral("source.surface")));
    EXPECT_TRUE(shown(QStringLiteral("source.files")));
}

TEST_F(CustomerSourceViewTest, AFailedLoadOffersTryingAgainAndAnEmptyOneSaysSo)
{
    nextFailure(500);
    showView();
    EXPECT_TRUE(shown(QStringLiteral("source.failure")));
    EXPECT_FALSE(shown(QStringLiteral("source.files")));
    // Queued before the click, because the retry sends its request at once or on the next events,
    // and would otherwise get the fake's own files.
    nextFiles(Json::object());
    clickKey(scene, QStringLiteral("source.retry"));
    settle();
    settleLook(scene);
    EXPECT_FALSE(shown(QStringLiteral("source.failure")));
    EXPECT_TRUE(shown(QStringLiteral("source.empty")));
    EXPECT_EQ(item(QStringLiteral("source.empty"))->property("text").toString(), u"표시할 소스 파일이 없어요.");
}

TEST_F(CustomerSourceViewTest, TheBandAndTheBarFollowTheSelectionAndTheScrollingOnceAFrame)
{
    // Taller than the surface, so that it scrolls.
    QStringList lines;
    // Sixty lines of 21 pixels make 1260, more than twice the view's height of 560. Both %1 marks
    // in the pattern take the same number.
    for (int i = 1; i <= 60; ++i)
        lines.append(QStringLiteral("final line%1 = compute(%1);").arg(i));
    // lib/main.dart sorts before pubspec.yaml, so the long file is the one that opens.
    nextFiles(Json{{"lib/main.dart", toStd(lines.join(u'\n'))}, {"pubspec.yaml", "name: cafe\n"}});
    showView();
    EXPECT_EQ(state()->currentPathValue().toString(), u"lib/main.dart");
    EXPECT_FALSE(enabled(QStringLiteral("source.ask")));
    EXPECT_FALSE(shown(QStringLiteral("source.band")));

    select({2, 5}, {6, 0});
    EXPECT_FALSE(shown(QStringLiteral("source.band"))) << "the marks move with the next frame";
    frame();
    ASSERT_TRUE(shown(QStringLiteral("source.band")));
    EXPECT_EQ(item(QStringLiteral("source.band"))->y(), 2 * 21);
    EXPECT_EQ(item(QStringLiteral("source.band"))->height(), 84);
    EXPECT_TRUE(shown(QStringLiteral("source.selection")));
    EXPECT_EQ(item(QStringLiteral("source.selection.count"))->property("text").toString(), u"4줄 선택");
    EXPECT_TRUE(enabled(QStringLiteral("source.ask")));
    // Both pointers are kept, so the checks after scrolling look at the same bar as it moves.
    QQuickItem* bar = item(QStringLiteral("source.selection"));
    QQuickItem* area = item(QStringLiteral("source.surface"));
    // The band ends at 6 * 21 = 126 and the bar starts 20 pixels above that edge, at 106.
    EXPECT_EQ(bar->y(), 6 * 21 - 20);
    // Leaves at least 250 pixels between the bar's left edge and the right edge of the surface.
    EXPECT_LE(bar->x() + 250, area->width());
    scene.saveScreenshots(QStringLiteral("customer-source-view-selection"), animations);

    // Scrolling by 30 lifts both marks by the same amount: the band from 42 to 12, the bar from
    // 106 to 76.
    surface()->setScrollY(30);
    frame();
    EXPECT_EQ(item(QStringLiteral("source.band"))->y(), 2 * 21 - 30);
    EXPECT_EQ(bar->y(), 6 * 21 - 20 - 30);

    // One click must reach both the ask function and the asked signal, with lines counted from 1.
    clickKey(scene, QStringLiteral("source.selection.ask"));
    EXPECT_EQ(item(QStringLiteral("host"))->property("requested").toString(),
              QStringLiteral("lib/main.dart의 3–6번째 줄을 고쳐 주세요.\n"));
    EXPECT_EQ(item(QStringLiteral("host"))->property("asks").toList(), (QVariantList{QStringLiteral("lib/main.dart"), 3, 6}));

    // Start and end are the same, so this is a bare caret: the marks disappear and asking is
    // disabled again.
    select({6, 2}, {6, 2});
    frame();
    EXPECT_FALSE(shown(QStringLiteral("source.band")));
    EXPECT_FALSE(shown(QStringLiteral("source.selection")));
    EXPECT_FALSE(enabled(QStringLiteral("source.ask")));
}

TEST_F(CustomerSourceViewTest, KeysAndInputMethodTextChangeNothingInTheSurfaceWhileTheComposerStillDeletes)
{
    showView();
    clickKey(scene, QStringLiteral("source.editor"));
    ASSERT_TRUE(surface()->hasActiveFocus());
    const QString before = surfaceText();
    // Three characters are selected, so any key that did edit would replace or remove them and
    // show in the text.
    select({0, 2}, {0, 5});
    scene.key(Qt::Key_Backspace);
    scene.key(Qt::Key_Delete);
    scene.type(QStringLiteral("x"));
    scene.key(Qt::Key_V, {}, Qt::ControlModifier);
    scene.key(Qt::Key_Return);
    // Composed text arrives as an input method event and not as a key press, so it needs its own
    // check; it goes to whatever object has the focus.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("한"));
    QCoreApplication::sendEvent(scene.window().focusObject(), &commit);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(surfaceText(), before);
    scene.key(Qt::Key_Down, {}, Qt::ShiftModifier);
    EXPECT_EQ(state()->controller().positionOf(state()->controller().selection().extent).line, 1) << "moves still work";

    // The window's filter alone keeps Backspace and Delete from the surface, whatever its own keys do.
    surface()->setReadOnly(false);
    // The selection still spans text here, so a Backspace that got through to the writable surface
    // would delete it.
    scene.key(Qt::Key_Backspace);
    scene.key(Qt::Key_Delete);
    EXPECT_EQ(surfaceText(), before);
    surface()->setReadOnly(true);

    // Moves the focus from the surface to the composer, where the same key has to work again.
    clickKey(scene, QStringLiteral("varnel.vexa_kit.textArea.input"));
    scene.type(QStringLiteral("ab"));
    scene.key(Qt::Key_Backspace);
    QQuickItem* field = item(QStringLiteral("varnel.vexa_kit.textArea.input"));
    EXPECT_EQ(field->property("text").toString(), u"a") << "Backspace still deletes in the composer";
    EXPECT_EQ(surfaceText(), before);
}

TEST_F(CustomerSourceViewTest, MadeFromCodeItFillsItsPlaceAndHandsTheRequestLineToTheGivenAction)
{
    ASSERT_TRUE(scene.ok()) << scene.errors();
    QStringList requested;
    QQuickItem* place = item(QStringLiteral("host"));
    // This view is a second one beside the scene's own, so its state is read from the returned
    // item; the state helper would find the other.
    QQuickItem* view = makeCustomerSourceView(scene.engine(),
                                              {.service = service.get(), .projectId = QStringLiteral("app-1"),
                                               .revisionId = QStringLiteral("app-1-rev-1"),
                                               .ask = [&requested](const QString& line) { requested.append(line); }},
                                              place);
    ASSERT_NE(view, nullptr);
    settle();
    settleLook(scene);
    // The view takes the size of its parent, here the host's 1100 by 700.
    EXPECT_EQ(view->size(), place->size());
    auto* made = qobject_cast<CustomerSourceViewState*>(view->property("state").value<QObject*>());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->currentPathValue().toString(), u"README.md");
    editor::VarnelCodeController& controller = made->controller();
    controller.setSelection({controller.offsetOf({0, 0}), controller.offsetOf({0, 3}), true});
    made->ask();
    EXPECT_EQ(requested, QStringList{QStringLiteral("README.md의 1–1번째 줄을 고쳐 주세요.\n")});
}

} // namespace
} // namespace varnel::customer_app::testing
