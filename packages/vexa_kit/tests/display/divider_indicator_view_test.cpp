// The divider and indicator views in a scene: the line's length in a row and a layout, the
// separator's announced name in English and Korean, and the marker's place over its child.

#include "vexa_kit/locale/localizations_scope.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QAccessible>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// Returns an empty name both for an item without an accessible interface and for one whose name is
// empty, so callers can check a silent divider without a null check.
QString dividerAccessibleName(QQuickItem* item)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

TEST(DividerView, HasNoLengthInARowAndFillsALayout)
{
    // A Row places its children but never sizes them, so this divider shows its own implicit
    // length. The layout can stretch its children; there the vertical divider gets its length from
    // the preferred height.
    KitScene scene(R"(
        Item {
            Row {
                Divider { objectName: "inRow" }
                Rectangle { width: 20; height: 20 }
            }
            ColumnLayout {
                y: 40
                width: 200
                Divider { objectName: "inLayout" }
                Divider { objectName: "vertical"; orientation: DividerStyle.Vertical; Layout.preferredHeight: 30 }
            }
        })",
                   {"QtQuick.Layouts"});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    // A length of 0 with a thickness of 1: the divider adds no width of its own to a row.
    EXPECT_EQ(scene.item("inRow")->width(), 0);
    EXPECT_EQ(scene.item("inRow")->height(), 1);
    EXPECT_EQ(scene.item("inLayout")->width(), 200);
    EXPECT_EQ(scene.item("vertical")->width(), 1);
    EXPECT_EQ(scene.item("vertical")->height(), 30);
    // The missing length must not be reported as a QML warning either.
    EXPECT_TRUE(scene.takeWarnings().isEmpty());
}

TEST(DividerView, AnnouncesASeparatorOnlyWhenAskedInTheLocalesLanguage)
{
    // The two dividers differ only in isSeparator, so a name on the first alone must come from
    // that property.
    KitScene scene(R"(
        Column {
            width: 200
            Divider { objectName: "separator"; width: parent.width; isSeparator: true }
            Divider { objectName: "plain"; width: parent.width }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    QQuickItem* separator = scene.item("separator");
    EXPECT_EQ(dividerAccessibleName(separator), QStringLiteral("Separator"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(separator)->role(), QAccessible::Separator);
    EXPECT_TRUE(dividerAccessibleName(scene.item("plain")).isEmpty());

    auto* localizations = scene.find<LocalizationsScope>(QStringLiteral("varnel.vexa_kit.app.localizations"));
    ASSERT_TRUE(localizations);
    // Korean has to be among the supported locales before the system locale can select it. The
    // same divider is then read again without a new scene or a turn of the event loop, so its name
    // has to follow the change at once.
    localizations->setSupportedLocales({QLocale(QStringLiteral("en_US")), QLocale(QStringLiteral("ko_KR"))});
    localizations->setSystemLocale(QLocale(QStringLiteral("ko_KR")));
    EXPECT_EQ(dividerAccessibleName(separator), QStringLiteral("구분선"));
}

TEST(IndicatorView, PlacesTheRingedMarkerAgainstTheChildsCorner)
{
    // The plain child gives the indicator its size and the marker is a property of its own. The x
    // values only keep the three apart.
    KitScene scene(R"(
        Item {
            Indicator {
                objectName: "end"
                Rectangle { width: 40; height: 40 }
                marker: Rectangle { width: 10; height: 10 }
            }
            Indicator {
                objectName: "start"
                x: 100
                horizontalPosition: IndicatorStyle.Start
                Rectangle { width: 40; height: 40 }
                marker: Rectangle { width: 10; height: 10 }
            }
            Indicator {
                objectName: "center"
                x: 200
                horizontalPosition: IndicatorStyle.Center
                Rectangle { width: 40; height: 40 }
                marker: Rectangle { width: 10; height: 10 }
            }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    // Looks through the direct visual children, so positions are relative to the indicator and its
    // x in the scene plays no part. An absent marker yields an empty rectangle, which fails the
    // comparison instead of crashing.
    const auto markerOf = [&](const char* key) {
        QQuickItem* root = scene.item(QString::fromLatin1(key));
        for (QQuickItem* child : root->childItems())
            if (child->objectName() == QLatin1String("varnel.vexa_kit.indicator.marker"))
                return QRectF(child->position(), child->size());
        return QRectF();
    };
    // The size is the child's alone; the ring's overhang does not widen the indicator.
    EXPECT_EQ(scene.item("end")->width(), 40);
    // The box is 10 plus a ring of 2 on each side, so 14. At the end x is 40 - 14 + 2 = 28, which
    // leaves only the ring outside the child.
    EXPECT_EQ(markerOf("end"), QRectF(28, -2, 14, 14)) << "the marker's own corner at the child's";
    EXPECT_EQ(markerOf("start"), QRectF(-2, -2, 14, 14));
    // Centred across the child, (40 - 14) / 2 = 13, but still raised by the ring.
    EXPECT_EQ(markerOf("center"), QRectF(13, -2, 14, 14));
}

} // namespace
} // namespace varnel::vexa_kit
