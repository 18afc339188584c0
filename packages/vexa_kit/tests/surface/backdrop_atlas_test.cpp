// The shared atlas of first passes over one source: claims never overlap and stay inside the
// texture, a slot keeps its place while it asks for no more room, an inactive slot holds none, and
// the texture draws nothing once no slot is left. The source's capture holds only what the claims
// read, on its grid and inside the source, never with mipmaps (a downscaled pass averages the
// texels it covers itself).

#include "vexa_kit/surface/backdrop_atlas.h"
#include "vexa_kit/surface/backdrop_probe.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QRect>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace varnel::vexa_kit {
namespace {

QRect texelsOf(const BackdropAtlasSlot& slot, QSize all)
{
    const QVector4D r = slot.textureRect();
    return QRect(qRound(r.x() * all.width()), qRound(r.y() * all.height()), qRound(r.z() * all.width()),
                 qRound(r.w() * all.height()));
}

// Every active slot lies inside the texture, apart from every other.
void expectApart(const std::vector<std::unique_ptr<BackdropAtlasSlot>>& claims, QSize all)
{
    for (size_t i = 0; i < claims.size(); ++i) {
        if (!claims[i]->holder())
            continue;
        const QRect a = texelsOf(*claims[i], all);
        EXPECT_EQ(a.size(), claims[i]->texels()) << "slot " << i;
        EXPECT_TRUE(QRect(QPoint(0, 0), all).contains(a)) << "slot " << i << " inside the texture";
        for (size_t j = i + 1; j < claims.size(); ++j) {
            if (claims[j]->holder()) {
                EXPECT_FALSE(a.intersects(texelsOf(*claims[j], all))) << "claims " << i << " and " << j;
            }
        }
    }
}

TEST(BackdropAtlas, PacksSlotsApartKeepsTheirPlacesAndDrawsNothingWhenEmpty)
{
    KitScene scene(QStringLiteral("Item { width: 200; height: 100; Item { objectName: \"page\"; anchors.fill: parent } }"), {},
                   {200, 100});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    QQuickItem* page = scene.item(QStringLiteral("page"));
    std::vector<std::unique_ptr<BackdropAtlasSlot>> claims;
    // Wide enough together to need a second shelf.
    for (const QSize texels : {QSize(3000, 40), QSize(24, 636), QSize(1500, 20), QSize(7, 7)}) {
        auto slot = std::make_unique<BackdropAtlasSlot>();
        slot->setSource(page);
        slot->setTexels(texels);
        slot->setActive(true);
        claims.push_back(std::move(slot));
    }
    BackdropAtlas* atlas = BackdropAtlas::of(page);
    ASSERT_TRUE(atlas);
    for (const auto& slot : claims) {
        EXPECT_EQ(slot->holder(), atlas->holder());
        EXPECT_EQ(slot->texture(), atlas->texture());
    }
    expectApart(claims, atlas->texels());
    EXPECT_EQ(atlas->texture()->property("textureSize").toSize(), atlas->texels());
    EXPECT_EQ(atlas->texture()->property("sourceItem").value<QQuickItem*>(), atlas->holder());

    // Less room asked for: the slot stays where it was, and so do the others.
    const QRect tall = texelsOf(*claims[1], atlas->texels());
    const QRect small = texelsOf(*claims[3], atlas->texels());
    claims[1]->setTexels(QSize(20, 600));
    EXPECT_EQ(texelsOf(*claims[1], atlas->texels()).topLeft(), tall.topLeft());
    EXPECT_EQ(texelsOf(*claims[3], atlas->texels()), small);
    // More than its room: packed anew, still apart.
    claims[3]->setTexels(QSize(900, 300));
    expectApart(claims, atlas->texels());

    claims[0]->setActive(false);
    EXPECT_FALSE(claims[0]->holder()) << "an inactive slot holds no room";
    expectApart(claims, atlas->texels());
    for (size_t i = 1; i < claims.size(); ++i)
        claims[i]->setSource(nullptr);
    EXPECT_FALSE(atlas->texture()->property("sourceItem").value<QQuickItem*>()) << "no slot left";
    claims[1]->setSource(page);
    EXPECT_EQ(texelsOf(*claims[1], atlas->texels()).topLeft(), QPoint(0, 0)) << "the only slot";
}

TEST(BackdropAtlas, TheCaptureHoldsWhatTheSlotsReadOnItsGridPastTheSourceToo)
{
    KitScene scene(QStringLiteral("Item { width: 1000; height: 600; Item { objectName: \"page\"; width: 1000; height: 600 } }"), {},
                   {1000, 600});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    QQuickItem* page = scene.item(QStringLiteral("page"));
    QQuickItem* capture = sharedBackdropCapture(page);
    ASSERT_TRUE(capture);
    const auto captured = [&] { return capture->property("sourceRect").toRectF(); };
    const auto drawing = [&] { return capture->property("sourceItem").value<QQuickItem*>() == page; };

    BackdropAtlasSlot near, far;
    near.setSource(page);
    near.setTexels(QSize(30, 30));
    near.setReads(QRectF(100, 50, 30, 30));
    EXPECT_FALSE(drawing()) << "no slot is active yet";
    near.setActive(true);
    EXPECT_TRUE(drawing());
    EXPECT_EQ(captured(), QRectF(64, 0, 128, 128));
    EXPECT_EQ(near.captured(), captured());
    EXPECT_FALSE(capture->property("mipmap").toBool());

    far.setSource(page);
    far.setTexels(QSize(50, 50));
    far.setReads(QRectF(300, 400, 50, 800));
    far.setActive(true);
    EXPECT_EQ(captured(), QRectF(64, 0, 320, 1216)) << "the union, on the grid, past the source's bottom (transparent there)";
    EXPECT_FALSE(capture->property("mipmap").toBool());
    far.setReads(QRectF(-20, -30, 50, 50));
    EXPECT_EQ(captured(), QRectF(-64, -64, 256, 192)) << "past the top left corner";

    far.setActive(false);
    near.setActive(false);
    EXPECT_FALSE(drawing()) << "read by no slot";
}

} // namespace
} // namespace varnel::vexa_kit
