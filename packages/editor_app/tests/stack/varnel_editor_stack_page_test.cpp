// One editor group's page in a scene over a real session, registry and writer: the empty state, the
// strip's size and active line, the banners and their buttons, and the bodies.

#include "editor_app/tests/stack/stack_scene.h"

#include "editor/view/varnel_editor_view.h"
#include "editor/webeditor/varnel_monaco_scheme.h"
#include "editor_app/stack/varnel_editor_monaco_body.h"

#include <QDir>

namespace varnel::editor_app {
namespace {

using core::DocumentExternalChange;
using stack_scene::pageFieldsOf;
using stack_scene::shownIn;

// Hosts one group's editor page in a scene and drives it as its owner would. A test takes a set of
// fields from the session's active group, overrides the parts it cares about and passes them to
// show(), which builds the scene, wraps the fields in a controller and hands that to the Loader
// below. Callbacks in the fields record what the page asks for, so clicks can be checked without
// carrying out the request. To change a page already on screen, a test edits its own copy of the
// fields, calls setFields on the controller and usually grabs the scene again before looking items
// up.
const QString kPageHost = QStringLiteral(R"(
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

// The Loader stays inactive while its controller is null, so the page is first created with its
// complete fields and never sees a half-built state.
class StackPageTest : public EditorSessionTest {
protected:
    // The directory is relative to the working directory. mkpath also succeeds when it already
    // exists, which matters because the external change test runs this once per round.
    void SetUp() override
    {
        EditorSessionTest::SetUp();
        QDir().mkpath(QStringLiteral("screenshots"));
    }

    // `header`: QML of the view shown under the strip.
    bool show(VarnelEditorStackPageFields fields, const QByteArray& header = {}, QSize size = {760, 360})
    {
        // The order is fixed: the header component needs the scene's engine, the fields need the
        // header before they move into the controller, and the page is created once the Loader
        // receives the controller. A scene that fails to load returns false early and is kept, so
        // the caller can still print its errors.
        scene = std::make_unique<vexa_kit::KitScene>(kPageHost, QStringList{QStringLiteral("varnel.editor_app")}, size);
        if (!scene->ok())
            return false;
        // Registered before the Loader gets its controller, so the icons are there when the page
        // is created.
        stack_scene::registerIcons(*scene);
        if (!header.isEmpty()) {
            // The fields carry a bare pointer to this component, so the fixture owns it and keeps
            // it until the controller is gone.
            headerComponent = std::make_unique<QQmlComponent>(&scene->engine());
            headerComponent->setData("import QtQuick\n" + header, QUrl());
            fields.header = headerComponent.get();
        }
        controller = std::make_unique<VarnelEditorStackPageController>(std::move(fields));
        scene->item(QStringLiteral("pageHost"))->setProperty("controller", QVariant::fromValue<QObject*>(controller.get()));
        scene->grab();
        return true;
    }
    // Returns null for a key that isn't shown, and the tests use that as proof of absence. Null
    // doesn't mean destroyed: the web editor body further down is reported as null while hidden
    // and is still the same object afterwards.
    QQuickItem* live(const QString& key) const { return shownIn(scene->item(QStringLiteral("pageHost")), key); }
    VarnelEditorStackPageFields fieldsOfActiveGroup() const
    {
        // The tab data is computed at the time of the call, so open, edit and mark files first and
        // take the fields afterwards.
        return pageFieldsOf(*bloc, registry, bloc->state().layout().activeGroup());
    }

    void TearDown() override
    {
        // There may be no scene, either because the test stopped before show() or because the
        // external change test already tore the last round down by hand. The warnings have to be
        // taken before the scene is destroyed.
        if (scene) {
            EXPECT_EQ(scene->takeWarnings(), QStringList());
        }
        // The scene goes first because its items are bound to the controller. The session goes
        // last because the tab data in the fields points at documents held by the registry.
        scene.reset();
        controller.reset();
        headerComponent.reset();
        EditorSessionTest::TearDown();
    }

    // Declared before the scene because C++ destroys members in reverse order, so the controller
    // outlives the items bound to it even without the explicit resets.
    std::unique_ptr<VarnelEditorStackPageController> controller;
    std::unique_ptr<vexa_kit::KitScene> scene;
    std::unique_ptr<QQmlComponent> headerComponent;
};

// No file is opened, so the active group has no tabs. Strip, header and empty state are expected
// together, while both banners need an active tab and must be missing.
TEST_F(StackPageTest, AGroupWithoutTabsShowsTheStripTheHeaderAndTheEmptyState)
{
    VarnelEditorStackPageFields fields = fieldsOfActiveGroup();
    int opened = 0;
    fields.onOpenFile = [&] { ++opened; };
    ASSERT_TRUE(show(std::move(fields), "Rectangle { objectName: \"agents\"; implicitHeight: 24 }")) << scene->errors();

    QQuickItem* strip = live(QStringLiteral("varnel.editor.tab_strip"));
    ASSERT_NE(strip, nullptr);
    EXPECT_NE(live(QStringLiteral("agents")), nullptr);
    EXPECT_NE(live(QStringLiteral("varnel.editor.empty_state")), nullptr);
    EXPECT_EQ(live(QStringLiteral("varnel.editor.external_change_banner")), nullptr);
    EXPECT_EQ(live(QStringLiteral("varnel.editor.save_failure_banner")), nullptr);
    QQuickItem* open = live(QStringLiteral("varnel.editor.empty_state_open_file_button"));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->height(), 32);
    stack_scene::click(scene->window(), stack_scene::centreOf(open));
    EXPECT_EQ(opened, 1);
    scene->saveScreenshots(QStringLiteral("editor-app-stack-page-empty"));
}

// A modified file can be read again, so both buttons are offered. After a deletion or a rename
// there is nothing at the old path to reload, and keeping the edits is the one choice left.
TEST_F(StackPageTest, TheExternalChangeBannerOffersReloadingOnlyWhileTheFileIsThere)
{
    struct Case {
        DocumentExternalChange change;
        bool reload;
    };
    for (const Case& testCase : {Case{DocumentExternalChange::modified, true}, Case{DocumentExternalChange::deleted, false},
                                 Case{DocumentExternalChange::renamed, false}}) {
        SCOPED_TRACE(toString(testCase.change).toStdString());
        // Each round opens the same path, so documents and session are replaced first and no edit
        // or mark from an earlier round carries over.
        registry.releaseAll();
        bloc = std::make_unique<EditorSessionBloc>(&registry, port);
        const auto document = openFile(QStringLiteral("lib/main.dart"), "void main() {}\n");
        // The edit makes the document dirty, which the dirty badge expected below depends on. Both
        // the edit and the mark must precede fieldsOfActiveGroup(), which reads them into the tab
        // data.
        type(*document, QStringLiteral("void main() { print(1); }\n"));
        settle();
        document->markExternalChange(testCase.change);
        VarnelEditorStackPageFields fields = fieldsOfActiveGroup();
        QStringList calls;
        fields.onReloadFromDisk = [&](const QString& key) { calls << QStringLiteral("reload ") + key; };
        fields.onKeepMyEdits = [&](const QString& key) { calls << QStringLiteral("keep ") + key; };
        ASSERT_TRUE(show(std::move(fields))) << scene->errors();

        ASSERT_NE(live(QStringLiteral("varnel.editor.external_change_banner")), nullptr);
        QQuickItem* reload = live(QStringLiteral("varnel.editor.reload_from_disk_button"));
        QQuickItem* keep = live(QStringLiteral("varnel.editor.keep_my_edits_button"));
        EXPECT_EQ(reload != nullptr, testCase.reload);
        ASSERT_NE(keep, nullptr);
        EXPECT_EQ(keep->height(), 32);
        EXPECT_NE(live(QStringLiteral("varnel.editor.tab_dirty_badge.file:lib/main.dart")), nullptr);
        QQuickItem* badge = live(QStringLiteral("varnel.editor.tab_external_change_badge.file:lib/main.dart"));
        ASSERT_NE(badge, nullptr);
        // Reload is clicked before keep, so the last call is the keep one in every case. A
        // modified file records "reload lib/main.dart" and then "keep lib/main.dart", two calls;
        // the other cases record one. The reload callback just records, so the banner stays up for
        // the second click.
        if (reload)
            stack_scene::click(scene->window(), stack_scene::centreOf(reload));
        stack_scene::click(scene->window(), stack_scene::centreOf(keep));
        EXPECT_EQ(calls.last(), QStringLiteral("keep lib/main.dart"));
        EXPECT_EQ(calls.size(), testCase.reload ? 2 : 1);
        if (testCase.change == DocumentExternalChange::modified) {
            EXPECT_NE(live(QStringLiteral("varnel.editor.body")), nullptr);
            scene->saveScreenshots(QStringLiteral("editor-app-stack-page-external-change"));
        }
        // Tearing down by hand checks this round's warnings and destroys the controller while the
        // locals its callbacks refer to are still alive. SetUp then prepares the next round, and
        // after the last one leaves a valid fixture for the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(StackPageTest, TheTaskFileBannerShowsTheActiveFilesMarks)
{
    openFile(QStringLiteral("lib/a.dart"), "a\n");
    VarnelEditorStackPageFields fields = fieldsOfActiveGroup();
    QStringList asked;
    // The callback receives the path key "lib/a.dart", not the tab key "file:lib/a.dart". How
    // often the page asks is left open, so the test checks that the key is contained rather than
    // comparing the whole list.
    fields.taskMarks = [&](const QString& key) {
        asked << key;
        return QList<ui::VarnelTaskFileMark>{{QStringLiteral("task-7")}};
    };
    QStringList shown;
    QStringList dismissed;
    fields.onShowTask = [&](const ui::VarnelTaskFileMark& mark) { shown << mark.id; };
    fields.onDismissTaskMarks = [&](const QString& key) { dismissed << key; };
    // Passes a copy, so the same fields can be changed and set again below.
    ASSERT_TRUE(show(fields)) << scene->errors();

    ASSERT_NE(live(QStringLiteral("varnel.editor.task_file_banner")), nullptr);
    EXPECT_TRUE(asked.contains(QStringLiteral("lib/a.dart")));
    QQuickItem* showButton = live(QStringLiteral("varnel.editor.task_file_banner_show_task_button.task-7"));
    ASSERT_NE(showButton, nullptr);
    stack_scene::click(scene->window(), stack_scene::centreOf(showButton));
    EXPECT_EQ(shown, QStringList{QStringLiteral("task-7")});
    // The close button just reports the file's key. The marks come from taskMarks, so the banner
    // goes once that callback returns an empty list, as the next step arranges.
    stack_scene::click(scene->window(),
                       stack_scene::centreOf(live(QStringLiteral("varnel.editor.task_file_banner_close_button"))));
    EXPECT_EQ(dismissed, QStringList{QStringLiteral("lib/a.dart")});

    fields.taskMarks = [](const QString&) { return QList<ui::VarnelTaskFileMark>{}; };
    controller->setFields(fields);
    scene->grab();
    EXPECT_EQ(live(QStringLiteral("varnel.editor.task_file_banner")), nullptr);
}

TEST_F(StackPageTest, TheSaveFailureBannerRetriesOnlyWithACallback)
{
    const auto document = openFile(QStringLiteral("notes.txt"), "a\n");
    VarnelEditorStackPageFields fields = fieldsOfActiveGroup();
    // The failure is written straight into the copied tab data, so no write has to fail for real.
    fields.tabs[0].saveFailure = QStringLiteral(" Permission denied ");
    ASSERT_TRUE(show(fields)) << scene->errors();
    ASSERT_NE(live(QStringLiteral("varnel.editor.save_failure_banner")), nullptr);
    // The failure text is trimmed and compared without regard to case, so " Permission denied "
    // gets the fixed permission title. The tooltip keeps the original text, spaces included.
    EXPECT_EQ(live(QStringLiteral("varnel.editor.save_failure_banner"))->property("title").toString(),
              QStringLiteral("저장 실패: 쓰기 권한이 없어요"));
    EXPECT_EQ(live(QStringLiteral("varnel.editor.save_failure_tooltip"))->property("message").toString(),
              QStringLiteral(" Permission denied "));
    QQuickItem* retry = live(QStringLiteral("varnel.editor.save_retry_button"));
    ASSERT_NE(retry, nullptr);
    // Without onRetrySave the button is still shown but can't be pressed. Setting the callback
    // later is enough to enable it.
    EXPECT_FALSE(retry->property("pressable").toBool());

    QStringList retried;
    fields.onRetrySave = [&](const QString& key) { retried << key; };
    controller->setFields(fields);
    scene->grab();
    // Looked up again so that the test doesn't rely on the banner keeping its items across
    // setFields.
    retry = live(QStringLiteral("varnel.editor.save_retry_button"));
    ASSERT_NE(retry, nullptr);
    EXPECT_TRUE(retry->property("pressable").toBool());
    stack_scene::click(scene->window(), stack_scene::centreOf(retry));
    EXPECT_EQ(retried, QStringList{QStringLiteral("notes.txt")});
    scene->saveScreenshots(QStringLiteral("editor-app-stack-page-save-failure"));
}

TEST_F(StackPageTest, TheStripIsFortyHighWithChipsOf220AndTheActiveLineOnlyInASplit)
{
    openFile(QStringLiteral("a.txt"), "a\n");
    openFile(QStringLiteral("b.txt"), "b\n");
    VarnelEditorStackPageFields fields = fieldsOfActiveGroup();
    // Out of range for two tabs, so the page falls back to index 0 and a.txt must be the active
    // chip, although b.txt was opened last.
    fields.activeIndex = 7;
    ASSERT_TRUE(show(fields)) << scene->errors();

    QQuickItem* chipA = live(QStringLiteral("varnel.editor.tab.file:a.txt"));
    ASSERT_NE(chipA, nullptr);
    EXPECT_EQ(chipA->width(), 220);
    EXPECT_TRUE(chipA->property("active").toBool());
    // The forty high bar is two parents above the strip item, so a change to the nesting in the
    // page breaks this lookup.
    EXPECT_EQ(live(QStringLiteral("varnel.editor.tab_strip"))->parentItem()->parentItem()->height(), 40);
    EXPECT_EQ(live(QStringLiteral("varnel.editor.tab_strip_active_line")), nullptr);
    // Without a close callback the chips have no close button.
    EXPECT_EQ(live(QStringLiteral("varnel.editor.tab_close_button.file:a.txt")), nullptr);

    // Two groups: the line on both strips, opaque only on the active group's.
    fields.dnd->isSplit = true;
    fields.dnd->isActiveGroup = false;
    controller->setFields(fields);
    scene->grab();
    QQuickItem* line = live(QStringLiteral("varnel.editor.tab_strip_active_line"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->height(), 2);
    // In the inactive group the line exists but is transparent. Moving between groups therefore
    // changes its opacity alone, and the bar stays 40 high, as the last check confirms.
    EXPECT_EQ(line->opacity(), 0);
    fields.dnd->isActiveGroup = true;
    controller->setFields(fields);
    // Read without a grab in between, so the opacity has to follow setFields at once; an animated
    // change would fail here.
    EXPECT_EQ(line->opacity(), 1);
    EXPECT_EQ(live(QStringLiteral("varnel.editor.tab_strip"))->parentItem()->parentItem()->height(), 40);
}

TEST_F(StackPageTest, BodiesFollowTheActiveTab)
{
    openFile(QStringLiteral("a.dart"), "void main() {}\n");
    VarnelEditorStackPageFields fields = fieldsOfActiveGroup();
    // The added tabs exist in the fields alone. The session knows nothing of them, so unreadable,
    // loading and tool tabs need no matching files.
    fields.tabs.append(EditorTabData{.tabId = EditorFileTabId{QStringLiteral("bad.bin")}, .label = QStringLiteral("bad.bin"),
                                     .body = EditorTabUnreadable{QStringLiteral("<b>not text</b>")}});
    fields.tabs.append(EditorTabData{.tabId = EditorFileTabId{QStringLiteral("later.txt")}, .label = QStringLiteral("later.txt"),
                                     .body = EditorTabLoading{}});
    fields.tabs.append(EditorTabData{.tabId = previewToolTab(), .label = QStringLiteral("미리보기"), .body = EditorTabWidget{}});
    // Starts at -1, which is no valid index, so a click that never arrives can't pass for a
    // selection.
    int selected = -1;
    fields.onSelectTab = [&](qsizetype index) { selected = int(index); };
    QList<EditorTabId> closed;
    fields.onCloseTab = [&](const EditorTabId& tab) { closed << tab; };
    ASSERT_TRUE(show(fields)) << scene->errors();

    // Without absolutePathOf in the fields, a ready file is shown in the native view rather than
    // the web editor.
    auto* view = qobject_cast<editor::VarnelEditorView*>(live(QStringLiteral("varnel.editor.body")));
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->surface(), nullptr);
    // A rebuild of the same tab keeps its view and surface.
    auto* surface = view->surface();
    controller->setFields(fields);
    scene->grab();
    EXPECT_EQ(live(QStringLiteral("varnel.editor.body")), view);
    EXPECT_EQ(view->surface(), surface);

    fields.activeIndex = 1;
    controller->setFields(fields);
    scene->grab();
    QQuickItem* alert = live(QStringLiteral("varnel.editor.read_failure_alert"));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->property("title").toString(), QStringLiteral("파일을 읽을 수 없습니다"));

    fields.activeIndex = 2;
    controller->setFields(fields);
    scene->grab();
    // The loading body belongs to the active tab at index 2, while the tool icon belongs to the
    // chip of the last tab, which the strip shows although it isn't active.
    EXPECT_NE(live(QStringLiteral("varnel.editor.loading")), nullptr);
    EXPECT_NE(live(QStringLiteral("varnel.editor.tab_tool_icon")), nullptr);
    EXPECT_EQ(live(QStringLiteral("varnel.editor.tab_dirty_badge.tool:preview")), nullptr);

    QQuickItem* chipBad = live(QStringLiteral("varnel.editor.tab.file:bad.bin"));
    // Selection is reported by position, here 1 for bad.bin, whereas closing is reported by tab
    // id.
    stack_scene::click(scene->window(), stack_scene::centreOf(chipBad));
    EXPECT_EQ(selected, 1);
    QQuickItem* close = live(QStringLiteral("varnel.editor.tab_close_button.file:later.txt"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->property("label").toString(), QStringLiteral("탭 닫기"));
    stack_scene::click(scene->window(), stack_scene::centreOf(close));
    EXPECT_EQ(closed, QList<EditorTabId>{EditorFileTabId{QStringLiteral("later.txt")}});
}

TEST_F(StackPageTest, WithAResolverOneWebEditorBodyStaysMountedUnderTheOtherBodies)
{
    openFile(QStringLiteral("a.dart"), "void main() {}\n");
    VarnelEditorStackPageFields fields = fieldsOfActiveGroup();
    fields.tabs.append(EditorTabData{.tabId = EditorFileTabId{QStringLiteral("bad.bin")}, .label = QStringLiteral("bad.bin"),
                                     .body = EditorTabUnreadable{QStringLiteral("not text")}});
    // Giving the page a resolver for absolute paths is what switches it to the web editor body;
    // the native body must then be missing.
    fields.absolutePathOf = [](const QString& path) { return QStringLiteral("/w/") + path; };
    ASSERT_TRUE(show(fields)) << scene->errors();

    // The key names a holder whose "item" property is the actual body, so the cast is made on that
    // item.
    auto* monaco = qobject_cast<VarnelEditorMonacoBody*>(live(QStringLiteral("varnel.editor.monaco_body"))->property("item").value<QObject*>());
    ASSERT_NE(monaco, nullptr);
    ASSERT_NE(monaco->surface(), nullptr);
    EXPECT_EQ(live(QStringLiteral("varnel.editor.body")), nullptr);
    // Where the editor's page code was fetched, the page boots and shows the active file.
    if (editor::varnelMonacoAssetsPresent())
        EXPECT_TRUE(varnel::testing::pumpUntil([&] { return monaco->surface()->shownPath() == QStringLiteral("a.dart"); }));

    fields.activeIndex = 1;
    controller->setFields(fields);
    scene->grab();
    EXPECT_EQ(live(QStringLiteral("varnel.editor.monaco_body")), nullptr);
    EXPECT_NE(live(QStringLiteral("varnel.editor.read_failure_alert")), nullptr);

    // This pointer is used after another body took over, which is valid just because the web
    // editor is hidden rather than destroyed.
    const editor::VarnelMonacoSurface* surface = monaco->surface();
    fields.activeIndex = 0;
    controller->setFields(fields);
    scene->grab();
    QQuickItem* holder = live(QStringLiteral("varnel.editor.monaco_body"));
    ASSERT_NE(holder, nullptr);
    // Returning to the file must bring back the same body and surface. A new one would have to
    // boot its page again.
    EXPECT_EQ(holder->property("item").value<QObject*>(), monaco);
    EXPECT_EQ(monaco->surface(), surface);
}

} // namespace
} // namespace varnel::editor_app
