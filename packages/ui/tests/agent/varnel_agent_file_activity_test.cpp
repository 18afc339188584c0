// The agent file activity banner and the task-file marks: the sentence with its fixed particles, the
// banner that takes no space without entries and scrolls past its limit, the explorer's badge, and
// the task banner's keyed buttons.

#include "ui/agent/varnel_agent_file_activity.h"
#include "ui/agent/varnel_task_file_mark.h"
#include "ui/agent/varnel_wrap_row.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QQmlContext>
#include <QQmlProperty>
#include <QMouseEvent>
#include <QQuickItem>
#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

// The particles 가 and 를 stay the same whatever sound the name before them ends in, and the file is
// named by the part after its last slash.
TEST(VarnelAgentFileActivitySentence, NamesTheProviderAndTheFileWithFixedParticles)
{
    struct Case {
        const char* path;
        const char* provider;
        const char* sentence;
    };
    // The last row's path ends in a slash, so its file name is empty and the two spaces around it
    // stay side by side in the sentence.
    const Case cases[] = {
        {"lib/main.dart", "Claude", "Claude 가 main.dart 를 고치는 중이에요. 이 파일은 그대로 저장돼요."},
        {"README.md", "코덱스", "코덱스 가 README.md 를 고치는 중이에요. 이 파일은 그대로 저장돼요."},
        {"a/b/파일.txt", "Gemini", "Gemini 가 파일.txt 를 고치는 중이에요. 이 파일은 그대로 저장돼요."},
        {"dir/", "Claude", "Claude 가  를 고치는 중이에요. 이 파일은 그대로 저장돼요."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(varnelAgentFileActivitySentence({QString::fromUtf8(c.path), QString::fromUtf8(c.provider)}),
                  QString::fromUtf8(c.sentence))
            << c.path;
}

// Children are 8 apart within a run and runs are 4 apart; a shorter child is centred on the height
// of its run.
TEST(VarnelWrapRowPlacement, StartsANewRunWhenTheNextChildWouldPassTheWidth)
{
    const QList<QSizeF> sizes{{40, 20}, {50, 24}, {30, 10}, {200, 16}};
    // With no width limit everything shares one run: the last child starts at 40 + 8 + 50 + 8 + 30
    // + 8 = 144, and its 16 height is centred in 24, giving y = 4.
    const VarnelWrapPlacement one = placeVarnelWrapRow(sizes, std::nullopt, 8, 4);
    EXPECT_EQ(one.rects.at(3), QRectF(144, 4, 200, 16)) << "centred on the run";
    EXPECT_EQ(one.size, QSizeF(344, 24));

    // At width 100 the first two children take 98. The third would reach 136, so it starts a run
    // at 24 + 4 = 28, and the fourth starts another at 28 + 10 + 4 = 42.
    const VarnelWrapPlacement wrapped = placeVarnelWrapRow(sizes, 100.0, 8, 4);
    EXPECT_EQ(wrapped.rects.at(0), QRectF(0, 2, 40, 20));
    EXPECT_EQ(wrapped.rects.at(1), QRectF(48, 0, 50, 24));
    EXPECT_EQ(wrapped.rects.at(2), QRectF(0, 28, 30, 10));
    // Too wide for any run: alone on its own, cut to the width.
    EXPECT_EQ(wrapped.rects.at(3), QRectF(0, 42, 100, 16));
    // The height is the last run's top plus its height, 42 + 16 = 58.
    EXPECT_EQ(wrapped.size, QSizeF(100, 58));
    // Exactly filling the width stays on the run.
    EXPECT_EQ(placeVarnelWrapRow({{46, 10}, {46, 10}}, 100.0, 8, 4).size, QSizeF(100, 10));
    // No children means no runs, so the size is zero even though a width is given.
    EXPECT_EQ(placeVarnelWrapRow({}, 100.0, 8, 4).size, QSizeF(0, 0));
}

// The items under `root` keyed `key`, in the order of the item tree (a Repeater's delegates are
// the visual children of its parent, not its QObject children).
QList<QQuickItem*> itemsKeyed(QQuickItem* root, const QString& key)
{
    QList<QQuickItem*> found;
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == key)
            found << child;
        // The search also goes on below a match. A parent comes before its descendants and
        // siblings keep their order, which lets tests match results to entries by index.
        found << itemsKeyed(child, key);
    }
    return found;
}

// Paths differ by index, from file_0 upwards, so the entries are distinct while the provider stays
// the same.
QVariantList activityEntries(int count)
{
    QVariantList entries;
    for (int i = 0; i < count; ++i)
        entries << QVariant::fromValue(VarnelAgentFileActivityEntry{QStringLiteral("lib/src/file_%1.dart").arg(i), QStringLiteral("Claude")});
    return entries;
}

// The activity sits between two rectangles of fixed height in a column without spacing. The
// editor's y is therefore 20 plus the height the activity takes, which is how the tests see a gap.
class VarnelAgentFileActivityView : public ::testing::Test {
protected:
    vexa_kit::KitScene scene{R"(
        Column {
            width: 560
            Rectangle { objectName: "above"; width: 560; height: 20 }
            VarnelAgentFileActivity { objectName: "activity"; width: 560 }
            Rectangle { objectName: "editor"; width: 560; height: 40 }
        })",
                             {QStringLiteral("varnel.ui")},
                             {600, 260},
                             QStringLiteral("VarnelTheme.dark")};

    // A fatal failure here keeps the test body from running against a scene that did not load.
    void SetUp() override { ASSERT_TRUE(scene.ok()) << scene.errors(); }

    void show(const QVariantList& entries)
    {
        scene.item(QStringLiteral("activity"))->setProperty("entries", entries);
        // A Column positions its children when a frame is prepared, so a frame is grabbed before a
        // test reads any geometry.
        scene.grab();
    }
    // Looked up afresh on each call, because the banner is absent without entries and a pointer
    // kept across show could outlive its item.
    QQuickItem* banner() { return scene.item(QStringLiteral("varnel.editor.agent_file_activity")); }
    QQuickItem* scroller() { return scene.item(QStringLiteral("varnel.ui.agent_file_activity.scroll")); }
};

// Goes from empty to one entry and back, so it covers the space being given up again as well as
// the initial state.
TEST_F(VarnelAgentFileActivityView, ShowsNoBannerAndNoGapWithoutEntries)
{
    show({});
    EXPECT_EQ(banner(), nullptr);
    EXPECT_EQ(scene.item(QStringLiteral("activity"))->height(), 0);
    // 20 is the height of the rectangle above, so the activity adds nothing.
    EXPECT_EQ(scene.item(QStringLiteral("editor"))->y(), 20);
    show(activityEntries(1));
    ASSERT_NE(banner(), nullptr);
    EXPECT_GT(scene.item(QStringLiteral("editor"))->y(), 20);
    show({});
    EXPECT_EQ(scene.item(QStringLiteral("editor"))->y(), 20);
}

// The second path holds a <b> tag that rich text would swallow; the whole name has to reach the
// text item, and the item's format has to be plain.
TEST_F(VarnelAgentFileActivityView, WritesOneSentencePerEntryAsPlainText)
{
    show({QVariant::fromValue(VarnelAgentFileActivityEntry{QStringLiteral("lib/main.dart"), QStringLiteral("Claude")}),
          QVariant::fromValue(VarnelAgentFileActivityEntry{QStringLiteral("docs/<b>x.md"), QStringLiteral("Codex")})});
    // Entries and text items are matched by position, so this also checks that the banner keeps
    // the order of the list.
    QList<QQuickItem*> texts = itemsKeyed(banner(), QStringLiteral("varnel.ui.agent_file_activity.text"));
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts.at(0)->property("text").toString(), QStringLiteral("Claude 가 main.dart 를 고치는 중이에요. 이 파일은 그대로 저장돼요."));
    EXPECT_EQ(texts.at(1)->property("text").toString(), QStringLiteral("Codex 가 <b>x.md 를 고치는 중이에요. 이 파일은 그대로 저장돼요."));
    EXPECT_EQ(texts.at(0)->property("textFormat").toInt(), Qt::PlainText);
    EXPECT_EQ(itemsKeyed(banner(), QStringLiteral("varnel.ui.agent_file_activity.icon")).size(), 2);
    scene.saveScreenshots(QStringLiteral("varnel_agent_file_activity"));
}

// The activity and its scroller stop at 144 while the banner inside grows past that, so the editor
// below is pushed down to 164 and no further.
TEST_F(VarnelAgentFileActivityView, TwentyEntriesStayWithinTheLimitAndScroll)
{
    show(activityEntries(20));
    QQuickItem* activity = scene.item(QStringLiteral("activity"));
    EXPECT_EQ(activity->height(), 144);
    EXPECT_EQ(scene.item(QStringLiteral("editor"))->y(), 20 + 144);
    EXPECT_GT(banner()->height(), 144);
    EXPECT_EQ(scroller()->height(), 144);
    EXPECT_GT(scroller()->property("contentHeight").toDouble(), 144);
    // The furthest scroll position is the content height less the 144 visible.
    scroller()->setProperty("contentY", scroller()->property("contentHeight").toDouble() - 144);
    scene.grab();
    // Read after another frame, to show that the position was not reset to the top.
    EXPECT_GT(scroller()->property("contentY").toDouble(), 0);
}

TEST(VarnelTaskFileBadgeView, IsTheHalfCircleAnnouncedAsATaskTarget)
{
    vexa_kit::KitScene scene(R"(Row { VarnelTaskFileBadge {} })", {QStringLiteral("varnel.ui")}, {120, 40},
                             QStringLiteral("VarnelTheme.dark"));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* badge = scene.item(QStringLiteral("varnel.tree.task_badge"));
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(scene.item(QStringLiteral("varnel.ui.task_file_badge.glyph"))->property("text").toString(), QStringLiteral("◐"));
    EXPECT_GT(badge->width(), 0);
    // Accessible.name is an attached property, which QObject::property cannot read by that path;
    // QQmlProperty resolves it with the badge's QML context.
    EXPECT_EQ(QQmlProperty::read(badge, QStringLiteral("Accessible.name"), qmlContext(badge)).toString(),
              QStringLiteral("작업 편집 대상"));
}

// The host item records what the banner signals: the ids of the marks asked for, in click order,
// and the number of dismissals.
TEST(VarnelTaskFileBannerView, OffersOneKeyedButtonPerMarkAndTheCloseButton)
{
    // The handler copies the list and assigns the copy back, because pushing onto a var property
    // in place does not count as a change of that property.
    vexa_kit::KitScene scene(R"(
        Column {
            objectName: "host"
            width: 520
            property var shown: []
            property int dismissed: 0
            VarnelTaskFileBanner {
                objectName: "banner"
                width: 520
                onShowTask: (mark) => { const next = parent.shown.slice(); next.push(mark.id); parent.shown = next }
                onDismiss: parent.dismissed += 1
            }
        })",
                             {QStringLiteral("varnel.ui")}, {560, 200}, QStringLiteral("VarnelTheme.dark"));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // The marks are set from C++ because they are gadget values wrapped in variants, and the
    // buttons are then keyed by mark id.
    scene.item(QStringLiteral("banner"))
            ->setProperty("marks", QVariantList{QVariant::fromValue(VarnelTaskFileMark{QStringLiteral("task-1")}),
                                                QVariant::fromValue(VarnelTaskFileMark{QStringLiteral("task-2")})});
    scene.grab();
    ASSERT_NE(scene.item(QStringLiteral("varnel.editor.task_file_banner")), nullptr);
    EXPECT_EQ(scene.item(QStringLiteral("varnel.ui.task_file_banner.title"))->property("text").toString(), QStringLiteral("작업 편집 대상"));
    EXPECT_EQ(scene.item(QStringLiteral("varnel.ui.banner.description"))->property("text").toString(), QStringLiteral("저장은 그대로 됩니다."));
    // Presses and releases at the item's centre. The ASSERT leaves just this lambda, so after a
    // missing button the test carries on to its later checks.
    auto click = [&](const QString& key) {
        QQuickItem* item = scene.item(key);
        ASSERT_NE(item, nullptr) << key.toStdString();
        // Mouse events go to the window, so the centre is converted from item to scene
        // coordinates.
        const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QMouseEvent down(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &down);
        // The buttons argument is the state after the event, hence NoButton on release while the
        // press reports the left button as held.
        QMouseEvent up(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &up);
    };
    // The second button is clicked first, so the expected task-2, task-1 shows that a button
    // reports its own mark and not merely the next in the list.
    click(QStringLiteral("varnel.editor.task_file_banner_show_task_button.task-2"));
    click(QStringLiteral("varnel.editor.task_file_banner_show_task_button.task-1"));
    EXPECT_EQ(scene.item(QStringLiteral("host"))->property("shown").toStringList(),
              (QStringList{QStringLiteral("task-2"), QStringLiteral("task-1")}));
    // Asking for a task must not dismiss the banner; the count rises to 1 with the close button
    // alone.
    EXPECT_EQ(scene.item(QStringLiteral("host"))->property("dismissed").toInt(), 0);
    click(QStringLiteral("varnel.editor.task_file_banner_close_button"));
    EXPECT_EQ(scene.item(QStringLiteral("host"))->property("dismissed").toInt(), 1);
    scene.saveScreenshots(QStringLiteral("varnel_task_file_banner"));
}

} // namespace
} // namespace varnel::ui
