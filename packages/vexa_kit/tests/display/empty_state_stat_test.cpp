// The empty state and the stat tile: their resolvers over the variant, tone and size rows, and their
// views: the icon tile only with an icon, the least height with centred content, the failure's alert
// semantics, and the stat's dash, unit on the value's baseline and border per variant.

#include "vexa_kit/display/empty_state_style.h"
#include "vexa_kit/display/stat_style.h"
#include "vexa_kit/semantics/vexa_semantics_resolver.h"
#include "vexa_kit/surface/surface_token_colour.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/preset_themes.h"

#include "vexa_core/color/core_color_tokens.h"

#include <QAccessible>
#include <gtest/gtest.h>
#include <limits>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;
using T = CoreColorTokens;

TEST(ResolveEmptyState, VariantRowsToneColoursAndTheStylesOwnFields)
{
    // At scaling 2 the least height, the text width, the padding and the tile all double; the view
    // test further down meets the plain 240 and 400 at scaling 1.
    const ThemeData scaled = presetLightTheme().copyWith({.scaling = 2});
    const ResolvedEmptyState normal = resolveEmptyState(scaled, std::nullopt, CoreEmptyStateTone::neutral,
                                                        CoreEmptyStateVariant::normal);
    EXPECT_EQ(normal.minHeight, 480);
    EXPECT_EQ(normal.maxWidth, 800);
    EXPECT_EQ(normal.padding, QMarginsF(64, 64, 64, 64));
    EXPECT_EQ(normal.iconContainerSize, 128);
    EXPECT_EQ(normal.iconRadius.topLeft, 9999) << "a round tile by default";
    EXPECT_EQ(normal.descriptionStyle.color(), surfaceTokenColour(scaled, T::onSurfaceVariant));
    EXPECT_EQ(normal.titleStyle.color(), surfaceTokenColour(scaled, T::onSurface));

    const ThemeData& theme = presetLightTheme();
    // Variant and tone are separate inputs: compact decides the measures, with no least height,
    // while failure decides the colours of the icon and its tile.
    const ResolvedEmptyState compact = resolveEmptyState(theme, std::nullopt, CoreEmptyStateTone::failure,
                                                         CoreEmptyStateVariant::compact);
    EXPECT_EQ(compact.minHeight, 0);
    EXPECT_EQ(compact.iconSize, 20);
    EXPECT_EQ(compact.iconColor, surfaceTokenColour(theme, T::error));
    EXPECT_EQ(compact.iconBackgroundColor, surfaceTokenColour(theme, T::errorContainer));
    EXPECT_EQ(compact.padding, QMarginsF(24, 24, 24, 24));
    EXPECT_EQ(compact.textGap, 6);

    const ResolvedEmptyState large = resolveEmptyState(theme, std::nullopt, CoreEmptyStateTone::success,
                                                       CoreEmptyStateVariant::large);
    // The margins run left, top, right, bottom, so large has more room above and below, 40, than
    // at its sides, 32.
    EXPECT_EQ(large.padding, QMarginsF(32, 40, 32, 40));
    EXPECT_EQ(large.iconGap, 20);

    // The icon style sets a colour and no size, so the two must be merged field by field: the
    // colour is replaced and the variant's 28 stays. An infinite width is a valid value that lifts
    // the limit and must come through unchanged.
    CoreEmptyStateStyle onlyColour;
    onlyColour.iconStyle = CoreIconStyle{.color = CoreColor::fromToken(T::primary)};
    onlyColour.maxWidth = std::numeric_limits<double>::infinity();
    onlyColour.iconBorderRadius = CoreBorderRadius{6, 6, 6, 6};
    const ResolvedEmptyState own = resolveEmptyState(theme, onlyColour, CoreEmptyStateTone::failure,
                                                     CoreEmptyStateVariant::normal);
    EXPECT_EQ(own.iconColor, surfaceTokenColour(theme, T::primary));
    EXPECT_EQ(own.iconSize, 28) << "the variant's icon size stays";
    // Replacing the icon's colour does not touch the tile behind it, which still follows the
    // failure tone.
    EXPECT_EQ(own.iconBackgroundColor, surfaceTokenColour(theme, T::errorContainer));
    EXPECT_TRUE(std::isinf(own.maxWidth));
    EXPECT_EQ(own.iconRadius.topLeft, 6);
}

TEST(ResolveStat, SizeRowsVariantRowsAndFixedTextColours)
{
    const ThemeData& theme = presetLightTheme();
    const ResolvedStat md = resolveStat(theme, std::nullopt, CoreStatVariant::outlined, CoreComponentSize::md);
    EXPECT_EQ(md.containerStyle.borderWidth, 1);
    EXPECT_EQ(md.containerStyle.borderColor, CoreColor::fromToken(T::outlineVariant));
    EXPECT_EQ(md.containerStyle.borderRadius, (CoreBorderRadius{16, 16, 16, 16}));
    EXPECT_EQ(md.gap, 10);
    EXPECT_EQ(md.unitGap, 4);
    EXPECT_EQ(md.unitStyle.style.fontWeight, 500);
    EXPECT_EQ(md.placeholderStyle.color(), surfaceTokenColour(theme, T::onSurfaceVariant));
    // The placeholder shares the value's font and differs in colour, so a dash in the value's
    // place keeps the same line height and baseline.
    EXPECT_EQ(md.placeholderStyle.font(), md.valueStyle.font());
    EXPECT_EQ(md.valueStyle.color(), surfaceTokenColour(theme, T::onSurface));

    const ResolvedStat filled = resolveStat(theme, std::nullopt, CoreStatVariant::filled, CoreComponentSize::md);
    EXPECT_EQ(filled.containerStyle.borderWidth, 0);

    struct Case {
        CoreComponentSize size;
        double gap;
    };
    // There are only two steps: xs and sm use 4, while lg and xl2 share the 10 already seen for
    // md.
    for (const Case c : {Case{CoreComponentSize::xs, 4}, Case{CoreComponentSize::sm, 4}, Case{CoreComponentSize::lg, 10},
                         Case{CoreComponentSize::xl2, 10}})
        EXPECT_EQ(resolveStat(theme, std::nullopt, CoreStatVariant::outlined, c.size).gap, c.gap) << int(c.size);

    // The value's colour is given through its text style and the label's through a field of its
    // own. Only the latter takes effect: the value stays onSurface, although the style asks for
    // error.
    CoreStatStyle own;
    own.valueStyle = CoreTextStyle{.color = CoreColor::fromToken(T::error)};
    own.labelColor = CoreColor::fromToken(T::primary);
    const ResolvedStat styled = resolveStat(theme, own, CoreStatVariant::outlined, CoreComponentSize::md);
    EXPECT_EQ(styled.valueStyle.color(), surfaceTokenColour(theme, T::onSurface)) << "a text style's colour is ignored";
    EXPECT_EQ(styled.labelStyle.color(), surfaceTokenColour(theme, T::primary));
}

// Finds a part at any depth by its object name, or returns null when it does not exist. Some
// checks rely on that null; others expect a part that exists but is hidden.
QQuickItem* partOf(QQuickItem* view, const char* key)
{
    return view->findChild<QQuickItem*>(QString::fromLatin1(key));
}

TEST(EmptyStateView, TileOnlyWithAnIconLeastHeightCentredAndFailureIsAnAlert)
{
    // The second state asks for an icon without supplying one. It is also 900 wide with a long
    // description, so the text meets its own width limit and not the region's edge.
    KitScene scene(R"(
        Row {
            EmptyState {
                objectName: "normal"; title: "Nothing here"; description: "Open a folder"; showIcon: true
                icon: Rectangle { width: 10; height: 10 }
            }
            EmptyState {
                objectName: "noIcon"; width: 900; title: "Nothing here"; showIcon: true
                description: "Open a folder from the menu, drop one on this window, or clone a repository to start working on a project here"
            }
            EmptyState {
                objectName: "compact"; variant: EmptyStateStyle.Compact; tone: EmptyStateStyle.Failure
                title: "Failed"; description: "Try again"; showIcon: true
                icon: Rectangle { width: 10; height: 10 }
            }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* normal = scene.item("normal");
    QQuickItem* noIcon = scene.item("noIcon");
    QQuickItem* compact = scene.item("compact");
    // The content is shorter than the least height, so the view stands at exactly 240.
    EXPECT_EQ(normal->height(), 240);
    EXPECT_LT(compact->height(), 240) << "compact has no least height";
    EXPECT_TRUE(partOf(normal, "varnel.vexa_kit.emptyState.tile")->isVisible());
    // The tile and the gap below it are present but invisible. Hiding the gap as well keeps an
    // empty strip from standing above the title.
    EXPECT_FALSE(partOf(noIcon, "varnel.vexa_kit.emptyState.tile")->isVisible());
    EXPECT_FALSE(partOf(noIcon, "varnel.vexa_kit.emptyState.iconGap")->isVisible());
    QQuickItem* description = partOf(noIcon, "varnel.vexa_kit.emptyState.description");
    EXPECT_EQ(description->width(), 400) << "a long description wraps within the default text width";
    EXPECT_GT(description->property("lineCount").toInt(), 1);
    // The description is 400 wide, so its middle is its left edge plus 200; that must be half of
    // the region's 900, which puts the left edge at 250.
    EXPECT_DOUBLE_EQ(description->mapToItem(noIcon, QPointF()).x() + 200, 450) << "centred in the region";
    QQuickItem* content = partOf(normal, "varnel.vexa_kit.emptyState.content");
    // The middle of the content is compared with half of 240, so the check holds whatever height
    // the fonts give the text.
    EXPECT_DOUBLE_EQ(content->y() + content->height() / 2, 120) << "centred in the least height";

    // The alert item is not created at all for a neutral state, so null is expected here and not a
    // hidden item.
    EXPECT_FALSE(partOf(normal, "varnel.vexa_kit.emptyState.alert")) << "a neutral state adds no semantics";
    QQuickItem* alert = partOf(compact, "varnel.vexa_kit.emptyState.alert");
    ASSERT_TRUE(alert);
    // Searched by type alone, since the resolver needs no object name to be found below the alert
    // item.
    auto* resolver = alert->findChild<VexaSemanticsResolver*>();
    ASSERT_TRUE(resolver);
    EXPECT_TRUE(resolver->resolved().mapped.liveRegion) << "the live-region flag, kept on the semantics item";
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(alert);
    ASSERT_TRUE(accessible);
    EXPECT_NE(accessible->role(), QAccessible::AlertMessage) << "Qt 6.4 has no live alert region to give it";
    // The alert item has no name of its own; it does not repeat the title or the description.
    EXPECT_TRUE(accessible->text(QAccessible::Name).isEmpty());
    // Compares the drawn colour with the resolved style that the view itself holds: its look
    // object's value property, unpacked from the QVariant. This ties the view to its resolver and
    // leaves the choice of colour to the resolver test.
    EXPECT_EQ(partOf(compact, "varnel.vexa_kit.emptyState.tile")->property("color").value<QColor>(),
              compact->property("look").value<QObject*>()->property("value").value<ResolvedEmptyState>().iconBackgroundColor);
}

TEST(StatView, ADashWithoutValueAndTheUnitOnTheValuesBaseline)
{
    // The first tile has a unit but no value, the second has both, so the unit's visibility can
    // depend only on the value.
    KitScene scene(R"(
        Column {
            Stat { objectName: "empty"; label: "Builds"; unit: "ms"; caption: "today" }
            Stat { objectName: "full"; label: "Builds"; value: "128"; unit: "ms"; caption: "today" }
            Stat { objectName: "filled"; label: "Builds"; value: "3"; caption: "today"; variant: StatStyle.Filled }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* empty = scene.item("empty");
    QQuickItem* full = scene.item("full");
    QQuickItem* emptyValue = partOf(empty, "varnel.vexa_kit.stat.value");
    ASSERT_TRUE(emptyValue);
    // The dash is shown by the same text item that shows a value, in the placeholder's muted
    // colour.
    EXPECT_EQ(emptyValue->property("text").toString(), QStringLiteral("—"));
    EXPECT_EQ(emptyValue->property("color").value<QColor>(), surfaceTokenColour(presetLightTheme(), T::onSurfaceVariant));
    // It is the unit's parent, its slot in the row, that is hidden, so the gap before the unit
    // goes with it.
    EXPECT_FALSE(partOf(empty, "varnel.vexa_kit.stat.unit")->parentItem()->isVisible()) << "no unit without a value";

    QQuickItem* value = partOf(full, "varnel.vexa_kit.stat.value");
    QQuickItem* unit = partOf(full, "varnel.vexa_kit.stat.unit");
    ASSERT_TRUE(unit->parentItem()->isVisible());
    // baselineOffset counts from each text's own top. The texts have different parents and may
    // differ in height, so both baselines are mapped into the tile before they are compared; equal
    // tops would not do.
    const QPointF valueBase = value->mapToItem(full, QPointF(0, value->baselineOffset()));
    const QPointF unitBase = unit->mapToItem(full, QPointF(0, unit->baselineOffset()));
    EXPECT_DOUBLE_EQ(unitBase.y(), valueBase.y()) << "one alphabetic baseline";
    // The unit starts at the value's right edge plus the unit gap of 4.
    EXPECT_DOUBLE_EQ(unit->mapToItem(full, QPointF()).x(), value->mapToItem(full, QPointF(value->width(), 0)).x() + 4);
    QQuickItem* label = partOf(full, "varnel.vexa_kit.stat.label");
    // The label's bottom edge plus the gap of 10 from the md row must meet the value's top.
    EXPECT_DOUBLE_EQ(value->mapToItem(full, QPointF()).y(), label->mapToItem(full, QPointF(0, label->height())).y() + 10)
            << "below the label by the md gap";
    // The label is the topmost part, so its corner shows the padding directly: 24 from the left
    // and 20 from the top.
    EXPECT_EQ(label->mapToItem(full, QPointF()), QPointF(24, 20)) << "inside the md padding";
}

} // namespace
} // namespace varnel::vexa_kit
