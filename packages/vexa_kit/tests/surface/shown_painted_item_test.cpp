// A painted item holds its picture only while shown: hidden (by itself or by an ancestor) it paints
// nothing, and shown again it paints anew in the frame it appears in.

#include "vexa_kit/surface/shown_painted_item.h"

#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <functional>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// The counter tells a fresh paint from a reused picture, which the pixels alone can't do, since
// both look red.
class CountingPainter final : public ShownPaintedItem {
public:
    using ShownPaintedItem::ShownPaintedItem;
    void paint(QPainter* painter) override
    {
        ++paints;
        painter->fillRect(QRectF(0, 0, width(), height()), Qt::red);
    }
    int paints = 0;
};

TEST(ShownPaintedItem, PaintsOnlyWhileShownAndAnewInTheFrameItIsShownIn)
{
    QQuickWindow window;
    window.setColor(Qt::white);
    window.resize(80, 60);
    window.show();
    // The constructor argument becomes both visual parent and QObject owner, so the window deletes
    // holder and holder deletes the painter.
    auto* holder = new QQuickItem(window.contentItem());
    holder->setVisible(false);
    auto* painter = new CountingPainter(holder);
    painter->setSize({40, 30});

    const QRgb white = qRgb(255, 255, 255), red = qRgb(255, 0, 0);
    EXPECT_EQ(window.grabWindow().pixel(10, 10), white);
    EXPECT_EQ(painter->paints, 0) << "a painter under a hidden item paints nothing";

    holder->setVisible(true);
    EXPECT_EQ(window.grabWindow().pixel(10, 10), red) << "shown, it is drawn in the same frame";
    EXPECT_EQ(painter->paints, 1);

    struct Case {
        const char* what;
        std::function<void(bool)> show;
    };
    // Each case ends with its item shown again, so the next one starts from the same visible
    // state.
    const Case cases[] = {{"an ancestor", [holder](bool shown) { holder->setVisible(shown); }},
                          {"itself", [painter](bool shown) { painter->setVisible(shown); }}};
    for (const Case& c : cases) {
        // The count runs on across the cases, so each needs its own baseline: 1 for the ancestor
        // case, 2 for the item itself. Hiding must leave it alone, and showing must add exactly
        // one.
        const int before = painter->paints;
        c.show(false);
        EXPECT_EQ(window.grabWindow().pixel(10, 10), white) << c.what;
        EXPECT_EQ(painter->paints, before) << c.what;
        c.show(true);
        EXPECT_EQ(window.grabWindow().pixel(10, 10), red) << c.what;
        EXPECT_EQ(painter->paints, before + 1) << "its picture was given up while hidden, hidden by " << c.what;
    }
}

} // namespace
} // namespace varnel::vexa_kit
