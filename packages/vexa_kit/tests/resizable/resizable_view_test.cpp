// The resizable split in a scene: where the dividers sit and how wide they grab, the arrow keys
// and the slider a screen reader sees, and which sizes survive new contents.

#include "vexa_kit/resizable/resizable_box.h"
#include "vexa_kit/resizable/resizable_look.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QAccessible>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// Walks the whole visual tree under the item and gathers the visible dividers in the order it
// meets them. isVisible() is also false below a hidden ancestor, so a divider in a hidden branch
// is not counted.
void collectDividers(QQuickItem* item, QList<QQuickItem*>& found)
{
    for (QQuickItem* child : item->childItems()) {
        if (child->objectName() == QLatin1String("varnel.vexa_kit.resizable.divider") && child->isVisible())
            found.append(child);
        collectDividers(child, found);
    }
}

// The walk returns dividers in tree order, so they are sorted by their index property. After that,
// at(1) is the divider between the second and the third pane.
QList<QQuickItem*> dividersOf(KitScene& scene)
{
    QList<QQuickItem*> found;
    collectDividers(scene.window().contentItem(), found);
    std::sort(found.begin(), found.end(), [](QQuickItem* a, QQuickItem* b) { return a->property("index").toInt() < b->property("index").toInt(); });
    return found;
}

// Sends one press and one release straight to the window. With autoRepeat set, a call stands for
// one repeat of a held key.
void sendKey(KitScene& scene, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false)
{
    QKeyEvent press(QEvent::KeyPress, code, modifiers, QString(), autoRepeat);
    QCoreApplication::sendEvent(&scene.window(), &press);
    QKeyEvent release(QEvent::KeyRelease, code, modifiers, QString(), autoRepeat);
    QCoreApplication::sendEvent(&scene.window(), &release);
}

// Builds a 1000 px wide split from a short text: panes are separated by spaces, and a slash adds a
// minimum. "0.7 0.3/0.25" gives two panes, the second of which may not go below 0.25. At this
// width one hundredth is 10 px. The split counts its onResize calls in reports and keeps the
// latest sizes in last.
QString panesScene(const QString& fractions, const QString& extra = {})
{
    QString panes;
    int number = 0;
    // Skipping empty parts lets an empty text mean no panes at all, a case used below.
    for (const QString& pane : fractions.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = pane.split(u'/');
        panes += QStringLiteral("ResizablePane { initialFraction: %1; minFraction: %2; WrappedText { text: \"패널 %3\"; "
                                "horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter } }\n")
                         .arg(parts.value(0), parts.value(1, QStringLiteral("0")))
                         .arg(++number);
    }
    // Both texts go into one arg call, which fills the markers in a single pass, so a percent sign
    // inside the panes is not taken for a marker.
    return QStringLiteral("Resizable { objectName: \"split\"; width: 1000; height: 200; property int reports: 0; property var last: []; "
                          "onResize: sizes => { reports += 1; last = sizes } %1\n%2 }")
            .arg(extra, panes);
}

TEST(ResizableView, PlacesDividersAtTheRunningWeightsWithAGrabAreaAroundThem)
{
    KitScene twoPanes(panesScene(QStringLiteral("0.7 0.3")), {}, {1000, 200});
    ASSERT_TRUE(twoPanes.ok()) << twoPanes.errors();
    twoPanes.grab();
    const QList<QQuickItem*> dividers = dividersOf(twoPanes);
    ASSERT_EQ(dividers.size(), 1);
    // The boundary lies at 0.7 of 1000, and the 8 px grab area is centred on it: 700 - 4 = 696 to
    // 700 + 4 = 704.
    EXPECT_DOUBLE_EQ(dividers.first()->x(), 696);
    EXPECT_DOUBLE_EQ(dividers.first()->x() + dividers.first()->width(), 704);
    const auto* box = twoPanes.find<ResizableBox>(QStringLiteral("varnel.vexa_kit.resizable.box"));
    ASSERT_TRUE(box);
    const QList<QQuickItem*> panes = box->childItems();
    ASSERT_EQ(panes.size(), 2);
    // The panes meet exactly at 700, so the divider lies over them and takes no width away from
    // either.
    EXPECT_DOUBLE_EQ(panes.at(0)->width(), 700);
    EXPECT_DOUBLE_EQ(panes.at(1)->x(), 700);
    EXPECT_DOUBLE_EQ(panes.at(1)->childItems().first()->width(), 300) << "a pane's content fills it";

    KitScene tiny(panesScene(QStringLiteral("0.9996 0.0004")), {}, {1000, 200});
    ASSERT_TRUE(tiny.ok()) << tiny.errors();
    tiny.grab();
    const QList<QQuickItem*> tinyPanes = tiny.find<ResizableBox>(QStringLiteral("varnel.vexa_kit.resizable.box"))->childItems();
    // Weights are whole thousandths: 999.6 rounds to 1000 and 0.4 to 0. The pane with weight 0
    // still has to get some width, as the next check demands.
    EXPECT_EQ(ResizableBox::weightsOf({0.9996, 0.0004}), (QList<qint64>{1000, 0}));
    EXPECT_GT(tinyPanes.at(1)->width(), 0) << "a weight that rounds to 0 still gets a share";

    // One pane and no pane at all: without two neighbours there is nothing to divide.
    for (const QString& fractions : {QStringLiteral("1"), QString()}) {
        KitScene lone(panesScene(fractions), {}, {1000, 200});
        ASSERT_TRUE(lone.ok()) << lone.errors();
        lone.grab();
        EXPECT_TRUE(dividersOf(lone).isEmpty()) << "no divider and no focus target";
    }
}

TEST(ResizableView, ArrowKeysMoveTheFocusedDividerByAHundredthUntilTheNeighboursMinimum)
{
    // The second pane starts at 0.3 and stops at 0.25, which leaves exactly five steps of a
    // hundredth to the right.
    KitScene scene(panesScene(QStringLiteral("0.7 0.3/0.25")), {}, {1000, 200});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* split = scene.item(QStringLiteral("split"));
    QQuickItem* divider = dividersOf(scene).value(0);
    ASSERT_TRUE(divider);
    // Giving Tab as the reason makes this count as keyboard focus. Key events go to the focused
    // item, so the test cannot continue without it.
    divider->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(divider->hasActiveFocus());

    for (int key : {Qt::Key_Up, Qt::Key_Down})
        sendKey(scene, key);
    sendKey(scene, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(split->property("reports").toInt(), 0) << "vertical arrows and modified keys do nothing on a horizontal split";

    sendKey(scene, Qt::Key_Right);
    EXPECT_EQ(split->property("reports").toInt(), 1);
    // The property arrives as a QVariant; the size check guards the indexing after it.
    const QList<double> moved = qvariant_cast<QList<double>>(split->property("sizes"));
    ASSERT_EQ(moved.size(), 2);
    EXPECT_NEAR(moved.at(0), 0.71, 1e-9);
    scene.grab();
    // The boundary has moved to 710, and half of the grab area puts the left edge at 706. The grab
    // before this lets the new layout take effect.
    EXPECT_NEAR(divider->x(), 706, 1e-6) << "the divider follows";

    for (int i = 0; i < 10; ++i)
        sendKey(scene, Qt::Key_Right, Qt::NoModifier, true);
    // One report came from the single key above. Of the ten repeats, four take the neighbour from
    // 0.29 to 0.25 and report; the other six change nothing and stay silent.
    EXPECT_EQ(split->property("reports").toInt(), 5) << "repeats stop at the neighbour's minimum";
    EXPECT_NEAR(qvariant_cast<QList<double>>(split->property("sizes")).at(1), 0.25, 1e-9);

    // The limit holds in one direction only: moving away from it works at once and reports again.
    sendKey(scene, Qt::Key_Left);
    EXPECT_EQ(split->property("reports").toInt(), 6);
    EXPECT_EQ(scene.takeWarnings(), QStringList());
}

TEST(ResizableView, APointerDragMovesTheDividerAlongTheMainAxisOnly)
{
    KitScene scene(panesScene(QStringLiteral("0.7 0.3")), {}, {1000, 200});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    auto* box = scene.find<ResizableBox>(QStringLiteral("varnel.vexa_kit.resizable.box"));
    QQuickItem* divider = dividersOf(scene).value(0);
    ASSERT_TRUE(divider);
    // Points in the split's own coordinates.
    const QPointF origin = divider->parentItem()->mapToScene(QPointF(0, 0));
    // Turns points of the split into scene points and sends them. Moves name no causing button but
    // carry the held ones, which is what makes them a drag.
    const auto mouse = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        at += origin;
        QMouseEvent event(type, at, at, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &event);
    };
    mouse(QEvent::MouseButtonPress, {700, 100}, Qt::LeftButton);
    // The points wander in y, to 160 and then 40, while x runs from 700 to 750, so any use of the
    // vertical axis would show up in the result.
    for (const QPointF& at : {QPointF(720, 100), QPointF(735, 160), QPointF(750, 40)})
        mouse(QEvent::MouseMove, at, Qt::LeftButton);
    EXPECT_EQ(box->draggingDivider(), 0) << "the line shows it is dragged";
    mouse(QEvent::MouseButtonRelease, {750, 40}, Qt::NoButton);
    // -1 means that no divider is being dragged; the release has to restore it.
    EXPECT_EQ(box->draggingDivider(), -1);
    // The first pane started at 0.7, and 50 / 1000 adds 0.05.
    EXPECT_NEAR(box->sizes().at(0), 0.75, 1e-9) << "50 px of 1000 across; the vertical movement counts for nothing";
    // How often a drag reports depends on how its moves are handled, so at least one report is
    // required and no exact count.
    EXPECT_GE(scene.item(QStringLiteral("split"))->property("reports").toInt(), 1);
}

TEST(ResizableView, EachDividerIsASliderOverThePaneBeforeIt)
{
    // Created before the scene, so the scene's animations run on the test's clock and not on real
    // time.
    ManualAnimationDriver animations;
    KitScene scene(panesScene(QStringLiteral("0.3 0.4 0.3")), {}, {1000, 200});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    const QList<QQuickItem*> dividers = dividersOf(scene);
    ASSERT_EQ(dividers.size(), 2);
    QAccessibleInterface* second = QAccessible::queryAccessibleInterface(dividers.at(1));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->role(), QAccessible::Slider);
    EXPECT_EQ(second->text(QAccessible::Name), QStringLiteral("Resize panels"));
    ASSERT_TRUE(second->valueInterface());
    // The slider's value is the second pane's own share, 40 percent, although the divider itself
    // stands at 70 percent of the width.
    EXPECT_EQ(second->valueInterface()->currentValue().toInt(), 40);
    EXPECT_EQ(second->valueInterface()->minimumValue().toInt(), 0);
    // The pane can grow only by what its next neighbour can give: 40 + 30 = 70, as that
    // neighbour's minimum is 0. The first pane has no part in it.
    EXPECT_EQ(second->valueInterface()->maximumValue().toInt(), 70);
    EXPECT_EQ(second->text(QAccessible::Description), QStringLiteral("Divider at 40%")) << "the size of the pane before, not the distance";
    // The texts for one step up and one step down are ready before the step is taken, at the same
    // hundredth the arrow keys use.
    EXPECT_EQ(dividers.at(1)->property("increasedValue").toString(), QStringLiteral("Divider at 41%"));
    EXPECT_EQ(dividers.at(1)->property("decreasedValue").toString(), QStringLiteral("Divider at 39%"));
    ASSERT_TRUE(second->actionInterface());
    // The accessibility action takes the same path as a user's change: it moves by one step and
    // calls onResize once.
    second->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(second->text(QAccessible::Description), QStringLiteral("Divider at 41%"));
    EXPECT_EQ(scene.item(QStringLiteral("split"))->property("reports").toInt(), 1);
    // The first divider dragged, the second focused from the keyboard.
    auto* box = scene.find<ResizableBox>(QStringLiteral("varnel.vexa_kit.resizable.box"));
    // Set directly on the box, so the picture shows one divider in its dragged look beside one
    // with keyboard focus.
    box->setDraggingDivider(0);
    dividers.at(1)->forceActiveFocus(Qt::TabFocusReason);
    // Longer than the look's 150 ms, so the lines have reached their final thickness and colour.
    animations.advance(200);
    scene.saveScreenshots(QStringLiteral("resizable"));
}

TEST(ResizableView, NewContentKeepsDraggedSizesWhileTheDeclarationStaysTheSame)
{
    // The second pane's minimum is bound to a property of the host, so the test can change the
    // declaration from outside the split.
    KitScene scene(QStringLiteral(R"(
        Item {
            id: host
            property int count: 3
            property real secondMin: 0
            Resizable {
                objectName: "split"
                width: 1000; height: 200
                ResizablePane { initialFraction: 0.3; Rectangle { objectName: "content" } }
                ResizablePane { initialFraction: 0.4; minFraction: host.secondMin }
                ResizablePane { initialFraction: 0.3 }
            }
        })"), {}, {1000, 200});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    auto* box = scene.find<ResizableBox>(QStringLiteral("varnel.vexa_kit.resizable.box"));
    ASSERT_TRUE(box);
    // Drags the first boundary from code. If the move were refused, the sizes would still be the
    // declared ones and the comparison after it would prove nothing.
    ASSERT_TRUE(box->moveDivider(0, 0.1));
    const QList<double> dragged = box->sizes();

    // New content, same fractions: the dragged sizes stay.
    QQuickItem* content = scene.item(QStringLiteral("content"));
    QQuickItem* pane = content->parentItem();
    // Clearing the visual parent takes the item out of the pane without destroying it; the test
    // still holds it and deletes it at the end.
    content->setParentItem(nullptr);
    // Passing the pane to the constructor makes it both the visual parent and the owner of the new
    // item.
    new QQuickItem(pane);
    // An exact comparison is right here, because the sizes must be left alone and not worked out
    // again.
    EXPECT_EQ(box->sizes(), dragged);

    // One changed minimum resets every size to the declaration.
    scene.item(QStringLiteral("split"))->parentItem()->setProperty("secondMin", 0.1);
    // The new minimum of 0.1 is below what the second pane has, so no size breaks it. The return
    // to 0.3 is caused by the changed declaration alone.
    EXPECT_NEAR(box->sizes().at(0), 0.3, 1e-9);

    // Three panes to two: a divider index of 1 goes, 0 stays.
    box->setHoveredDivider(1);
    box->setFocusedDivider(0);
    box->setDraggingDivider(1);
    QList<QQuickItem*> panes = box->childItems();
    // Removes the last pane from the box, which is enough for the box to count its panes again.
    panes.last()->setParentItem(nullptr);
    EXPECT_EQ(box->dividerCount(), 1);
    // With two panes the only valid index is 0. An index of 1 left behind would point at a divider
    // that is gone, so hover and drag both fall back to -1.
    EXPECT_EQ(box->hoveredDivider(), -1);
    EXPECT_EQ(box->draggingDivider(), -1);
    EXPECT_EQ(box->focusedDivider(), 0);
    delete content;
}

TEST(ResizableView, ResolvesTheDividerLookFromTheTheme)
{
    KitScene scene(panesScene(QStringLiteral("0.5 0.5")), {}, {1000, 200});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // The style is a named child object of the split, so the look can be read without drawing a
    // frame.
    auto* style = scene.item(QStringLiteral("split"))->findChild<ResizableStyle*>(QStringLiteral("varnel.vexa_kit.resizable.style"));
    ASSERT_TRUE(style);
    const ResolvedResizable& look = style->value();
    EXPECT_EQ(look.thickness, 1);
    // The line doubles when it is active, but the grab area stays at 8 px, the width measured from
    // 696 to 704 in the placement test.
    EXPECT_EQ(look.activeThickness, 2);
    EXPECT_EQ(look.hitSize, 8);
    EXPECT_EQ(look.duration, std::chrono::milliseconds(150));
    // Hover must differ from rest and active from hover, or one of the changes of state could not
    // be seen.
    EXPECT_NE(look.color, look.hoverColor);
    EXPECT_NE(look.hoverColor, look.activeColor);
    // A symmetric curve is halfway at half time, so this can be checked without knowing its
    // control points.
    EXPECT_DOUBLE_EQ(look.curve.valueForProgress(0.5), 0.5) << "ease-in-out is symmetric";
}

} // namespace
} // namespace varnel::vexa_kit
