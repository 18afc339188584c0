// The resolved-style mechanism with the small example view that README.md shows: a badge whose fill
// comes from its resolver, re-resolved when the theme or an input changes, told only when it differs.

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/theme/resolved_style.h"
#include "vexa_kit/theme/theme_scope.h"

#include "vexa_core/theme/core_theme_presets.h"

#include <QColor>
#include <vector>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using vexa_core::CoreThemePresets;

struct BadgeLook {
    Q_GADGET
    Q_PROPERTY(QColor fill MEMBER fill)

public:
    QColor fill;
    bool operator==(const BadgeLook&) const = default;
};

int resolutions = 0;

BadgeLook resolveBadge(const ThemeData& theme, bool selected, bool enabled)
{
    ++resolutions;
    const auto& scheme = theme.colorScheme();
    const auto token = !enabled ? scheme.outlineVariant() : selected ? scheme.primary() : scheme.surfaceContainerHigh();
    return {CoreColorToToolkit::toValue(scheme.resolve(token))};
}

class BadgeStyle : public ResolvedStyleOf<BadgeLook> {
    Q_OBJECT
    Q_PROPERTY(varnel::vexa_kit::BadgeLook value READ value NOTIFY valueChanged)
    Q_PROPERTY(bool selected READ selected WRITE setSelected)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled)

public:
    using ResolvedStyleOf::ResolvedStyleOf;

    bool selected() const { return selected_; }
    void setSelected(bool selected) { update(selected_, selected); }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { update(enabled_, enabled); }

protected:
    BadgeLook resolve(const ThemeData& theme) const override { return resolveBadge(theme, selected_, enabled_); }

private:
    bool selected_ = false;
    bool enabled_ = true;
};

QColor colour(const ThemeData& theme, const vexa_core::CoreColor& (vexa_core::ResolvedColorScheme::*role)() const)
{
    return CoreColorToToolkit::toValue(theme.colorScheme().resolve((theme.colorScheme().*role)()));
}

TEST(ResolvedStyle, ResolvesAgainOnlyForADifferentResultAndOncePerThemeSwitch)
{
    const ThemeData light = ThemeData::fromCore(CoreThemePresets::light());
    const ThemeData dark = ThemeData::fromCore(CoreThemePresets::dark());
    ThemeScope scope;
    scope.publish(light);
    QQuickItem view(&scope);
    BadgeStyle style(&view);
    style.setSelected(true);
    style.componentComplete();
    EXPECT_EQ(style.value().fill, colour(light, &vexa_core::ResolvedColorScheme::primary));

    int notified = 0;
    QObject watch; // ends the counting before the scene is torn down
    QObject::connect(&style, &ResolvedStyle::valueChanged, &watch, [&] { ++notified; });
    style.setEnabled(false);
    EXPECT_EQ(notified, 1);
    // Disabled, selection does not change the fill: resolved again, nobody told.
    style.setSelected(false);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(style.value().fill, colour(light, &vexa_core::ResolvedColorScheme::outlineVariant));

    resolutions = 0;
    scope.publish(dark);
    EXPECT_EQ(resolutions, 1);
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(style.value().fill, colour(dark, &vexa_core::ResolvedColorScheme::outlineVariant));

    // An equal theme from another object is no switch.
    scope.publish(ThemeData::fromCore(CoreThemePresets::dark()));
    EXPECT_EQ(resolutions, 1);
}

TEST(ResolvedStyle, OutsideAnyThemeHoldsTheDefaultResult)
{
    QQuickItem view;
    BadgeStyle style(&view);
    style.componentComplete();
    EXPECT_EQ(style.value(), BadgeLook{});
    EXPECT_FALSE(style.settled());
}

TEST(ResolvedStyle, SettlesOnlyAfterItsFirstThemedValueHasBeenHandedOut)
{
    const ThemeData light = ThemeData::fromCore(CoreThemePresets::light());
    ThemeScope scope;
    scope.publish(light);
    QQuickItem view;
    BadgeStyle style(&view);
    style.componentComplete();
    ASSERT_FALSE(style.settled());

    // A view's colour binding reads `settled` while the first themed value arrives: it must still
    // be false then, or the view would animate from the default colour.
    std::vector<bool> settledAtChange;
    QObject watch;
    QObject::connect(&style, &ResolvedStyle::valueChanged, &watch, [&] { settledAtChange.push_back(style.settled()); });
    int settledSignals = 0;
    QObject::connect(&style, &ResolvedStyle::settledChanged, &watch, [&] { ++settledSignals; });
    view.setParentItem(&scope);
    EXPECT_EQ(settledAtChange, std::vector<bool>{false});
    EXPECT_TRUE(style.settled());
    EXPECT_EQ(style.value().fill, colour(light, &vexa_core::ResolvedColorScheme::surfaceContainerHigh));

    style.setSelected(true);
    EXPECT_EQ(settledAtChange, (std::vector<bool>{false, true}));
    EXPECT_EQ(settledSignals, 1);
}

} // namespace
} // namespace varnel::vexa_kit

#include "resolved_style_test.moc"
