// The avatar in a scene: its initials or its child, the tile's size, and the fixed text scale.

#include "vexa_kit/testing/kit_scene.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// Searches all descendants by object name and returns the first match, or null when there is none.
// The avatar itself must not be null.
QQuickItem* avatarPart(QQuickItem* avatar, const QString& key)
{
    const QList<QQuickItem*> found = avatar->findChildren<QQuickItem*>(key);
    return found.isEmpty() ? nullptr : found.first();
}

// The avatars stand inside a scope that doubles text, so the sizes and the font below are read
// under a scale that ought to show if it applied.
TEST(AvatarView, ShowsInitialsOrTheChildOnATileOfTheSizesDiameter)
{
    KitScene scene(R"(
        Row {
            TextScaleScope {
                width: 300; height: 50
                factor: 2
                Row {
                    Avatar { objectName: "absent" }
                    Avatar { objectName: "korean"; name: "김철수" }
                    Avatar { objectName: "empty"; name: "" }
                    Avatar { objectName: "small"; name: "ada"; size: AvatarStyle.Xs; shape: AvatarStyle.Rounded }
                    Avatar { objectName: "child"; name: "ada"; Rectangle { width: 10; height: 10 } }
                }
            }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    // Missing, hidden and blank initials all come back as an empty string, so an expected "" does
    // not tell them apart.
    const auto initials = [&](const char* key) {
        QQuickItem* text = avatarPart(scene.item(QString::fromLatin1(key)), "varnel.vexa_kit.avatar.initials");
        return text && text->isVisible() ? text->property("text").toString() : QString();
    };
    // A name never set and a name set to "" differ: the first shows a question mark, the second
    // nothing.
    EXPECT_EQ(initials("absent"), "?");
    // Two of the name's three syllables are kept.
    EXPECT_EQ(initials("korean"), QStringLiteral("김철"));
    EXPECT_EQ(initials("empty"), "");
    EXPECT_EQ(initials("child"), "") << "a child replaces the initials";
    // No size is given here, so 40 is the default diameter; the Xs avatar below is 24.
    EXPECT_EQ(scene.item("korean")->width(), 40);
    EXPECT_EQ(scene.item("korean")->height(), 40);
    EXPECT_EQ(scene.item("small")->width(), 24);

    QQuickItem* text = avatarPart(scene.item("korean"), "varnel.vexa_kit.avatar.initials");
    const QFont font = text->property("font").value<QFont>();
    EXPECT_EQ(font.weight(), QFont::DemiBold);
    EXPECT_LT(font.pixelSize(), 30) << "the platform's text scale does not reach the initials";
}

} // namespace
} // namespace varnel::vexa_kit
