/*
 * Checks that input over a folded preview lands on the content item at the point its face shows,
 * and that whatever no face takes falls through to the item below. Each scene test hands the
 * target a list of faces, a rectangle in content coordinates with a matrix into target
 * coordinates, then sends events to the window and reads the counters kept by the QML mouse areas.
 * The last two tests cover the fold scope, which parents a view under a holder and tells readers
 * when its projected flag changes.
 */
#include "ui/preview/varnel_fold_hit_target.h"

#include "ui/preview/varnel_preview_fold_scope.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

QMatrix4x4 translation(double x, double y)
{
    QMatrix4x4 m;
    m.translate(float(x), float(y));
    return m;
}

// Scaling x by 0 flattens the plane onto a line, so the matrix has no inverse and no window point
// can be traced back to a content point.
QMatrix4x4 singular()
{
    QMatrix4x4 m;
    m.scale(0, 1);
    return m;
}

TEST(VarnelFoldHitTarget, ReadsTheAffineBasisOffAPointMapping)
{
    // The mapping sends (0, 0) to (3, -1), (1, 0) to (5, -1) and (0, 1) to (3, 0). The differences
    // (2, 0) and (0, 1) are the first two columns, and the image of the origin is the translation.
    const QMatrix4x4 m = foldCoordinateBasis([](QPointF p) { return QPointF(2 * p.x() + 3, p.y() - 1); });
    EXPECT_EQ(m.row(0), QVector4D(2, 0, 0, 3));
    EXPECT_EQ(m.row(1), QVector4D(0, 1, 0, -1));
    EXPECT_EQ(m.row(2), QVector4D(0, 0, 1, 0));
    EXPECT_EQ(m.row(3), QVector4D(0, 0, 0, 1));
    EXPECT_EQ(m.map(QPointF(5, 7)), QPointF(13, 6));
}

// A 200 × 100 content far to the side, a target over the window, and a pad below the target that
// hears whatever the target lets through.
struct HitScene {
    // The content starts at x 1000 in a window 400 wide, so a press inside the window can reach
    // the pad only by way of the target. The target is declared last and so lies above "below".
    vexa_kit::KitScene scene{R"(
        Item {
            width: 400
            height: 300
            MouseArea {
                objectName: "below"
                anchors.fill: parent
                property int presses: 0
                onPressed: presses += 1
            }
            Item {
                objectName: "content"
                x: 1000
                width: 200
                height: 100
                MouseArea {
                    objectName: "pad"
                    anchors.fill: parent
                    property int presses: 0
                    property int wheels: 0
                    property point at
                    onPressed: (mouse) => { presses += 1; at = Qt.point(mouse.x, mouse.y) }
                    onWheel: (wheel) => { wheels += 1; at = Qt.point(wheel.x, wheel.y) }
                }
            }
            VarnelFoldHitTarget {
                objectName: "target"
                anchors.fill: parent
            }
        })", {QStringLiteral("varnel.ui")}, {400, 300}};
    VarnelFoldHitTarget* target = nullptr;
    QQuickItem* content = nullptr;

    HitScene()
    {
        // Leaves both pointers null when the QML fails to load, so each test asserts scene.ok()
        // before touching them.
        if (!scene.ok())
            return;
        target = scene.find<VarnelFoldHitTarget>(QStringLiteral("target"));
        content = scene.item(QStringLiteral("content"));
        target->setContentItem(content);
        scene.grab();
    }
    // Sends the release as well, so the mouse area's grab ends with the call. By Qt's convention
    // the held buttons of a release no longer include the button let go.
    void press(QPointF at)
    {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, at, Qt::LeftButton, type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(&scene.window(), &event);
        }
    }
    int presses(const char* key) const { return scene.item(QString::fromLatin1(key))->property("presses").toInt(); }
    QPointF padAt() const { return scene.item(QStringLiteral("pad"))->property("at").toPointF(); }
};

TEST(VarnelFoldHitTarget, APressOnAFaceReachesTheContentAtTheMappedPoint)
{
    HitScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    // The left half of the content shown at (50, 20); a face seen edge-on before it.
    s.target->setFaces({{QRectF(0, 0, 200, 100), singular()}, {QRectF(0, 0, 100, 100), translation(50, 20)}});
    // The edge-on face comes first in the list and must be skipped, not end the search. The second
    // gives (60, 30) - (50, 20) = (10, 10), inside its 100 × 100 bounds.
    s.press(QPointF(60, 30));
    EXPECT_EQ(s.presses("pad"), 1);
    EXPECT_EQ(s.padAt(), QPointF(10, 10));
    EXPECT_EQ(s.presses("below"), 0);

    // The wheel takes the same route: (80, 50) - (50, 20) = (30, 30). An angle delta of 120 is one
    // notch.
    QWheelEvent wheel(QPointF(80, 50), QPointF(80, 50), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&s.scene.window(), &wheel);
    EXPECT_EQ(s.scene.item(QStringLiteral("pad"))->property("wheels").toInt(), 1);
    EXPECT_EQ(s.padAt(), QPointF(30, 30));
}

TEST(VarnelFoldHitTarget, LetsThroughWhatNoFaceTakes)
{
    struct Case {
        const char* what;
        QList<VarnelFoldFace> faces;
        QSizeF contentSize;
        QPointF at;
    };
    // In the second case (200, 30) maps back to (150, 10), which lies within the 200 × 100 content
    // but beyond the face's right edge at 100, so the face's own bounds must decide.
    const Case cases[] = {
        {"no faces", {}, {200, 100}, {60, 30}},
        {"on the face, outside its bounds (the half the other face shows)", {{QRectF(0, 0, 100, 100), translation(50, 20)}}, {200, 100}, {200, 30}},
        {"only a singular face", {{QRectF(0, 0, 200, 100), singular()}}, {200, 100}, {60, 30}},
        {"content not laid out", {{QRectF(0, 0, 100, 100), translation(50, 20)}}, {0, 0}, {60, 30}},
    };
    for (const Case& c : cases) {
        // A fresh scene for each case starts both counters at 0.
        HitScene s;
        ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
        s.content->setSize(c.contentSize);
        s.target->setFaces(c.faces);
        s.press(c.at);
        EXPECT_EQ(s.presses("pad"), 0) << c.what;
        EXPECT_EQ(s.presses("below"), 1) << c.what;
        // The query must agree with the event path, giving no point where the press went through.
        EXPECT_FALSE(s.target->contentPointAt(c.at).has_value()) << c.what;
    }
}

TEST(VarnelFoldHitTarget, ScalesFaceCoordinatesIntoAContentDrawnAtAnotherSize)
{
    HitScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    // The faces speak of a 100 × 50 window; the content item is drawn at 200 × 100.
    s.target->setContentSize(QSizeF(100, 50));
    s.target->setFaces({{QRectF(0, 0, 100, 50), translation(50, 20)}});
    // (60, 30) maps back to (10, 10) in face coordinates, and 200 / 100 = 2 on both axes turns
    // that into (20, 20) on the content item.
    s.press(QPointF(60, 30));
    EXPECT_EQ(s.padAt(), QPointF(20, 20));
}

TEST(VarnelPreviewFoldScope, ReadersHearOnlyTheProjectedFlag)
{
    VarnelPreviewFoldScope scope;
    QQuickItem reader(&scope);
    EXPECT_FALSE(VarnelPreviewFoldScope::projectedOf(&scope)) << "no scope above the scope itself";
    EXPECT_FALSE(VarnelPreviewFoldScope::projectedOf(&reader));
    int projected = 0;
    QObject::connect(&scope, &VarnelPreviewFoldScope::projectedChanged, [&projected] { ++projected; });
    QQuickItem view;
    QQuickItem holder;
    scope.setHolder(&holder);
    scope.setBrowser(&view);
    // A surface change and the new holder and view set before it must leave the projected count at
    // 0.
    emit scope.surfaceChanged();
    EXPECT_EQ(projected, 0);
    EXPECT_EQ(view.parentItem(), &holder) << "shown in the frame's holder";
    // The second call repeats the value and must not signal again.
    scope.setProjected(true);
    scope.setProjected(true);
    EXPECT_EQ(projected, 1);
    EXPECT_TRUE(VarnelPreviewFoldScope::projectedOf(&reader));

    scope.setBrowser(nullptr);
    EXPECT_EQ(view.parentItem(), nullptr) << "let go of, for the surface to take back";
    QQuickItem other;
    scope.setBrowser(&other);
    scope.setHolder(nullptr);
    EXPECT_EQ(other.parentItem(), &scope) << "without a holder the scope keeps it under itself";
}

TEST(VarnelPreviewFoldScope, AScopeThatGoesLetsGoOfTheViewItHeld)
{
    QQuickItem view;
    {
        // Locals go in reverse order, so the scope is destroyed while the holder still exists. The
        // view is declared outside the block and outlives both.
        QQuickItem holder;
        VarnelPreviewFoldScope scope;
        scope.setHolder(&holder);
        scope.setBrowser(&view);
        ASSERT_EQ(view.parentItem(), &holder);
    }
    EXPECT_EQ(view.parentItem(), nullptr);
}

} // namespace
} // namespace varnel::ui
