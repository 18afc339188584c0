// What the root decides in C++: the stock controls' palette, the delegates in force, and whether
// the window has routes and where its navigator goes.

#include "vexa_kit/app/vexa_app_state.h"

#include "vexa_core/theme/core_theme_presets.h"

#include <QGuiApplication>
#include <QPalette>
#include <QQmlComponent>
#include <QQmlEngine>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// The expected colours are read from the same ThemeObject that is handed in, so the test pins
// which role feeds which palette entry, not the colour values.
TEST(ControlPalette, TakesTheSchemesNearestRolesOrTheApplicationsPalette)
{
    const ThemeObject dark(ThemeData::fromCore(vexa_core::CoreThemePresets::dark()));
    const ControlPalette palette = ControlPalette::of(&dark);
    EXPECT_EQ(palette.window, dark.surface());
    EXPECT_EQ(palette.base, dark.surfaceContainerLowest());
    EXPECT_EQ(palette.highlight, dark.primary());
    EXPECT_EQ(palette.highlightedText, dark.onPrimary());
    EXPECT_EQ(palette.toolTipBase, dark.inverseSurface());
    EXPECT_EQ(palette.mid, dark.outlineVariant());

    // Without a theme there are no roles to take, and the stock controls keep the application's
    // own colours.
    EXPECT_EQ(ControlPalette::of(nullptr).window, QGuiApplication::palette().window().color());
}

TEST(VexaAppState, RoutesDecideWhereTheNavigatorGoes)
{
    QQmlEngine engine;
    // The component has no source; it only has to be a non-null pointer for the home and the
    // route.
    QQmlComponent home(&engine);
    QQuickItem content;
    QQuickItem wrapper;
    // One row of inputs and the three answers expected for it. A null host means the navigator has
    // nowhere to go.
    struct Case {
        const char* name;
        bool withHome;
        QVariantMap routes;
        QQuickItem* wrapper;
        bool hasRoutes;
        bool showsContent;
        QQuickItem* host;
    };
    // A home or a named route is enough to count as routes. The navigator then goes into the
    // wrapper if there is one, else into the content item. A wrapper alone shows content but hosts
    // no navigator.
    const Case cases[] = {
            {"nothing", false, {}, nullptr, false, false, nullptr},
            {"a home", true, {}, nullptr, true, true, &content},
            {"a named route", false, {{"/", QVariant::fromValue(&home)}}, nullptr, true, true, &content},
            {"a wrapper alone", false, {}, &wrapper, false, true, nullptr},
            {"a home in a wrapper", true, {}, &wrapper, true, true, &wrapper},
    };
    for (const auto& c : cases) {
        // Each row gets a fresh state, so no setting carries over from the row before.
        VexaAppState state;
        state.setContentItem(&content);
        state.setHome(c.withHome ? &home : nullptr);
        state.setRoutes(c.routes);
        state.setWrapperItem(c.wrapper);
        EXPECT_EQ(state.hasRoutes(), c.hasRoutes) << c.name;
        EXPECT_EQ(state.showsContent(), c.showsContent) << c.name;
        EXPECT_EQ(state.navigatorHost(), c.host) << c.name;
    }
}

TEST(VexaAppState, TheKitsDelegateComesAfterTheCallers)
{
    VexaAppState state;
    VexaLocalizationsDelegate callers;
    auto list = state.localizationsDelegates();
    // Appends through the list property, the way QML fills it.
    list.append(&list, &callers);
    const QVariantList delegates = state.delegates();
    // Must hold before first() and last() are read, since both need a list that is not empty.
    ASSERT_EQ(delegates.size(), 2);
    EXPECT_EQ(delegates.first().value<QObject*>(), &callers);
    // The kit's delegate has the same type as the caller's, so the type alone would not tell them
    // apart; the next check compares the pointers.
    EXPECT_TRUE(qobject_cast<VexaLocalizationsDelegate*>(delegates.last().value<QObject*>()));
    EXPECT_NE(delegates.last().value<QObject*>(), &callers);
}

} // namespace
} // namespace varnel::vexa_kit
