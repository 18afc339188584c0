// The Tooltip view in a kit scene: the hover delay, the flip at the window's top edge, a tap that
// reaches the child and closes the bubble, no focus and no following, the accessible description,
// a view that goes away while its bubble shows, and a screenshot with an open popover beside it.

#include "vexa_kit/interaction/hover_area.h"
#include "vexa_kit/interaction/hover_controller.h"
#include "vexa_kit/popover/popover_controller.h"
#include "vexa_kit/popover/popover_host.h"
#include "vexa_kit/popover/popover_overlay_entry.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/tooltip/tooltip_host.h"
#include "vexa_kit/tooltip/tooltip_style.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QQmlProperty>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace std::chrono_literals;

// The positions are chosen for the tests. "saveTip" has room on every side and markup in its
// message, "edgeTip" touches the top edge, and "longTip" has its child's centre at x 740, only 60
// from the right edge of the 800 wide window. "listTip" sits in a Flickable so that its child can
// scroll away. Clicks are counted on the page, outside the tooltip.
const char* const tooltipViewScene = R"(
    id: page
    anchors.fill: parent
    property int childClicks: 0
    Tooltip {
        objectName: "saveTip"
        x: 200; y: 200
        message: "저장 <b>now</b>"
        MouseArea {
            objectName: "saveChild"
            implicitWidth: 80; implicitHeight: 30
            onClicked: page.childClicks++
        }
    }
    Tooltip {
        objectName: "edgeTip"
        x: 400; y: 0
        message: "At the edge"
        Rectangle { implicitWidth: 80; implicitHeight: 30; color: Theme.data.primary }
    }
    Tooltip {
        objectName: "richTip"
        x: 400; y: 300
        message: "hidden"
        content: Component { Rectangle { objectName: "richContent"; implicitWidth: 40; implicitHeight: 12 } }
        Rectangle { implicitWidth: 80; implicitHeight: 30 }
    }
    Tooltip {
        objectName: "longTip"
        x: 700; y: 500
        message: "실행이 끝나지 않았어요. 터미널에서 남은 출력을 보고, 필요하면 실행을 멈춘 뒤 다시 시작하세요. The run is still going; its output goes on in the terminal below."
        Rectangle { implicitWidth: 80; implicitHeight: 30 }
    }
    Tooltip {
        objectName: "emptyTip"
        x: 400; y: 400
        Rectangle { implicitWidth: 80; implicitHeight: 30 }
    }
    Flickable {
        objectName: "list"
        x: 600; y: 200; width: 150; height: 200
        contentHeight: 1000
        Tooltip {
            objectName: "listTip"
            y: 50
            message: "In a list"
            Rectangle { implicitWidth: 80; implicitHeight: 30 }
        }
    }
)";

// A Qt message handler is a plain function without state of its own, so it needs a variable
// outside the test to write to. Clear it before installing the handler.
QStringList printedWarnings;

// Names the two types to leave out instead of comparing with `<`, because QtInfoMsg has a higher
// value than the warning and error types. While this handler is installed, messages are kept here
// and not printed.
void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        printedWarnings.append(message);
}

// GoogleTest builds a new fixture for each test, so every test starts with its own scene, with no
// bubble open and no hover left over.
class TooltipViewScene : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a scene
    // that did not load.
    void SetUp() override { ASSERT_TRUE(scene.ok()) << scene.errors(); }

    QQuickItem* item(const char* key) const { return scene.item(QString::fromLatin1(key)); }
    TooltipHost* host(const char* tip) const { return item(tip)->findChild<TooltipHost*>(); }
    // Gives the tests the controller behind the hover area, so they can enter and leave without
    // moving a real pointer.
    HoverController& hover(const char* tip) const { return item(tip)->findChild<HoverArea*>()->controller(); }
    // Moves the scene's time on and then draws a frame, in that order, so the frame shows the
    // state after the step. With the default of 0 ms it just draws.
    void settle(std::chrono::milliseconds by = 0ms)
    {
        scene.step(by);
        scene.grab();
    }
    // Rests the pointer on the tooltip's child and lets the bubble open fully.
    PopoverOverlayEntry* openOn(const char* tip)
    {
        hover(tip).enter();
        // 150 ms is enough for the hover delay to run out. If the bubble still has no handle then,
        // the result is null, which callers must check before using the entry.
        scene.time().advance(150ms);
        PopoverEntryHandle* handle = host(tip)->handle();
        if (!handle)
            return nullptr;
        // The first frame lays the bubble out, the next step carries it through its opening, and
        // the last frame lets the final geometry settle before a test measures it.
        settle();
        settle(150ms);
        settle();
        return handle->entry();
    }
    // The result is in scene coordinates, so it can be compared directly with the children's
    // positions and the window's edges.
    QRectF bubbleOf(PopoverOverlayEntry* entry) const
    {
        QQuickItem* box = entry->content()->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.tooltip.bubble"));
        return {box->mapToScene(QPointF()), box->size()};
    }

    // The scene text contains Korean, so it must be read as UTF-8. The edge tests rely on the 800
    // by 600 window.
    KitScene scene{QString::fromUtf8(tooltipViewScene), {}, {800, 600}};
};

TEST_F(TooltipViewScene, OpensAfterTheHoverDelayAndNotForAPointerThatPassesThrough)
{
    hover("saveTip").enter();
    scene.time().advance(100ms);
    // The pointer leaves after 100 ms, before the bubble is due. The further 300 ms would be
    // plenty for it to open if leaving did not cancel the wait.
    hover("saveTip").exit();
    scene.time().advance(300ms);
    EXPECT_FALSE(host("saveTip")->isOpen());

    PopoverOverlayEntry* entry = openOn("saveTip");
    ASSERT_NE(entry, nullptr);
    const QRectF bubble = bubbleOf(entry);
    // The child's top is at 200 and the gap is 8, so the bubble ends at 192. The child runs from x
    // 200 to 280, which puts the centre at 240.
    EXPECT_DOUBLE_EQ(bubble.bottom(), 200 - 8) << "above the child, the gap away";
    EXPECT_DOUBLE_EQ(bubble.center().x(), 240);
    auto* message = entry->content()->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.tooltip.message"));
    EXPECT_EQ(message->property("text").toString(), QStringLiteral("저장 <b>now</b>"));
    // As plain text the `<b>` tags stay visible as characters, so a message can never turn into
    // markup.
    EXPECT_EQ(message->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_EQ(message->property("lineCount").toInt(), 1) << "a short message keeps its own width";

    hover("saveTip").exit();
    scene.time().advance(150ms);
    // Closing has two stages: the entry is closed once the pointer has been away long enough, and
    // it is removed after the fade that follows.
    EXPECT_TRUE(entry->closed());
    settle(100ms);
    settle();
    EXPECT_TRUE(entry->removed());
}

TEST_F(TooltipViewScene, ATopTooltipAtTheWindowsTopEdgeShowsBelow)
{
    PopoverOverlayEntry* entry = openOn("edgeTip");
    ASSERT_NE(entry, nullptr);
    settle();
    // The child covers y 0 to 30, so below it with the gap of 8 the bubble cannot start before 38.
    EXPECT_GE(bubbleOf(entry).top(), 30 + 8);
    QObject* side = entry->content()->property("side").value<QObject*>();
    EXPECT_EQ(side->property("position").toString(), QStringLiteral("bottom"));
}

TEST_F(TooltipViewScene, ALongMessageWrapsInsideTheWindow)
{
    printedWarnings.clear();
    // The handler is in place just while the bubble opens and is laid out. It goes back before the
    // first assertion, so an early return from a failed one cannot leave it installed for later
    // tests.
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    PopoverOverlayEntry* entry = openOn("longTip");
    settle();
    qInstallMessageHandler(previous);
    EXPECT_TRUE(printedWarnings.filter(QStringLiteral("Binding loop")).isEmpty()) << printedWarnings.join(u'\n').toStdString();
    ASSERT_NE(entry, nullptr);
    const QRectF bubble = bubbleOf(entry);
    EXPECT_GE(bubble.left(), 0);
    EXPECT_LE(bubble.right(), 800);
    EXPECT_NEAR(bubble.bottom(), 500 - 8, 0.5) << "still above the child, the gap away";
    auto* message = entry->content()->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.tooltip.message"));
    EXPECT_GT(message->property("lineCount").toInt(), 1);
    const QRectF text(message->mapToScene(QPointF()), message->size());
    EXPECT_TRUE(bubble.contains(text)) << "the text stays in its box";
    // A text's implicit width is what it would need unwrapped. Being narrower than that is what
    // makes the message wrap.
    EXPECT_LT(message->width(), message->implicitWidth());
}

TEST_F(TooltipViewScene, ATapReachesTheChildAndClosesTheBubbleWhichNeverTakesTheFocus)
{
    PopoverOverlayEntry* entry = openOn("saveTip");
    ASSERT_NE(entry, nullptr);
    settle(16ms);
    QQuickItem* focused = scene.window().activeFocusItem();
    // No focused item at all is fine too; what must not happen is that the focus lies on the
    // bubble's scope or on something inside it.
    EXPECT_FALSE(focused && (focused == entry->scope() || entry->scope()->isAncestorOf(focused)));

    // A point inside the child, sent through the window, so an open bubble that swallowed the
    // press would keep the click from being counted.
    const QPointF at = item("saveChild")->mapToScene(QPointF(10, 10));
    QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene.window(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene.window(), &release);
    EXPECT_EQ(scene.item(QStringLiteral("saveTip"))->parentItem()->property("childClicks").toInt(), 1);
    EXPECT_TRUE(entry->closed());
    // The entry is closed as soon as the tap is handled, but the host is asked once the posted
    // events have run, so that work queued by the closing is done.
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(host("saveTip")->isOpen());
}

TEST_F(TooltipViewScene, TheBubbleStaysWhenTheChildScrolls)
{
    PopoverOverlayEntry* entry = openOn("listTip");
    ASSERT_NE(entry, nullptr);
    const QRectF before = bubbleOf(entry);
    // Scrolls the child up by 40. The two frames after it give a bubble that follows its child
    // time to move, so an equal rectangle means that this one stays put.
    item("list")->setProperty("contentY", 40);
    settle();
    settle();
    EXPECT_EQ(bubbleOf(entry), before);
    EXPECT_FALSE(entry->closed());
}

TEST_F(TooltipViewScene, TheMessageIsTheAccessibleDescriptionOnlyWhenShownAndNotEmpty)
{
    const auto description = [this](const char* tip) {
        // `Accessible` is an attached property, so its name can be resolved only with the item's
        // own QML context.
        return QQmlProperty(item(tip), QStringLiteral("Accessible.description"), qmlContext(item(tip))).read().toString();
    };
    EXPECT_EQ(description("saveTip"), QStringLiteral("저장 <b>now</b>"));
    EXPECT_EQ(description("richTip"), QString()) << "rich content replaces the message";
    EXPECT_EQ(description("emptyTip"), QString());

    PopoverOverlayEntry* entry = openOn("richTip");
    ASSERT_NE(entry, nullptr);
    // The content component is created inside the bubble, in place of the message.
    EXPECT_NE(entry->content()->findChild<QQuickItem*>(QStringLiteral("richContent")), nullptr);
}

TEST_F(TooltipViewScene, AVanishedTooltipsBubbleFadesOutOnItsOwnLook)
{
    PopoverOverlayEntry* entry = openOn("saveTip");
    ASSERT_NE(entry, nullptr);
    // A QPointer turns null when its object is destroyed, so the checks below can tell whether the
    // entry is still alive.
    QPointer<PopoverOverlayEntry> watched = entry;
    auto* style = entry->content()->findChild<TooltipStyle*>();
    const QColor colour = style->value().color();

    // Deletes the view with everything it owns while the bubble is open. The entry must not belong
    // to it, and the style must hold the last look, because the view it came from is gone.
    delete item("saveTip");
    ASSERT_TRUE(watched) << "the bubble outlives its view";
    EXPECT_TRUE(entry->closed());
    EXPECT_TRUE(style->held());
    // 50 ms is partway through the fade, so the bubble is still there and must keep its colour.
    // The next 60 ms bring the total to 110 ms, past its end.
    settle(50ms);
    EXPECT_FALSE(entry->removed()) << "it fades";
    EXPECT_EQ(style->value().color(), colour);
    settle(60ms);
    settle();
    QCoreApplication::sendPostedEvents();
    // Objects given to deleteLater() are not destroyed by a plain sendPostedEvents() outside an
    // event loop, so deferred deletes are sent by name. The entry may then be gone or merely
    // removed; both count as finished.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!watched || watched->removed());
}

TEST(TooltipScreenshot, ABubbleAboveAButtonBesideAnOpenPopover)
{
    KitScene scene(R"(
        anchors.fill: parent
        Tooltip {
            objectName: "tip"
            x: 60; y: 120
            message: "Save the file"
            Button { text: "Save"; onPressed: {} }
        }
        Popover {
            objectName: "popover"
            x: 300; y: 60
            content: Component {
                Column {
                    spacing: 4
                    WrappedText { text: "Popover panel" }
                    WrappedText { text: "Second line"; steps: ["bodySmall", "onSurfaceVariant"] }
                }
            }
            Button { text: "Open"; onPressed: {} }
        })", {}, {560, 300});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    auto* tip = scene.item(QStringLiteral("tip"))->findChild<TooltipHost*>();
    // Opens the tooltip through its hover controller and the popover through its own controller,
    // so no click is sent that would close the tooltip again.
    tip->findChild<HoverArea*>()->controller().enter();
    scene.time().advance(150ms);
    scene.item(QStringLiteral("popover"))->findChild<PopoverHost*>()->activeController()->show();
    // Three rounds of 150 ms let both openings finish before the picture is taken.
    for (int frame = 0; frame < 3; ++frame) {
        scene.step(150ms);
        scene.grab();
    }
    // Both surfaces must be present before saving, or the picture could be written without one of
    // them and the test would still pass.
    ASSERT_NE(scene.item(QStringLiteral("varnel.vexa_kit.tooltip.bubble")), nullptr);
    ASSERT_NE(scene.item(QStringLiteral("varnel.vexa_kit.popover.panel")), nullptr);
    scene.saveScreenshots(QStringLiteral("popover_tooltip"));
}

} // namespace
} // namespace varnel::vexa_kit
