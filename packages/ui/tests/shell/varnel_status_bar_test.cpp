// The status bar: its texts (counts grouped in threes, the details its tooltip gives), and the view
// in a scene: the keyed cells, the strip's fill and line, the workspace cell's 180 cap, trailing
// cells at the right end, and sideways scrolling when the bar is narrower than its cells.

#include "ui/shell/varnel_status_bar_style.h"
#include "ui/theme/varnel_theme.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QMouseEvent>
#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

// Runs the resolver without a scene, so a wrong text or token shows up apart from any layout
// problem. One look leaves the counts at their defaults, the other feeds numbers large enough to
// need separators.
TEST(VarnelStatusBarStyle, WritesTheCountsAndDetails)
{
    // Only the label is given, so the zeros in both texts come from the inputs' defaults.
    const VarnelStatusBarLook zero = resolveVarnelStatusBar(VarnelTheme::dark(), {.workspaceLabel = QStringLiteral("varnel")});
    EXPECT_EQ(zero.countsText, QStringLiteral("실행 중 0 · 승인 대기 0 · 오류 0"));
    EXPECT_EQ(zero.detailsText, QStringLiteral("varnel · 잠금 0 · 되돌림 보존: 정책 미확정"));
    // The numbers sit on both sides of the grouping rule: 7 gets no separator, 1234 and 2500 get
    // one, and 1000000 gets two.
    const VarnelStatusBarLook many = resolveVarnelStatusBar(
        VarnelTheme::dark(), {.workspaceLabel = QStringLiteral("app"), .counts = {1234, 7, 1000000}, .lockCount = 2500});
    EXPECT_EQ(many.countsText, QStringLiteral("실행 중 1,234 · 승인 대기 7 · 오류 1,000,000"));
    EXPECT_EQ(many.detailsText, QStringLiteral("app · 잠금 2,500 · 되돌림 보존: 정책 미확정"));
    EXPECT_EQ(zero.height, 28);
    EXPECT_EQ(zero.background, QColor::fromRgba(0xFF14171B));
    EXPECT_EQ(zero.borderColor, QColor::fromRgba(0xFF31353C));
    EXPECT_EQ(zero.textStyle.color(), QColor::fromRgba(0xFFB1B5BA));
    EXPECT_EQ(zero.textStyle.font().family(), QStringLiteral("packages/ui/Pretendard"));
    EXPECT_EQ(zero.textStyle.font().pixelSize(), 12);
    EXPECT_EQ(zero.textStyle.font().weight(), QFont::Medium);
    // An unset letter spacing reads as 0 here and so fails against -0.12.
    EXPECT_DOUBLE_EQ(zero.textStyle.style.letterSpacing.value_or(0), -0.12);
}

// The 640 bar has room to spare and carries trailing cells, while the 260 bar has an overlong
// label, a lock count and no trailing cells, so it has to cut and scroll. The trailing texts set
// no colour of their own, which lets a test see the one the bar gives them.
const char* const kStatusBarScene = R"(
    Column {
        spacing: 12
        VarnelStatusBar {
            objectName: "wide"
            width: 640
            workspaceLabel: "varnel"
            counts: VarnelShell.taskCounts(0, 0, 0)
            trailing: [
                WrappedText { objectName: "server"; text: "Dart LS 실행 중" },
                WrappedText { objectName: "saved"; text: "저장됨" }
            ]
        }
        VarnelStatusBar {
            objectName: "narrow"
            width: 260
            workspaceLabel: "a-workspace-folder-whose-name-is-far-longer-than-the-cell-allows"
            counts: VarnelShell.taskCounts(3, 1, 12)
            lockCount: 2
        }
    })";

// GoogleTest builds a new fixture for each test, so the drag in one test cannot leave another
// test's bar scrolled.
class VarnelStatusBarView : public ::testing::Test {
protected:
    vexa_kit::KitScene scene{QString::fromUtf8(kStatusBarScene), {QStringLiteral("varnel.ui")}, {660, 100},
                             QStringLiteral("VarnelTheme.dark")};

    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body, so no test looks up items in a scene that
        // failed to load.
        ASSERT_TRUE(scene.ok()) << scene.errors();
        scene.grab();
    }

    // Searches inside the named bar because both bars contain cells with the same keys, and a
    // search over the whole scene could return the other bar's cell. The search is recursive and
    // gives null when the key is absent.
    QQuickItem* part(const char* bar, const char* key)
    {
        return scene.item(QLatin1String(bar))->findChild<QQuickItem*>(QLatin1String(key));
    }
};

TEST_F(VarnelStatusBarView, ShowsTheKeyedCountsAndTheDetailsTooltip)
{
    EXPECT_EQ(part("wide", "varnel.status.counts")->property("text").toString(), QStringLiteral("실행 중 0 · 승인 대기 0 · 오류 0"));
    // The details text is read from the `message` property, as it belongs to a tooltip and not to
    // a visible label.
    QQuickItem* details = part("wide", "varnel.status.details");
    EXPECT_EQ(details->property("message").toString(), QStringLiteral("varnel · 잠금 0 · 되돌림 보존: 정책 미확정"));
    EXPECT_EQ(details->property("position").toString(), QStringLiteral("top"));
    EXPECT_EQ(part("narrow", "varnel.status.counts")->property("text").toString(), QStringLiteral("실행 중 3 · 승인 대기 1 · 오류 12"));

    QQuickItem* wide = scene.item(QStringLiteral("wide"));
    EXPECT_EQ(wide->height(), 28);
    EXPECT_EQ(part("wide", "varnel.ui.status.background")->property("color").value<QColor>(), QColor::fromRgba(0xFF14171B));
    QQuickItem* line = part("wide", "varnel.ui.status.topLine");
    EXPECT_EQ(line->property("color").value<QColor>(), QColor::fromRgba(0xFF31353C));
    EXPECT_EQ(line->height(), 1);
    // Maps the cell's origin into the bar's coordinates, since the cell may sit inside nested
    // items whose own x differs.
    EXPECT_DOUBLE_EQ(details->mapToItem(wide, QPointF(0, 0)).x(), 14) << "the padding";
    // Read after the checks above, so a QML warning raised while the scene loaded or was first
    // drawn also fails the test.
    EXPECT_EQ(scene.takeWarnings(), QStringList());
    scene.saveScreenshots(QStringLiteral("varnel_status_bar"));
}

TEST_F(VarnelStatusBarView, PutsTrailingCellsAtTheRightEnd)
{
    QQuickItem* wide = scene.item(QStringLiteral("wide"));
    QQuickItem* server = scene.item(QStringLiteral("server"));
    QQuickItem* saved = scene.item(QStringLiteral("saved"));
    // The last cell ends at 640 - 14 = 626, so the right padding equals the left one.
    EXPECT_DOUBLE_EQ(saved->mapRectToItem(wide, saved->boundingRect()).right(), 640 - 14);
    EXPECT_DOUBLE_EQ(saved->mapToItem(wide, QPointF(0, 0)).x() - server->mapRectToItem(wide, server->boundingRect()).right(), 16);
    QQuickItem* counts = part("wide", "varnel.status.counts");
    QQuickItem* details = part("wide", "varnel.status.details");
    // Compares the plain x values of the two cells, which measures the gap only while both have
    // the same parent.
    EXPECT_DOUBLE_EQ(counts->x() - (details->x() + details->width()), 16);
    EXPECT_EQ(server->property("color").value<QColor>(), QColor::fromRgba(0xFFB1B5BA)) << "cells take the bar's text style";
}

TEST_F(VarnelStatusBarView, CutsALongLabelAndScrollsSidewaysWhenNarrow)
{
    QQuickItem* label = part("narrow", "varnel.ui.status.workspace");
    // The cap holds although the label's text is much longer, and the next check shows that the
    // text is elided to fit.
    EXPECT_EQ(label->width(), 180);
    EXPECT_TRUE(label->property("truncated").toBool());
    // A folder name is arbitrary text, so markup inside it has to show as typed and not be
    // interpreted.
    EXPECT_EQ(label->property("textFormat").toInt(), Qt::PlainText);
    // The tooltip still gives the whole label, so what the 180 px cell cuts off can be read there.
    EXPECT_EQ(part("narrow", "varnel.status.details")->property("message").toString(),
              QStringLiteral("a-workspace-folder-whose-name-is-far-longer-than-the-cell-allows · 잠금 2 · 되돌림 보존: 정책 미확정"));

    QQuickItem* scroll = part("narrow", "varnel.ui.status.scroll");
    // The drag below needs this: with content no wider than the view there would be nothing to
    // scroll.
    EXPECT_GT(scroll->property("contentWidth").toDouble(), scroll->width());
    EXPECT_EQ(part("narrow", "varnel.status.counts")->property("truncated").toBool(), false) << "not squeezed";
    // Dragged 120 px to the left.
    ulong stamp = 1000;
    // Takes x in the scroll view's own coordinates, at half its height, and maps it to the scene.
    // A move reports no changed button but keeps the left one held, which makes it a drag and not
    // a hover. Each event is stamped 16 ms after the last, so the view sees a steady movement.
    const auto mouse = [&](QEvent::Type type, double x, Qt::MouseButtons buttons) {
        const QPointF at = scroll->mapToScene(QPointF(x, scroll->height() / 2));
        QMouseEvent event(type, at, at, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        event.setTimestamp(stamp += 16);
        QCoreApplication::sendEvent(&scene.window(), &event);
    };
    mouse(QEvent::MouseButtonPress, 200, Qt::LeftButton);
    // Twelve moves from 190 down to 80 in steps of 10; with the press at 200 that makes 120 px, in
    // small steps that pass the drag threshold on the way.
    for (double x = 190; x >= 80; x -= 10)
        mouse(QEvent::MouseMove, x, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, 80, Qt::NoButton);
    scene.grab();
    // Dragging left raises contentX. The exact value is left open, since the drag threshold and
    // the end of the content both affect it.
    EXPECT_GT(scroll->property("contentX").toDouble(), 0);

    // When the cells fit, the content is stretched to the view's width, which leaves nothing to
    // scroll and lets trailing cells reach the right end.
    QQuickItem* wideScroll = part("wide", "varnel.ui.status.scroll");
    EXPECT_DOUBLE_EQ(wideScroll->property("contentWidth").toDouble(), wideScroll->width()) << "at least as wide as the bar";
}

} // namespace
} // namespace varnel::ui
