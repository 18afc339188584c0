// The guest tour's editor in a scene: what each width lays out, every sign-up way reaching the one
// action, the example app's steps by clicks, which a device change keeps and an example change
// resets; and screenshots at the three layouts.

#include "customer_app/browse/customer_browse_editor_state.h"
#include "customer_app/browse/customer_example_preview_model.h"
#include "customer_app/tests/base_preview/base_preview_scene.h"

#include "base/testing/run_task.h"

#include <QDir>

namespace varnel::customer_app::testing {
namespace {

using vexa_kit::KitScene;
using Step = CustomerExamplePreviewModel::Step;

// Builds the editor at the given size and hands the scene to the caller even when loading failed,
// so each test must check ok() before it reads any item.
std::unique_ptr<KitScene> showEditor(int width, int height = 900)
{
    // The wrapper counts the editor's two signals in properties of its own, so tests can read from
    // C++ how often each one fired and the last name reported.
    auto scene = std::make_unique<KitScene>(QStringLiteral(R"(CustomerBrowseEditor {
            objectName: "editor"
            anchors.fill: parent
            property int signUps: 0
            property int reports: 0
            property string reported
            onSignUp: signUps++
            onExampleReported: (name) => { reported = name; reports++ }
        })"),
                                            QStringList{QStringLiteral("varnel.ui"), QStringLiteral("varnel.customer_app")},
                                            QSize(width, height), QStringLiteral("VarnelTheme.dark"));
    // The picture is dropped; the grab only gets the scene drawn once before a test reads
    // positions or clicks.
    if (scene->ok())
        scene->grab();
    return scene;
}

// Takes the model from the view that shows it, so the tests see the very steps that the clicks
// change. The scene must have loaded, and the pointer stays owned by the scene's side.
CustomerExamplePreviewModel* exampleOf(const KitScene& scene)
{
    return scene.item(QStringLiteral("browse.preview"))->property("model").value<CustomerExamplePreviewModel*>();
}

QString textOf(const KitScene& scene, const char* key) { return scene.item(QLatin1String(key))->property("text").toString(); }

// Reads a number from the editor item itself, such as the signUps and reports counters added in
// showEditor.
int intOf(const KitScene& scene, const char* property) { return scene.item(QStringLiteral("editor"))->property(property).toInt(); }

// The device switch's segment at `index`.
void pickDevice(KitScene& scene, int index)
{
    QQuickItem* devices = scene.item(QStringLiteral("browse.appbar.devices"));
    // A failed ASSERT leaves only this helper, which must therefore return void; the calling test
    // carries on with the failure recorded.
    ASSERT_NE(devices, nullptr);
    QQuickItem* segment = nullptr;
    // The name holds only the segment's position, which another toggle group could repeat, so the
    // search starts at the device switch and not at the scene's root.
    const QString key = QStringLiteral("varnel.vexa_kit.toggleGroup.option.%1").arg(index);
    // A std::function, because the lambda has to call itself to go down through the nested
    // children. The first match is kept, though the walk goes on to the end.
    std::function<void(QQuickItem*)> look = [&](QQuickItem* item) {
        for (QQuickItem* child : item->childItems()) {
            if (!segment && child->objectName() == key)
                segment = child;
            look(child);
        }
    };
    look(devices);
    ASSERT_NE(segment, nullptr);
    const QString name = QStringLiteral("test.segment");
    // clickKey finds its target by name, so the segment gets a name of its own for the click. The
    // old name is put back afterwards, or a later pickDevice would not find this segment.
    segment->setObjectName(name);
    clickKey(scene, name);
    segment->setObjectName(key);
}

TEST(CustomerBrowseEditorView, EachWidthShowsWhatFits)
{
    struct Case {
        int width;
        bool previewBadge, history, historyBeside;
    };
    // One width for each layout: 560 has no badge, 700 adds it, 900 has two columns without the
    // history, and 1200 has all three columns.
    const Case cases[] = {{560, false, true, false}, {700, true, true, false}, {900, true, false, false}, {1200, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        auto scene = showEditor(c.width);
        ASSERT_TRUE(scene->ok()) << scene->errors();
        EXPECT_EQ(shownKey(*scene, QStringLiteral("browse.appbar.previewing")), c.previewBadge);
        EXPECT_EQ(shownKey(*scene, QStringLiteral("browse.history")), c.history);
        QQuickItem* conversation = scene->item(QStringLiteral("browse.conversation"));
        QQuickItem* stage = scene->item(QStringLiteral("browse.stage"));
        // Fetched at every width, but its geometry is read only in the branches where the history
        // is shown; at 900 it is hidden.
        QQuickItem* history = scene->item(QStringLiteral("browse.history"));
        if (c.width >= 850) {
            EXPECT_EQ(conversation->width(), 400);
            EXPECT_EQ(stage->x(), 400);
            EXPECT_EQ(stage->y(), 0) << "side by side";
        } else {
            // Stacked, the parts follow one another down the page: the conversation takes 0 to
            // 420, the stage 420 to 1020, and the history starts at 1020.
            EXPECT_EQ(conversation->height(), 420);
            EXPECT_EQ(stage->y(), 420);
            EXPECT_EQ(stage->height(), 600);
            EXPECT_EQ(history->y(), 1020) << "the history stands last";
        }
        if (c.historyBeside) {
            // The outer columns have fixed widths and the stage takes the rest: at 1200 that is
            // 1200 - 400 - 280 = 520.
            EXPECT_EQ(history->width(), 280);
            EXPECT_EQ(history->x() + history->width(), c.width);
            EXPECT_EQ(stage->width(), c.width - 400 - 280);
        }
        // The app bar's switch stands in the title's row only from 1000.
        const QQuickItem* devices = scene->item(QStringLiteral("browse.appbar.devices"));
        const QQuickItem* title = scene->item(QStringLiteral("browse.appbar.title"));
        // The switch is in a second row when its top lies below the title's bottom edge. At 900
        // the page already has columns but the app bar still has two rows.
        EXPECT_EQ(devices->y() > title->y() + title->height(), c.width < 1000);
    }
}

TEST(CustomerBrowseEditorView, EverySignUpAndRestoreButtonCallsTheOneSignUpAction)
{
    // Needs a width of 1100 or more, where the history and its restore buttons stand beside the
    // other sign-up buttons.
    auto scene = showEditor(1200);
    ASSERT_TRUE(scene->ok()) << scene->errors();
    EXPECT_FALSE(shownKey(*scene, QStringLiteral("browse.history.restore.0"))) << "the current version has nothing to restore";
    int expected = 0;
    for (const char* key : {"browse.appbar.signup", "browse.notice.signup", "browse.history.restore.1", "browse.history.restore.2"}) {
        SCOPED_TRACE(key);
        clickKey(*scene, QString::fromLatin1(key));
        // The total is compared after each click, so a button that does nothing or fires twice
        // fails under its own key.
        EXPECT_EQ(intOf(*scene, "signUps"), ++expected);
    }
    EXPECT_EQ(intOf(*scene, "reports"), 0);
    // The guest sees the input but cannot type in it: it is disabled and dimmed, not removed.
    EXPECT_FALSE(scene->item(QStringLiteral("browse.input"))->isEnabled());
    EXPECT_DOUBLE_EQ(scene->item(QStringLiteral("browse.input"))->opacity(), 0.45);
}

TEST(CustomerBrowseEditorView, TheExampleAppGoesFromItsChoiceThroughReviewToCompleteAndStartsOver)
{
    auto scene = showEditor(1200);
    ASSERT_TRUE(scene->ok()) << scene->errors();
    CustomerExamplePreviewModel* example = exampleOf(*scene);
    QQuickItem* main = scene->item(QStringLiteral("browse.preview.main"));
    EXPECT_FALSE(main->isEnabled());
    // The click lands on a disabled button and must not move the example on from its first step.
    clickKey(*scene, QStringLiteral("browse.preview.main"));
    EXPECT_EQ(example->step(), Step::Select);

    clickKey(*scene, QStringLiteral("browse.preview.option.0"));
    EXPECT_EQ(example->selection(), 0);
    EXPECT_TRUE(main->isEnabled());
    EXPECT_EQ(scene->item(QStringLiteral("browse.preview.option.0"))->property("selected").toBool(), true);
    clickKey(*scene, QStringLiteral("browse.preview.main"));
    EXPECT_TRUE(shownKey(*scene, QStringLiteral("browse.preview.summary")));
    EXPECT_FALSE(shownKey(*scene, QStringLiteral("browse.preview.option.0")));
    EXPECT_EQ(textOf(*scene, "browse.preview.summary.selection"), QStringLiteral("10:30"));
    EXPECT_EQ(textOf(*scene, "browse.preview.summary.message"), QStringLiteral("선택한 내용으로 예약을 진행할까요?"));

    clickKey(*scene, QStringLiteral("browse.preview.back"));
    EXPECT_TRUE(shownKey(*scene, QStringLiteral("browse.preview.option.0")));
    EXPECT_EQ(example->selection(), 0) << "the choice is kept";
    // Going back left the example at Select with its choice kept, so the first click returns to
    // the review and the second completes it.
    clickKey(*scene, QStringLiteral("browse.preview.main"));
    clickKey(*scene, QStringLiteral("browse.preview.main"));
    EXPECT_EQ(textOf(*scene, "browse.preview.subtitle"), QStringLiteral("예약 완료"));
    EXPECT_EQ(main->property("label").toString(), QStringLiteral("다시 체험하기"));
    // On the last step the same button starts over, and unlike the back button it clears the
    // choice to -1.
    clickKey(*scene, QStringLiteral("browse.preview.main"));
    EXPECT_EQ(example->step(), Step::Select);
    EXPECT_EQ(example->selection(), -1);
}

TEST(CustomerBrowseEditorView, ADeviceChangeKeepsTheExamplesStepAndAnotherExampleResetsIt)
{
    auto scene = showEditor(1200);
    ASSERT_TRUE(scene->ok()) << scene->errors();
    QQuickItem* frame = scene->item(QStringLiteral("browse.device"));
    const QQuickItem* app = scene->item(QStringLiteral("browse.preview"));
    // Brings the example to the review with option 1 chosen, so that a lost step and a lost choice
    // would both show below.
    clickKey(*scene, QStringLiteral("browse.preview.option.1"));
    clickKey(*scene, QStringLiteral("browse.preview.main"));
    ASSERT_EQ(exampleOf(*scene)->step(), Step::Review);

    pickDevice(*scene, 2);
    // Draws the scene again after the switch, before the new frame size is read.
    scene->grab();
    EXPECT_NEAR(frame->width(), 695.12, 1e-9);
    EXPECT_NEAR(frame->height(), 440.12, 1e-9);
    EXPECT_EQ(frame->property("radius").toDouble(), 18);
    // Comparing pointers shows that the item was not rebuilt for the new device, which would have
    // meant a fresh example.
    EXPECT_EQ(scene->item(QStringLiteral("browse.preview")), app) << "the example app is the same one";
    EXPECT_EQ(exampleOf(*scene)->step(), Step::Review);
    EXPECT_EQ(exampleOf(*scene)->selection(), 1);
    EXPECT_EQ(intOf(*scene, "reports"), 0) << "a device is no example";

    // The number in the key is the example's own index, not its place in the list: example 3 drops
    // out of the list once shown, and example 0 takes its turn there.
    clickKey(*scene, QStringLiteral("browse.example.3"));
    EXPECT_EQ(scene->item(QStringLiteral("editor"))->property("reported").toString(), QStringLiteral("사내 재고"));
    EXPECT_EQ(exampleOf(*scene)->step(), Step::Select);
    EXPECT_EQ(exampleOf(*scene)->selection(), -1);
    EXPECT_EQ(scene->item(QStringLiteral("browse.preview.main"))->property("label").toString(), QStringLiteral("선택하기"));
    EXPECT_EQ(textOf(*scene, "browse.appbar.label"), QStringLiteral("사내 재고"));
    EXPECT_FALSE(shownKey(*scene, QStringLiteral("browse.example.3"))) << "the shown example is not offered";
    EXPECT_TRUE(shownKey(*scene, QStringLiteral("browse.example.0")));
    EXPECT_EQ(textOf(*scene, "browse.history.change.0"), QStringLiteral("선택 버튼 초록색"));
    EXPECT_NEAR(frame->width(), 695.12, 1e-9) << "the device stays";

    clickKey(*scene, QStringLiteral("browse.example.0"));
    EXPECT_EQ(scene->item(QStringLiteral("editor"))->property("reported").toString(), QStringLiteral("피부과 예약"));
}

// Writes one picture for each of three widths, each in a different state, and compares none of
// them with a stored image.
TEST(CustomerBrowseEditorView, Gallery)
{
    for (const int width : {700, 900, 1200}) {
        // The one-column page is shot whole, down to the history.
        auto scene = showEditor(width, width < 850 ? 1500 : 820);
        ASSERT_TRUE(scene->ok()) << scene->errors();
        // Shows the review step in the two-column layout.
        if (width == 900) {
            clickKey(*scene, QStringLiteral("browse.preview.option.0"));
            clickKey(*scene, QStringLiteral("browse.preview.main"));
        }
        if (width == 1200) {
            pickDevice(*scene, 1);
            // The example is changed before an option is picked, because a change of example
            // clears the choice.
            clickKey(*scene, QStringLiteral("browse.example.1"));
            clickKey(*scene, QStringLiteral("browse.preview.option.2"));
        }
        settleLook(*scene);
        // The switch's segments change colour on Qt's own animation clock.
        varnel::testing::pumpUntil([] { return false; }, std::chrono::milliseconds(1500));
        // The path is relative, so the pictures land under the directory the test is run from. An
        // existing folder is fine.
        QDir().mkpath(QStringLiteral("screenshots"));
        scene->grab().save(QStringLiteral("screenshots/customer-browse-editor-%1.png").arg(width));
    }
}

} // namespace
} // namespace varnel::customer_app::testing
