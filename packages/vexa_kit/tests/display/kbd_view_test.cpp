// The key caps in a scene: one cap per key announced as the keys joined by one space, an icon cap
// without a name, an empty row, and the least cap size at a scaling of 2.

#include "vexa_kit/testing/kit_scene.h"

#include <QAccessible>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

QList<QQuickItem*> kbdCapsIn(QQuickItem* kbd)
{
    QList<QQuickItem*> caps;
    for (QQuickItem* child : kbd->childItems())
        for (QQuickItem* inner : child->childItems())
            if (inner->objectName() == QLatin1String("varnel.vexa_kit.kbd.cap"))
                caps << inner;
    return caps;
}

QString kbdName(QQuickItem* item)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

TEST(KbdView, OneCapPerKeyAnnouncedAsTheKeysJoined)
{
    KitScene scene(R"(
        Column {
            Kbd { objectName: "one"; keys: ["⌘K"] }
            Kbd { objectName: "two"; keys: ["Ctrl", "K"] }
            Kbd { objectName: "none" }
            Kbd { objectName: "icon"; icon: Component { Rectangle { width: 8; height: 8 } } }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* one = scene.item("one");
    ASSERT_EQ(kbdCapsIn(one).size(), 1);
    EXPECT_EQ(kbdName(one), QStringLiteral("⌘K"));
    QQuickItem* cap = kbdCapsIn(one).first();
    EXPECT_GE(cap->width(), 18);
    EXPECT_GE(cap->height(), 18);
    EXPECT_EQ(kbdCapsIn(scene.item("two")).size(), 2);
    EXPECT_EQ(kbdName(scene.item("two")), QStringLiteral("Ctrl K"));
    EXPECT_TRUE(kbdCapsIn(scene.item("none")).isEmpty());
    EXPECT_TRUE(kbdName(scene.item("none")).isEmpty());
    EXPECT_TRUE(kbdName(scene.item("icon")).isEmpty());
    EXPECT_EQ(scene.item("icon")->implicitWidth(), 20) << "8 wide icon plus 6 + 6 padding, over the least 18";
    EXPECT_TRUE(scene.takeWarnings().isEmpty()) << scene.takeWarnings().join('\n').toStdString();
}

} // namespace
} // namespace varnel::vexa_kit
