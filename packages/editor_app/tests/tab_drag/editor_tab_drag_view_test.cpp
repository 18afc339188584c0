// Tab drags with the mouse in a scene over a real session: a chip dropped on another chip's side,
// the body's drop preview and the feedback's copy mark.

#include "editor_app/tab_drag/editor_tab_dnd.h"
#include "editor_app/tests/stack/stack_scene.h"

#include <QDir>
#include <QTest>

namespace varnel::editor_app {
namespace {

using stack_scene::shownIn;

// Sends mouse and key events straight to the scene's window and lets the page turn them into a tab
// drag. SetUp opens three files and shows group 1 wired to the session; dragTo() then presses and
// moves with the button held, so a test can inspect marks and previews before release() drops the
// tab. The page gets no new fields after a drop, so the result is read from the session's layout
// and not from the chips.
const QString kDragPageHost = QStringLiteral(R"(
    Loader {
        id: host
        objectName: "pageHost"
        property QtObject controller: null
        anchors.fill: parent
        active: host.controller !== null
        sourceComponent: VarnelEditorStackPage {
            controller: host.controller
        }
    })");

class TabDragViewTest : public EditorSessionTest {
protected:
    void SetUp() override
    {
        EditorSessionTest::SetUp();
        QDir().mkpath(QStringLiteral("screenshots"));
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            openFile(QString::fromLatin1(name), "text\n");
        // Needs the open files, because the fields are computed here once. The Loader receives the
        // controller after the icons are registered, which is when the page is created.
        controller = std::make_unique<VarnelEditorStackPageController>(fieldsOf(1));
        scene = std::make_unique<vexa_kit::KitScene>(kDragPageHost, QStringList{QStringLiteral("varnel.editor_app")},
                                                     QSize(900, 360));
        ASSERT_TRUE(scene->ok()) << scene->errors();
        stack_scene::registerIcons(*scene);
        scene->item(QStringLiteral("pageHost"))->setProperty("controller", QVariant::fromValue<QObject*>(controller.get()));
        scene->grab();
    }
    void TearDown() override
    {
        // The scene is set even if SetUp stopped at its assertion, as it is assigned before that
        // check. Its warnings must be read before the reset, and it must go before the controller
        // its items use.
        EXPECT_EQ(scene->takeWarnings(), QStringList());
        scene.reset();
        controller.reset();
        EditorSessionTest::TearDown();
    }
    VarnelEditorStackPageFields fieldsOf(qint64 groupId)
    {
        const EditorGroup* group = bloc->state().layout().group(groupId);
        VarnelEditorStackPageFields fields = stack_scene::pageFieldsOf(*bloc, registry, *group);
        // The copy callback is always false, so a drop here moves the tab. The copy mark in the
        // second test appears all the same, because it follows the key events.
        EditorTabDnd dnd = editorTabDndOf(bloc.get(), groupId, [] { return false; });
        fields.dnd = dnd;
        return fields;
    }
    QQuickItem* live(const QString& key) const { return shownIn(scene->item(QStringLiteral("pageHost")), key); }
    // Dereferences the group without a check, so call it for a group that still exists.
    QList<EditorTabId> tabsOf(qint64 groupId) const { return bloc->state().layout().group(groupId)->tabs; }

    // Presses on `from` and moves in steps to `to`, leaving the button down.
    void dragTo(QPointF from, QPointF to)
    {
        // A single jump could be spent on starting the drag. Eight steps cross the start distance
        // early and leave further moves for the drop targets; step 8 lands exactly on the end
        // point.
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int step = 1; step <= 8; ++step)
            moveTo(from + (to - from) * step / 8.0);
    }
    void moveTo(QPointF at)
    {
        send(QEvent::MouseMove, at, Qt::LeftButton);
        // The drag tells the drop targets of a move by a posted event.
        QCoreApplication::processEvents();
        scene->grab();
    }
    void send(QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
    {
        // A move changes no button, so its button is NoButton while the held buttons still include
        // the left one. On release the held buttons are empty, as they describe the state after
        // the event. The same point serves as local and global position.
        QMouseEvent event(type, at, at, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          Qt::NoModifier);
        // sendEvent delivers before it returns, so the event can live on the stack.
        QCoreApplication::sendEvent(&scene->window(), &event);
    }
    void release(QPointF at)
    {
        send(QEvent::MouseButtonRelease, at, Qt::NoButton);
        // Handles what the release has posted before a test reads the layout.
        QCoreApplication::processEvents();
        scene->grab();
    }

    std::unique_ptr<VarnelEditorStackPageController> controller;
    std::unique_ptr<vexa_kit::KitScene> scene;
};

TEST_F(TabDragViewTest, DroppingAChipOnTheRightHalfOfAnotherPutsItAfterIt)
{
    QQuickItem* a = live(QStringLiteral("varnel.editor.tab.file:a.txt"));
    QQuickItem* c = live(QStringLiteral("varnel.editor.tab.file:c.txt"));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(c, nullptr);
    // Three quarters across the chip is clearly in its right half, which stands for inserting
    // after it.
    const QPointF onCRight = c->mapToScene(QPointF(c->width() * 0.75, c->height() / 2));
    dragTo(stack_scene::centreOf(a), onCRight);

    EXPECT_NE(scene->item(QStringLiteral("varnel.editor.tab_drag_feedback")), nullptr);
    // The dragged chip stays in the strip, faded, until the drop.
    EXPECT_DOUBLE_EQ(a->opacity(), 0.4);
    QQuickItem* mark = live(QStringLiteral("varnel.editor.tab_insert_mark.file:c.txt"));
    ASSERT_NE(mark, nullptr);
    // The mark's right edge meets the chip's right edge, showing that the tab goes after c.
    EXPECT_DOUBLE_EQ(mark->x(), c->width() - mark->width());

    release(onCRight);
    // Chip c has index 2, so its right half gives insertion index 3, counted while a is still in
    // the strip. With a taken out the order is b, c, a.
    EXPECT_EQ(tabsOf(1), (QList<EditorTabId>{file(QStringLiteral("b.txt")), file(QStringLiteral("c.txt")),
                                            file(QStringLiteral("a.txt"))}));
}

TEST_F(TabDragViewTest, TheBodyPreviewsItsRightZoneAndIgnoresItsOwnCentre)
{
    QQuickItem* a = live(QStringLiteral("varnel.editor.tab.file:a.txt"));
    QQuickItem* body = live(QStringLiteral("varnel.editor.body_drop_target.1"));
    ASSERT_NE(body, nullptr);
    dragTo(stack_scene::centreOf(a), stack_scene::centreOf(body));
    // Dropping on the centre of the tab's own group would change nothing, so no preview may
    // suggest otherwise.
    EXPECT_EQ(live(QStringLiteral("varnel.editor.drop_preview.center")), nullptr);

    // At 90 % of the width the point is 10 % from the right edge and far from top and bottom, so
    // it falls in the right zone. The drag continues from the centre without a new press.
    const QPointF onRight = body->mapToScene(QPointF(body->width() * 0.9, body->height() / 2));
    moveTo(onRight);
    QQuickItem* preview = live(QStringLiteral("varnel.editor.drop_preview.right"));
    ASSERT_NE(preview, nullptr);
    // The preview fills the right half, although the zone itself is the outer quarter.
    EXPECT_DOUBLE_EQ(preview->x(), body->width() / 2);
    EXPECT_DOUBLE_EQ(preview->width(), body->width() / 2);

    // The copy key held while dragging shows the "+". As from the platform, a modifier key's own
    // event carries the state from before it (Qt's key event turns that round).
    QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene->window(), &ctrl);
    scene->grab();

    EXPECT_TRUE(scene->item(QStringLiteral("varnel.editor.tab_copy_mark"))->isVisible());
    scene->saveScreenshots(QStringLiteral("editor-app-tab-drag-right-zone"));
    // Mirrors the press: the release still carries ControlModifier, the state before the key went
    // up.
    QKeyEvent ctrlUp(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier);
    QCoreApplication::sendEvent(&scene->window(), &ctrlUp);
    scene->grab();
    EXPECT_FALSE(scene->item(QStringLiteral("varnel.editor.tab_copy_mark"))->isVisible());

    release(onRight);
    // Must hold before the tabs are compared. The drop on the right edge made a second group, and
    // a left group 1 because Control was up and the copy callback is false.
    ASSERT_EQ(bloc->state().layout().groups().size(), 2);
    EXPECT_EQ(tabsOf(1), (QList<EditorTabId>{file(QStringLiteral("b.txt")), file(QStringLiteral("c.txt"))}));
}

} // namespace
} // namespace varnel::editor_app
