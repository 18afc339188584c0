/*
 * Checks three separate parts of the preview: the zoom that fits a device's width into a space,
 * the list of device presets, and the notification that climbs the item tree. Zooms and presets
 * are plain values compared whole. The notification test builds a small tree without a window and
 * counts what two nested listeners hear, first with both passing it on, then with the inner one
 * absorbing it.
 */
#include "ui/preview/varnel_preview_device.h"
#include "ui/preview/varnel_preview_notification.h"
#include "ui/preview/varnel_preview_zoom.h"

#include <gtest/gtest.h>
#include <limits>

namespace varnel::ui {
namespace {

TEST(VarnelPreviewZoom, FitsTheDeviceWidthWithinAQuarterAndOneUnlessUpscaling)
{
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        QSizeF size;
        bool upscale;
        double deviceWidth;
        VarnelPreviewZoom expected;
    };
    // The scale is width over device width, held between 0.25 and 1, and the layout is the size
    // divided by it. 400 / 1280 = 0.3125 gives 1280 by 960; 200 / 1280 = 0.156 is raised to 0.25,
    // giving 800 by 400; 500 / 393 = 1.27 is cut to 1 unless upscaling. A zero height, an infinite
    // width or a device width of 0 keeps the size at scale 1.
    const Case cases[] = {
        {{400, 300}, false, 1280, {{1280, 960}, 0.3125}},
        {{200, 100}, false, 1280, {{800, 400}, 0.25}},
        {{500, 400}, false, 393, {{500, 400}, 1}},
        {{500, 400}, true, 393, {{393, 400 / (500 / 393.0)}, 500 / 393.0}},
        {{500, 0}, false, 393, {{500, 0}, 1}},
        {{infinity, 400}, false, 393, {{infinity, 400}, 1}},
        {{500, 400}, false, 0, {{500, 400}, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VarnelPreviewZoom::fit(c.size, c.upscale, c.deviceWidth), c.expected) << c.expected.toString().toStdString();
    EXPECT_EQ(VarnelPreviewZoom::fit({400, 300}, false, 1280).toString(), QStringLiteral("VarnelPreviewZoom(layout: Size(1280.0, 960.0), scale: 0.3125)"));
}

TEST(VarnelPreviewDevice, OffersThePhoneTabletAndDesktopPresets)
{
    const QList<VarnelPreviewDevice>& presets = VarnelPreviewDevice::presets();
    ASSERT_GE(presets.size(), 3);
    EXPECT_EQ(presets[0], (VarnelPreviewDevice{QStringLiteral("phone"), QStringLiteral("폰"), 393, 852, VarnelPreviewFrameKind::phone}));
    EXPECT_EQ(presets[1], (VarnelPreviewDevice{QStringLiteral("tablet"), QStringLiteral("태블릿"), 834, 1194, VarnelPreviewFrameKind::tablet}));
    EXPECT_EQ(presets[2], (VarnelPreviewDevice{QStringLiteral("desktop"), QStringLiteral("데스크탑"), 1280, 800, VarnelPreviewFrameKind::desktop}));
    EXPECT_FALSE(presets[2].profileId.has_value());
    EXPECT_EQ(toString(VarnelPreviewFrameKind::foldable), QStringLiteral("VarnelPreviewFrameKind.foldable"));
}

TEST(VarnelPreviewNotification, TravelsUpToEveryListenerUntilOneAbsorbsIt)
{
    // Parents are declared before their children, so the stack destroys each child first and no
    // parent deletes an item that lives on the stack.
    QQuickItem root;
    VarnelPreviewNotificationListener outer(&root);
    VarnelPreviewNotificationListener inner(&outer);
    QQuickItem middle(&inner);
    QQuickItem sender(&middle);
    QList<QColor> outerHeard, innerHeard;
    QObject::connect(&outer, &VarnelPreviewNotificationListener::background, [&](const QString&, const QColor& c) { outerHeard << c; });
    QObject::connect(&inner, &VarnelPreviewNotificationListener::background, [&](const QString&, const QColor& c) { innerHeard << c; });

    dispatchPreviewNotification(&sender, VarnelPreviewBackground{QStringLiteral("http://127.0.0.1:1/"), QColor(18, 18, 20)});
    ASSERT_EQ(innerHeard.size(), 1);
    EXPECT_EQ(innerHeard[0], QColor(18, 18, 20));
    EXPECT_EQ(outerHeard.size(), 1);

    // Absorbing stops the climb, not the hearing: the inner count goes on to 2 while the outer one
    // stays at 1.
    inner.setProperty("absorbs", true);
    dispatchPreviewNotification(&sender, VarnelPreviewBackground{QStringLiteral("http://127.0.0.1:1/"), QColor(Qt::white)});
    EXPECT_EQ(innerHeard.size(), 2);
    EXPECT_EQ(outerHeard.size(), 1);
}

} // namespace
} // namespace varnel::ui
