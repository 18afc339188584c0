// The six editor components in scenes, found by their keys: the body's places by width, the
// composer's buttons, the history's empty state, a saved request's card, the toolbar's folded form,
// and the gallery of them together.

#include "customer_app/editor/customer_editor_history_model.h"
#include "customer_app/editor/customer_saved_request_model.h"
#include "customer_app/tests/base_preview/base_preview_scene.h"

#include <QDateTime>

namespace varnel::customer_app::testing {
namespace {

using namespace std::chrono_literals;
using vexa_kit::KitScene;
using vexa_kit::ManualAnimationDriver;

// The scenes below import these two modules, except the composer's, which gives its own list
// because its QML also needs the Kit alias.
const QStringList kEditorImports{QStringLiteral("varnel.ui"), QStringLiteral("varnel.customer_app")};

// Wraps QML in an Item of a fixed size, so that "anchors.fill: parent" and "parent.width" inside
// the body have something definite to resolve against. The body is filled in last, after both
// numbers, so a percent sign in it is not taken for a place marker by a later arg().
QString sized(const QString& body, QSize size)
{
    return QStringLiteral("Item { width: %1; height: %2\n%3\n}").arg(size.width()).arg(size.height()).arg(body);
}

// Reads the "model" property of the item found by its key as a T. The result is null when no item
// has the key or when the property does not hold a T, so a caller that dereferences it relies on
// the key being right.
template <class T>
T* modelOf(const KitScene& scene, const QString& key)
{
    QQuickItem* item = scene.item(key);
    return item ? item->property("model").value<T*>() : nullptr;
}

// A missing item reads as inactive, so a false result alone does not show that the button exists.
// The tests that expect false therefore also check that the same button is shown, or see it turn
// active in another case.
bool activeKey(const KitScene& scene, const QString& key)
{
    QQuickItem* item = scene.item(key);
    return item && item->property("active").toBool();
}

// Each slot gets a bare Item with a name of its own, so that a test can ask where the body put it.
// The history is open from the start because its width and position are measured, and its Item
// states an implicit height since a bare Item has none.
const QString kBody = QStringLiteral(R"(
    CustomerEditorBody {
        objectName: "body"
        anchors.fill: parent
        sidebarCollapsed: false
        historyOpen: true
        sidebar: Item { objectName: "test.sidebar" }
        conversation: Item { objectName: "test.conversation" }
        preview: Item { objectName: "test.preview" }
        history: Item { objectName: "test.history"; implicitHeight: 200 }
    })");

// Builds a new scene for each width and reads the resulting geometry, which ties the QML to the
// width rules that are tested as plain functions in the rules test.
TEST(CustomerEditorBodyView, PlacesTheSidebarTheConversationAndTheHistoryByTheWidth)
{
    struct Case {
        int width;
        bool sidebar;
        bool row;
        double history;
    };
    // At 1100 the sidebar takes 260 and leaves 840, too narrow for the row; at 1110 it leaves 850,
    // which is enough. At 900 the sidebar is gone, so the whole 900 goes to the row. The history
    // is 320 wide until the window itself is narrower, as at 280.
    const Case cases[] = {{1100, true, false, 320}, {1110, true, true, 320}, {900, false, true, 320}, {320, false, false, 320}, {280, false, false, 280}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        KitScene scene(sized(kBody, {c.width, 700}), kEditorImports, QSize(c.width, 700));
        ASSERT_TRUE(scene.ok()) << scene.errors();
        // The frame is grabbed before any geometry is read, because Qt Quick finishes pending
        // layout work when it prepares a frame.
        scene.grab();
        EXPECT_EQ(shownKey(scene, QStringLiteral("editor.body.sidebar")), c.sidebar);
        // The row and the column are alternatives: the two expectations together demand that
        // exactly one of them is shown at each width.
        EXPECT_EQ(shownKey(scene, QStringLiteral("editor.body.row")), c.row);
        EXPECT_EQ(shownKey(scene, QStringLiteral("editor.body.column")), !c.row);
        QQuickItem* conversation = scene.item(QStringLiteral("test.conversation"));
        QQuickItem* preview = scene.item(QStringLiteral("test.preview"));
        ASSERT_TRUE(conversation && preview);
        if (c.row) {
            EXPECT_EQ(conversation->width(), 400);
            // Positions are compared in scene coordinates because an item's own y is relative to
            // its parent, and the two slots need not share one.
            EXPECT_EQ(preview->mapToScene({0, 0}).y(), conversation->mapToScene({0, 0}).y()) << "side by side";
        } else {
            // Stacked, the two heights are fixed rather than shares of the window: 460 and 680
            // make 1140, more than the 700 of the scene. The preview therefore starts exactly 460
            // below the conversation.
            EXPECT_EQ(conversation->height(), 460);
            EXPECT_EQ(preview->height(), 680);
            EXPECT_EQ(preview->mapToScene({0, 0}).y(), conversation->mapToScene({0, 0}).y() + 460) << "stacked";
        }
        EXPECT_EQ(scene.item(QStringLiteral("editor.body.history"))->width(), c.history);
        // The history sits against the right edge: at 1100 it starts at 1100 - 320 = 780, and at
        // 280 it starts at 0 and covers the full width.
        EXPECT_EQ(scene.item(QStringLiteral("editor.body.history"))->x(), c.width - c.history);
    }
}

// Opens and closes the code view on one live body. Hiding the main area must not destroy it, since
// the preview has to be there again when the code is closed.
TEST(CustomerEditorBodyView, TheSourceViewReplacesTheMainAreaWhichIsKept)
{
    // The source item is appended as a sibling after the body, inside the same sized Item, so it
    // exists before the body is told about it.
    KitScene scene(sized(kBody + QStringLiteral("\nItem { id: source; objectName: \"test.source\" }"), {1280, 700}), kEditorImports, QSize(1280, 700));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    QQuickItem* body = scene.item(QStringLiteral("body"));
    // The property takes the item itself, so the variant carries the pointer. Setting the view and
    // opening it are separate steps: codeOpen alone decides below which of the two areas is shown.
    body->setProperty("sourceView", QVariant::fromValue(scene.item(QStringLiteral("test.source"))));
    body->setProperty("codeOpen", true);
    scene.grab();
    EXPECT_TRUE(shownKey(scene, QStringLiteral("test.source")));
    EXPECT_FALSE(shownKey(scene, QStringLiteral("editor.body.main")));
    // Looks for existence, not visibility: the main area is hidden at this point, and a body that
    // unloaded it would give null here.
    EXPECT_NE(scene.item(QStringLiteral("test.preview")), nullptr) << "the hidden preview is kept";
    body->setProperty("codeOpen", false);
    scene.grab();
    EXPECT_FALSE(shownKey(scene, QStringLiteral("test.source")));
    EXPECT_TRUE(shownKey(scene, QStringLiteral("test.preview")));
}

// Two composers share the scene: the first has a text controller and an extra run action, the
// second has neither. The first is driven through text and enabled states, the second shows what
// is left out without the action.
TEST(CustomerEditorComposerView, SendsOnlyATextThatIsNotBlankAndOffersTheExtraRunWhenGiven)
{
    KitScene scene(sized(QStringLiteral(R"(
        Column {
            CustomerEditorComposer {
                id: withExtra
                width: 400
                controller: Kit.TextEditingController {}
                hint: "무엇을 바꿀까요?"
                sendAction: function() {}
                extraRunAction: function() {}
            }
            CustomerEditorComposer {
                objectName: "plain"
                width: 400
                hint: "무엇을 바꿀까요?"
                sendAction: function() {}
            }
        })"), {400, 400}), QStringList{QStringLiteral("varnel.vexa_kit as Kit"), QStringLiteral("varnel.ui"), QStringLiteral("varnel.customer_app")},
                   QSize(400, 400));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    // The first composer sets an id but no objectName, so it is found under the key it gives
    // itself. The second is named "plain", which keeps this lookup unambiguous.
    QQuickItem* composer = scene.item(QStringLiteral("editor.composer"));
    ASSERT_NE(composer, nullptr);
    // The text controller is reached as a plain QObject, so the test can set its text by property
    // name without knowing the C++ type.
    QObject* words = composer->property("controller").value<QObject*>();
    ASSERT_NE(words, nullptr);
    struct Case {
        const char* text;
        bool enabled;
        bool active;
    };
    // Blank texts block the buttons while the composer stays enabled, and the last row repeats a
    // good text with the composer disabled. Both conditions are thus needed, and neither one can
    // stand in for the other.
    const Case cases[] = {{"   ", true, false}, {"", true, false}, {"버튼을 키워 주세요", true, true}, {"버튼을 키워 주세요", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        words->setProperty("text", QString::fromUtf8(c.text));
        composer->setProperty("composerEnabled", c.enabled);
        scene.grab();
        EXPECT_EQ(activeKey(scene, QStringLiteral("editor.composer.send")), c.active);
        EXPECT_EQ(activeKey(scene, QStringLiteral("editor.composer.extra")), c.active);
        // The opacity follows the enabled state and not the text: an enabled composer with only
        // spaces stays at 1, although its buttons are inactive.
        EXPECT_DOUBLE_EQ(composer->opacity(), c.enabled ? 1 : 0.45);
    }

    QQuickItem* plain = scene.item(QStringLiteral("plain"));
    // The search starts from the second composer because both contain buttons with the same keys,
    // and a lookup over the whole scene could return the first one's.
    auto* extra = plain->findChild<QQuickItem*>(QStringLiteral("editor.composer.extra"));
    ASSERT_NE(extra, nullptr);
    // The extra button is still created when there is no action for it, and is merely invisible,
    // which is why its pointer is required to be non-null first.
    EXPECT_FALSE(extra->isVisible()) << "no extra run without its action";
    EXPECT_TRUE(plain->findChild<QQuickItem*>(QStringLiteral("editor.composer.send"))->isVisible());
}

// Starts from a model without a project and then fills the same model, so it also checks that the
// view follows the model's changes without being rebuilt.
TEST(CustomerEditorHistoryView, AnAppWithoutVersionsShowsTheHeadingAndTheEmptyLine)
{
    KitScene scene(sized(QStringLiteral("CustomerEditorHistory { width: 320; model: CustomerEditorHistoryModel {} }"), {320, 400}),
                   kEditorImports, QSize(320, 400));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    EXPECT_EQ(scene.item(QStringLiteral("editor.history.heading"))->property("text").toString(), u"변경 기록");
    EXPECT_TRUE(shownKey(scene, QStringLiteral("editor.history.empty")));
    EXPECT_EQ(scene.item(QStringLiteral("editor.history.empty"))->property("text").toString(), u"수정한 내용이 여기에 쌓여요.");

    CustomerProject project;
    // r2 is 30 seconds old and so reads as just now. r1 is an hour old, but as the base app's
    // first version, with another one current, it reads as the first instead of as a date.
    project.revisions = {{QStringLiteral("r1"), CustomerProject::baseLabel, nowTimestamp() - 1h},
                         {QStringLiteral("r2"), QStringLiteral("색을 바꿨어요"), nowTimestamp() - 30s}};
    project.currentRevisionId = QStringLiteral("r2");
    auto* model = modelOf<CustomerEditorHistoryModel>(scene, QStringLiteral("editor.history"));
    model->setProject(project);
    // This clock reading is slightly later than the one r2 was made from, so r2 is a little over
    // 30 seconds old, still well inside the minute that counts as just now.
    model->setNow(nowTimestamp());
    model->setShowRestore(true);
    scene.grab();
    EXPECT_FALSE(shownKey(scene, QStringLiteral("editor.history.empty")));
    EXPECT_EQ(scene.item(QStringLiteral("editor.revision.r2.age"))->property("text").toString(), u"방금");
    EXPECT_EQ(scene.item(QStringLiteral("editor.revision.r1.age"))->property("text").toString(), u"처음");
    // The current version offers no restore at all, while the earlier one shows its button. The
    // view was given no restoreAction, so that button is visible but inactive.
    EXPECT_FALSE(shownKey(scene, QStringLiteral("editor.revision.r2.restore")));
    EXPECT_TRUE(shownKey(scene, QStringLiteral("editor.revision.r1.restore")));
    EXPECT_FALSE(activeKey(scene, QStringLiteral("editor.revision.r1.restore"))) << "no restore action: disabled";
    // The project lists its revisions oldest first and the view shows them the other way round, so
    // r2 has the smaller y.
    EXPECT_LT(scene.item(QStringLiteral("editor.revision.r2"))->y(), scene.item(QStringLiteral("editor.revision.r1"))->y());
}

TEST(CustomerSavedRequestView, AFailedRequestWithoutRewriteShowsItDisabledAndAnUnknownVersionByName)
{
    // Unnamed, so that the request keys itself.
    KitScene scene(sized(QStringLiteral("Item { objectName: \"holder\"; width: 400; height: 400\n"
                                        "CustomerSavedRequest { width: 400; model: CustomerSavedRequestModel {} } }"), {400, 400}),
                   kEditorImports, QSize(400, 400));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // The request's key contains the message id, which is not set yet, so the card is reached as
    // the first child of the named holder instead.
    auto* model = scene.item(QStringLiteral("holder"))->childItems().value(0)->property("model").value<CustomerSavedRequestModel*>();
    ASSERT_NE(model, nullptr);
    // The model was given no project, so "gone" matches no revision label and the card falls back
    // to its general name for a saved version. There is no rewriteAction either, which leaves the
    // rewrite button shown but inactive.
    model->setMessage({.id = QStringLiteral("m7"), .instruction = QStringLiteral("버튼을 키워 주세요"), .kind = QStringLiteral("edit"),
                       .state = QStringLiteral("failed"), .revisionId = QStringLiteral("gone")});
    scene.grab();
    EXPECT_NE(scene.item(QStringLiteral("editor.message.m7")), nullptr);
    EXPECT_TRUE(shownKey(scene, QStringLiteral("editor.message.rewrite")));
    EXPECT_FALSE(activeKey(scene, QStringLiteral("editor.message.rewrite")));
    EXPECT_EQ(scene.item(QStringLiteral("editor.message.revision"))->property("text").toString(), u"저장된 버전");
    EXPECT_EQ(scene.item(QStringLiteral("editor.message.badge"))->property("label").toString(), u"수정 실패");
}

// Compares the folded bar at 499 with the full one at 900. What must survive folding is checked in
// both forms, and what changes is checked against the same compact flag.
TEST(CustomerEditorToolbarView, At499TheBarFoldsAndKeepsShare)
{
    const QString bar = QStringLiteral(R"(
        CustomerEditorToolbar {
            anchors.fill: parent
            status: "수정 가능"
            canEdit: true
            revisionCount: 3
            toggleHistoryAction: function() {}
            shareAction: function() {}
            previewOnlyAction: function(preview) {}
        })");
    for (const int width : {499, 900}) {
        SCOPED_TRACE(width);
        KitScene scene(sized(bar, {width, 48}), kEditorImports, QSize(width, 48));
        ASSERT_TRUE(scene.ok()) << scene.errors();
        scene.grab();
        const bool compact = width < 500;
        // The warnings are streamed into the failure text, which gtest evaluates when the
        // expectation fails, so a passing run does not take them from the scene.
        EXPECT_EQ(scene.item(QStringLiteral("editor.appbar"))->property("compact").toBool(), compact) << scene.takeWarnings().join(u'\n').toStdString();
        EXPECT_TRUE(shownKey(scene, QStringLiteral("editor.appbar.plain")));
        EXPECT_EQ(shownKey(scene, QStringLiteral("editor.status")), !compact);
        // Folded, the toggle has an empty label and must still have a width, as its icon is all
        // that is left to press. In the full form the label carries the number of versions.
        EXPECT_EQ(scene.item(QStringLiteral("editor.history.toggle"))->property("label").toString(),
                  compact ? QString() : QStringLiteral("변경 기록 3"));
        EXPECT_TRUE(shownKey(scene, QStringLiteral("editor.export")));
        EXPECT_TRUE(shownKey(scene, QStringLiteral("editor.history.toggle")));
        EXPECT_GT(scene.item(QStringLiteral("editor.history.toggle"))->width(), 0);
        // The leading icon may be missing altogether or present but inactive in the full form.
        // Testing the pointer first lets both count as "no icon" without dereferencing null.
        EXPECT_EQ(scene.item(QStringLiteral("editor.history.toggle"))->findChild<QQuickItem*>(QStringLiteral("varnel.ui.button.leading")) != nullptr
                      && scene.item(QStringLiteral("editor.history.toggle"))->findChild<QQuickItem*>(QStringLiteral("varnel.ui.button.leading"))->property("active").toBool(),
                  compact) << "the folded toggle is its icon";
        EXPECT_EQ(scene.item(QStringLiteral("editor.appbar.filter"))->property("clip").toBool(), compact) << "the filter scrolls";
    }
}

// Giving the toolbar an appName switches it from the plain bar to another one. The outer key and
// the history toggle's key stay the same, so code that looks them up need not know which bar is in
// use.
TEST(CustomerEditorToolbarView, ANamedAppGetsTheApplicationsEditorBarUnderTheSameKey)
{
    KitScene scene(sized(QStringLiteral(R"(
        CustomerEditorToolbar {
            anchors.fill: parent
            appName: "단골 예약"
            projectId: "app-1"
            projects: [{ id: "app-1", name: "단골 예약" }]
            status: "수정 가능"
            revisionCount: 2
            toggleHistoryAction: function() {}
            shareAction: function() {}
        })"), {1280, 48}), kEditorImports, QSize(1280, 48));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    EXPECT_NE(scene.item(QStringLiteral("editor.appbar")), nullptr);
    EXPECT_TRUE(shownKey(scene, QStringLiteral("editor.appbar.bar")));
    EXPECT_FALSE(shownKey(scene, QStringLiteral("editor.appbar.plain")));
    EXPECT_TRUE(shownKey(scene, QStringLiteral("editor.history.toggle")));
    // Expects null rather than a hidden item: with the other bar in place the plain bar's badge is
    // not created at all.
    EXPECT_EQ(scene.item(QStringLiteral("editor.status")), nullptr) << "the plain bar's badge is not there";
}

// Puts the components together with filled models, checks that they load without warnings of their
// own and saves the picture.
TEST(CustomerEditorComponentsView, Gallery)
{
    // Declared before the scene, so it is destroyed after it. The screenshots at the end take it
    // as an argument.
    ManualAnimationDriver animations;
    // The body is 1000 high, which leaves 96 of the 1096 for the two toolbars, 48 each, the height
    // the toolbar tests use.
    KitScene scene(sized(QStringLiteral(R"(
        Rectangle {
            anchors.fill: parent
            color: CustomerPalette.windowBackground
            Column {
                width: parent.width
                CustomerEditorToolbar {
                    width: parent.width
                    status: "수정 가능"
                    canEdit: true
                    revisionCount: 2
                    toggleHistoryAction: function() {}
                    shareAction: function() {}
                    openCodeAction: function() {}
                    previewOnlyAction: function(preview) {}
                }
                CustomerEditorToolbar {
                    width: 499
                    status: "읽기 전용"
                    revisionCount: 2
                    toggleHistoryAction: function() {}
                    shareAction: function() {}
                    previewOnlyAction: function(preview) {}
                }
                CustomerEditorBody {
                    width: parent.width
                    height: 1000
                    historyOpen: true
                    closeHistoryAction: function() {}
                    sidebar: Rectangle { color: CustomerPalette.well }
                    preview: Rectangle { color: CustomerPalette.well }
                    history: CustomerEditorHistory {
                        objectName: "gallery.history"
                        restoreAction: function(id) {}
                        model: CustomerEditorHistoryModel {}
                    }
                    conversation: Column {
                        padding: 16
                        spacing: 16
                        CustomerSavedRequest { objectName: "gallery.applied"; width: 368; model: CustomerSavedRequestModel {} }
                        CustomerSavedRequest { objectName: "gallery.steps"; width: 368; model: CustomerSavedRequestModel {} }
                        CustomerSavedRequest {
                            objectName: "gallery.failed"
                            width: 368
                            rewriteAction: function(text) {}
                            model: CustomerSavedRequestModel {}
                        }
                        CustomerEditorNotice { width: 368; title: "크레딧이 부족해요"; message: "추가 크레딧으로 이어서 고칠 수 있어요." }
                        CustomerEditorComposer { width: 368; hint: "무엇을 바꿀까요?"; sendAction: function() {}; extraRunAction: function() {} }
                    }
                }
            }
        })"), {1400, 1096}), kEditorImports, QSize(1400, 1096));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // One reading of the clock serves for the revisions and for the model, so the ages are exactly
    // the offsets written below.
    const Timestamp now = nowTimestamp();
    CustomerProject project;
    // The three rows show the three kinds of age: r1 reads as the first, r2, 30 hours old, as its
    // local date, and r3, 20 seconds old, as just now.
    project.revisions = {{QStringLiteral("r1"), CustomerProject::baseLabel, now - 72h},
                         {QStringLiteral("r2"), QStringLiteral("버튼을 키웠어요"), now - 30h},
                         {QStringLiteral("r3"), QStringLiteral("색을 바꿨어요"), now - 20s}};
    project.currentRevisionId = QStringLiteral("r3");
    project.name = QStringLiteral("단골 예약");
    auto* history = modelOf<CustomerEditorHistoryModel>(scene, QStringLiteral("gallery.history"));
    history->setProject(project);
    history->setNow(now);
    history->setShowRestore(true);
    // One card for each look: applied, applied with its steps, and failed. The keys match the
    // object names given in the QML above.
    const struct {
        const char* key;
        const char* state;
        bool steps;
    } requests[] = {{"gallery.applied", "succeeded", false}, {"gallery.steps", "succeeded", true}, {"gallery.failed", "failed", false}};
    int id = 0;
    for (const auto& r : requests) {
        auto* model = modelOf<CustomerSavedRequestModel>(scene, QString::fromUtf8(r.key));
        model->setProject(project);
        model->setShowSteps(r.steps);
        model->setAppliedNote(QStringLiteral("버튼이 더 커졌어요."));
        // The ids come out as 1, 2 and 3, so the messages stay distinct. Here r2 is one of the
        // project's revisions, unlike the unknown id in the saved request test.
        model->setMessage({.id = QString::number(++id), .instruction = QStringLiteral("예약 버튼을 더 크게 해 주세요"), .kind = QStringLiteral("edit"),
                           .state = QString::fromUtf8(r.state), .revisionId = QStringLiteral("r2")});
    }
    settleLook(scene);
    // Warnings that do not mention customer_app are filtered out, so noise from elsewhere does not
    // fail the gallery.
    EXPECT_TRUE(scene.takeWarnings().filter(QStringLiteral("customer_app")).isEmpty());
    scene.saveScreenshots(QStringLiteral("customer-editor-components"), animations);
}

} // namespace
} // namespace varnel::customer_app::testing
