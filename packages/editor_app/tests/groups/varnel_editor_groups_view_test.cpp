// The editor groups view in a scene over a real session: the splits and their fractions, the pages
// kept across changes of the tree, and the active group's line.

#include "editor_app/groups/varnel_editor_groups_view_controller.h"
#include "editor_app/tab_drag/editor_tab_dnd.h"
#include "editor_app/tests/stack/stack_scene.h"

#include <QDir>
#include <QPointer>

namespace varnel::editor_app {
namespace {

using stack_scene::pageFieldsOf;
using stack_scene::shownIn;

// The Loader stays inactive while the controller is null, so the view is not created until show()
// has set one.
const QString kGroupsHost = QStringLiteral(R"(
    Loader {
        id: host
        objectName: "groupsHost"
        property QtObject controller: null
        anchors.fill: parent
        active: host.controller !== null
        sourceComponent: VarnelEditorGroupsView {
            controller: host.controller
        }
    })");

class GroupsViewTest : public EditorSessionTest {
protected:
    // The base class goes first because the page callback reads its session and registry. The
    // callback captures the fixture and looks them up at each call.
    void SetUp() override
    {
        EditorSessionTest::SetUp();
        QDir().mkpath(QStringLiteral("screenshots"));
        view = std::make_unique<VarnelEditorGroupsViewController>(
                [this](const EditorGroup& group) { return pageFieldsOf(*bloc, registry, group); });
    }
    // The scene holds the controller by a plain pointer, so it goes before the controller, and
    // both go before the session they read. A warning still held by the scene at this point fails
    // the test, even when the test's own checks passed.
    void TearDown() override
    {
        if (scene) {
            EXPECT_EQ(scene->takeWarnings(), QStringList());
        }
        scene.reset();
        view.reset();
        EditorSessionTest::TearDown();
    }

    // Hands the controller the current layout before the scene exists, then sets the controller on
    // the host, which activates the Loader. The grab draws a frame, so that sizes can be read
    // afterwards. False means the QML did not load; callers then print the scene's errors.
    bool show(QSize size = {900, 360})
    {
        view->setLayout(bloc->state().layout());
        scene = std::make_unique<vexa_kit::KitScene>(kGroupsHost, QStringList{QStringLiteral("varnel.editor_app")}, size);
        if (!scene->ok())
            return false;
        // Comes before the controller is set, so the icons are registered by the time the view is
        // created.
        stack_scene::registerIcons(*scene);
        scene->item(QStringLiteral("groupsHost"))->setProperty("controller", QVariant::fromValue<QObject*>(view.get()));
        scene->grab();
        return true;
    }
    // The workbench's rebuild after a session change.
    void rebuild()
    {
        view->setLayout(bloc->state().layout());
        scene->grab();
    }
    QQuickItem* live(const QString& key) const { return shownIn(scene->item(QStringLiteral("groupsHost")), key); }
    // Collects every shown item with this key, for keys that appear once in each group, where
    // live() gives a single item.
    QList<QQuickItem*> allLive(const QString& key) const
    {
        QList<QQuickItem*> found;
        stack_scene::collectShown(scene->item(QStringLiteral("groupsHost")), key, found);
        return found;
    }
    // Plays the drop of a file tab from group `source` onto the body of group `target`, without a
    // pointer. The drop acts on the session, and the view learns of the new layout only through
    // rebuild().
    void dropOnBody(const char* name, qint64 source, qint64 target, EditorDropZone zone)
    {
        editorTabDndOf(bloc.get(), target, [] { return false; }).bodyDrop(
                EditorTabDrag{file(QString::fromLatin1(name)), source, QString::fromLatin1(name)}, zone);
        rebuild();
    }

    // Declared before the scene, so that the scene is destroyed first even without TearDown().
    std::unique_ptr<VarnelEditorGroupsViewController> view;
    std::unique_ptr<vexa_kit::KitScene> scene;
};

TEST_F(GroupsViewTest, AGroupsPageIsTheSameItemWhileSiblingsComeAndGo)
{
    openFile(QStringLiteral("a.txt"), "a\n");
    openFile(QStringLiteral("b.txt"), "b\n");
    ASSERT_TRUE(show()) << scene->errors();
    // A QPointer turns null when its item is destroyed, so a page that was replaced by a new one
    // cannot pass the comparisons below.
    const QPointer<QQuickItem> page = live(QStringLiteral("varnel.editor.group.1"));
    ASSERT_NE(page, nullptr);
    // With a single group there is nothing to tell apart, so no line is shown.
    EXPECT_EQ(live(QStringLiteral("varnel.editor.tab_strip_active_line")), nullptr);

    // Dropping "b.txt" on the right side of its own group splits it off: "a.txt" stays in group 1
    // and "b.txt" goes to the new group 2.
    dropOnBody("b.txt", 1, 1, EditorDropZone::right);
    ASSERT_EQ(bloc->state().layout().groups().size(), 2);
    EXPECT_EQ(live(QStringLiteral("varnel.editor.group.1")), page.data());
    QQuickItem* split = live(QStringLiteral("varnel.editor.split.horizontal.1"));
    ASSERT_NE(split, nullptr);
    QQuickItem* second = live(QStringLiteral("varnel.editor.group.2"));
    ASSERT_NE(second, nullptr);
    // The halves start equal; the 2 pixels allow for rounding.
    EXPECT_NEAR(page->width(), second->width(), 2);

    // Only the active group's strip shows its line.
    const QList<QQuickItem*> lines = allLive(QStringLiteral("varnel.editor.tab_strip_active_line"));
    // Both strips have the line item, so the active one is told by its opacity and not by its
    // presence.
    ASSERT_EQ(lines.size(), 2);
    const EditorLayout& layout = bloc->state().layout();
    int opaque = 0;
    for (QQuickItem* line : lines)
        opaque += line->opacity() == 1 ? 1 : 0;
    EXPECT_EQ(opaque, 1);
    EXPECT_EQ(shownIn(layout.activeGroupId() == 1 ? page.data() : second,
                      QStringLiteral("varnel.editor.tab_strip_active_line"))->opacity(), 1);

    // A drop in the centre moves the tab into group 1. Group 2 is left empty and goes away, and
    // the split goes with it, while the page of group 1 is still the same item.
    dropOnBody("b.txt", 2, 1, EditorDropZone::center);
    ASSERT_EQ(bloc->state().layout().groups().size(), 1);
    EXPECT_EQ(live(QStringLiteral("varnel.editor.group.1")), page.data());
    EXPECT_EQ(live(QStringLiteral("varnel.editor.group.2")), nullptr);
    EXPECT_EQ(live(QStringLiteral("varnel.editor.split.horizontal.1")), nullptr);
}

// The workbench hands over the layout after every session change; one that leaves the splits as
// they were (a document turning dirty, a save) must not move the pages, which took the keyboard from
// the editor the person was typing into.
TEST_F(GroupsViewTest, EditingAndSavingKeepTheKeyboardInThePage)
{
    const std::shared_ptr<editor::EditorDocument> document = openFile(QStringLiteral("a.txt"), "a\n");
    ASSERT_TRUE(show()) << scene->errors();
    QQuickItem* page = live(QStringLiteral("varnel.editor.group.1"));
    ASSERT_NE(page, nullptr);
    page->forceActiveFocus();
    ASSERT_TRUE(page->hasActiveFocus());
    // Connected after show() has set the first layout, so only changes caused by the edit and the
    // save are counted.
    int treeChanges = 0;
    QObject::connect(view.get(), &VarnelEditorGroupsViewController::treeChanged, [&treeChanges] { ++treeChanges; });

    type(*document, QStringLiteral("ab\n"));
    settle();
    ASSERT_TRUE(bloc->state().dirtyPathKeys().contains(QStringLiteral("a.txt")));
    rebuild();
    EXPECT_TRUE(page->hasActiveFocus()) << "after the document turned dirty";
    // Keeping the focus would prove little if the page had simply stopped updating, so the badge
    // must have appeared as well.
    EXPECT_NE(live(QStringLiteral("varnel.editor.tab_dirty_badge.file:a.txt")), nullptr) << "the page still shows the change";
    save(QStringLiteral("a.txt"));
    rebuild();
    EXPECT_TRUE(page->hasActiveFocus()) << "after the save";
    EXPECT_EQ(treeChanges, 0);
}

TEST_F(GroupsViewTest, AMovedDividerIsRememberedAcrossRebuilds)
{
    openFile(QStringLiteral("a.txt"), "a\n");
    openFile(QStringLiteral("b.txt"), "b\n");
    ASSERT_TRUE(show()) << scene->errors();
    dropOnBody("b.txt", 1, 1, EditorDropZone::right);

    // The sizes are in pixels for groups 1 and 2 and are kept as shares of their sum: 630 / 900 =
    // 0.7 and 270 / 900 = 0.3.
    view->record(QStringLiteral("horizontal"), {1, 2}, {630.0, 270.0});
    rebuild();
    // The tolerance of 0.01 is 9 pixels of the 900 wide scene, while the stored shares are
    // compared without any.
    EXPECT_NEAR(live(QStringLiteral("varnel.editor.group.1"))->width() / 900, 0.7, 0.01);
    EXPECT_EQ(view->ratios().of(EditorSplitAxis::horizontal, {1, 2}), (QList<double>{0.7, 0.3}));
}

TEST_F(GroupsViewTest, ASplitLayoutWithADirtyAChangedAndAToolTab)
{
    const auto a = openFile(QStringLiteral("lib/main.dart"), "void main() {}\n");
    const auto b = openFile(QStringLiteral("README.md"), "# Varnel\n");
    openFile(QStringLiteral("pubspec.yaml"), "name: app\n");
    type(*a, QStringLiteral("void main() {\n  print('hi');\n}\n"));
    settle();
    // Marks the document directly; the file on disk is not changed.
    b->markExternalChange(core::DocumentExternalChange::modified);
    bloc->add(OpenToolTabRequested{previewToolTab()});
    ASSERT_TRUE(show({1280, 360})) << scene->errors();
    // The split is made after the tabs got their states, so the badges must show in pages built
    // for the new layout too.
    dropOnBody("README.md", 1, 1, EditorDropZone::right);
    rebuild();
    scene->saveScreenshots(QStringLiteral("editor-app-groups-split"));
    EXPECT_NE(live(QStringLiteral("varnel.editor.tab_dirty_badge.file:lib/main.dart")), nullptr);
    EXPECT_NE(live(QStringLiteral("varnel.editor.tab_external_change_badge.file:README.md")), nullptr);
}

} // namespace
} // namespace varnel::editor_app
