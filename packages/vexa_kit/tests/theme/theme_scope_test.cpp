/*
 * Checks how a theme published on a scope item reaches the items below it. A reader is the
 * attached `Theme` object of a child item, which takes its data from the nearest scope above and
 * signals when that changes.
 */
#include "vexa_kit/theme/theme.h"
#include "vexa_kit/theme/theme_scope.h"

#include "vexa_core/theme/core_theme_presets.h"

#include <QtQml/qqml.h>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using vexa_core::CoreThemePresets;

TEST(ThemeScope, AnEqualThemeNotifiesNoReader)
{
    ThemeScope scope;
    QQuickItem child(&scope);
    scope.publish(ThemeData::fromCore(CoreThemePresets::light()));
    auto* reader = qobject_cast<Theme*>(qmlAttachedPropertiesObject<Theme>(&child, true));
    ASSERT_TRUE(reader);
    // The pointer is kept to show later that an equal theme leaves the same object in place, not
    // merely an equal one.
    ThemeObject* shown = reader->data();
    ASSERT_TRUE(shown);
    int changes = 0;
    QObject watch; // ends the counting before the scene is torn down
    // Locals are destroyed in reverse order, so `watch` goes before the counter and the items, and
    // the connection goes with it.
    QObject::connect(reader, &Theme::dataChanged, &watch, [&] { ++changes; });

    scope.publish(ThemeData::fromCore(CoreThemePresets::light()));
    // This is the second way in: a distinct object with equal contents. The comparison must be by
    // value for the reader to stay quiet.
    ThemeObject equal(ThemeData::fromCore(CoreThemePresets::light()));
    scope.setTheme(&equal);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(reader->data(), shown);

    scope.publish(ThemeData::fromCore(CoreThemePresets::dark()));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(reader->data()->dark());
}

TEST(ThemeScope, ReaderTakesTheNearestScope)
{
    ThemeScope outer;
    ThemeScope inner(&outer);
    QQuickItem child(&inner);
    outer.publish(ThemeData::fromCore(CoreThemePresets::light()));
    inner.publish(ThemeData::fromCore(CoreThemePresets::dark()));
    // Both scopes are above the child, so the dark theme can only come from the inner one winning.
    EXPECT_EQ(Theme::of(&child), ThemeData::fromCore(CoreThemePresets::dark()));
    // A scope reads the theme of the scope above it, not its own.
    EXPECT_EQ(Theme::of(&inner), ThemeData::fromCore(CoreThemePresets::light()));
}

} // namespace
} // namespace varnel::vexa_kit
