// The image preview's state without a window: decode sizes, the zoom limits and what resets them.

#include "editor_app/image_preview/varnel_image_preview_model.h"

#include <gtest/gtest.h>

namespace varnel::editor_app {
namespace {

// Both sides shrink by the factor that brings the longer one to 4096: for 10000 x 5000 that is
// 0.4096, which gives 4096 x 2048. An image exactly at the limit keeps its size.
TEST(VarnelImagePreviewModel, ImagesDecodeWithinTheLimitKeepingTheirAspectAndNeverEnlarged)
{
    EXPECT_EQ(VarnelImagePreviewModel::decodedSizeOf({10000, 5000}), QSize(4096, 2048));
    EXPECT_EQ(VarnelImagePreviewModel::decodedSizeOf({5000, 10000}), QSize(2048, 4096));
    EXPECT_EQ(VarnelImagePreviewModel::decodedSizeOf({100, 100}), QSize(100, 100));
    EXPECT_EQ(VarnelImagePreviewModel::decodedSizeOf({4096, 4096}), QSize(4096, 4096));
}

// A content point p is drawn at pan + p * zoom. Zooming to 2 at x = 100 therefore needs a pan of
// 100 - 200 = -100.
TEST(VarnelImagePreviewModel, ZoomStopsAtTheLimitsAndKeepsThePointUnderThePointer)
{
    VarnelImagePreviewModel model;
    model.setPath(QStringLiteral("/tmp/a.png"));
    model.zoomAt(2, {100, 50});
    EXPECT_DOUBLE_EQ(model.zoom(), 2);
    // The content point (100, 50) is still drawn at (100, 50).
    EXPECT_DOUBLE_EQ(model.panX() + 100 * model.zoom(), 100);
    EXPECT_DOUBLE_EQ(model.panY() + 50 * model.zoom(), 50);

    // Starting from 2, two doublings reach 8 and the remaining eight must change nothing. The way
    // down is the same: five halvings lead from 8 to 0.25.
    for (int i = 0; i < 10; ++i)
        model.zoomAt(2, {0, 0});
    EXPECT_DOUBLE_EQ(model.zoom(), 8.0);
    for (int i = 0; i < 10; ++i)
        model.zoomAt(0.5, {0, 0});
    EXPECT_DOUBLE_EQ(model.zoom(), 0.25);

    model.panBy(30, -10);
    model.fit();
    EXPECT_TRUE(model.isIdentity());
}

TEST(VarnelImagePreviewModel, AReloadOrANewPathGivesANewSourceAndResetsTheView)
{
    VarnelImagePreviewModel model;
    model.setPath(QStringLiteral("/tmp/a.png"));
    const QUrl first = model.source();
    EXPECT_EQ(first.toLocalFile(), QStringLiteral("/tmp/a.png"));

    model.zoomAt(3, {10, 10});
    model.reload();
    EXPECT_EQ(model.reloadCount(), 1);
    // The URL must differ although the file is the same, since an unchanged source would not make
    // an image item load again. The local path stays equal, so the difference lies in a part that
    // toLocalFile() leaves out.
    EXPECT_NE(model.source(), first);
    EXPECT_EQ(model.source().toLocalFile(), QStringLiteral("/tmp/a.png"));
    EXPECT_TRUE(model.isIdentity());

    // A pan alone is enough to leave the identity, so the reset is checked without a zoom this
    // time.
    model.panBy(5, 5);
    model.setPath(QStringLiteral("/tmp/b.png"));
    EXPECT_EQ(model.source().toLocalFile(), QStringLiteral("/tmp/b.png"));
    EXPECT_TRUE(model.isIdentity());
}

} // namespace
} // namespace varnel::editor_app
