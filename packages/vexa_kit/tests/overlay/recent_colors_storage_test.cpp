/*
 * Checks the store of recently picked colours through its history, its listeners and its disposal.
 * Each change enters through `addHistory`, which puts the colour in front, drops an earlier equal
 * one and then tells the listeners. The list is read back with `recentColors`. After `dispose` the
 * store keeps its list but takes no more changes.
 */
#include "vexa_kit/overlay/recent_colors_storage.h"

#include "vexa_core/color/core_color_tokens.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using vexa_core::CoreColor;

const CoreColor kRed(0xFFFF0000);
const CoreColor kBlue(0xFF0000FF);

TEST(RecentColorsStorage, RepickedColourMovesToTheFront)
{
    RecentColorsStorage store;
    store.addHistory(kRed);
    store.addHistory(kBlue);
    store.addHistory(kRed);
    EXPECT_EQ(store.recentColors(), QList<CoreColor>({kRed, kBlue}));
}

TEST(RecentColorsStorage, KeepsTheNewestTenAndHandsOutCopies)
{
    RecentColorsStorage store;
    // Adds 0x00 to 0x0B as the low byte; with room for ten, the two oldest, 0x00 and 0x01, fall
    // out.
    for (int i = 0; i < 12; ++i)
        store.addHistory(CoreColor(0xFF000000u + quint32(i)));
    const QList<CoreColor> colors = store.recentColors();
    ASSERT_EQ(colors.size(), 10);
    EXPECT_EQ(colors.first(), CoreColor(0xFF00000Bu));
    EXPECT_EQ(colors.last(), CoreColor(0xFF000002u));
    store.addHistory(kRed);
    EXPECT_EQ(colors.first(), CoreColor(0xFF00000Bu));
}

TEST(RecentColorsStorage, SameValueWithAnotherOpacityIsAnotherColour)
{
    RecentColorsStorage store;
    const CoreColor full = CoreColor::fromToken(vexa_core::CoreColorTokens::primary).resolvedTo(0xFF112233);
    // Resolves to the same value as `full`; only the opacity of 0.5 keeps the two entries apart.
    const CoreColor faded = CoreColor::fromToken(vexa_core::CoreColorTokens::primary, 0.5).resolvedTo(0xFF112233);
    store.addHistory(full);
    store.addHistory(faded);
    EXPECT_EQ(store.recentColors().size(), 2);
}

TEST(RecentColorsStorage, ListenerRemovingItselfStillRunsThisTimeOnly)
{
    RecentColorsStorage store;
    int selfCalls = 0;
    int otherCalls = 0;
    RecentColorsStorage::ListenerId self = 0;
    // Removes itself in the middle of a notification, which must not make the listener after it
    // miss its turn.
    self = store.addListener([&] {
        ++selfCalls;
        store.removeListener(self);
    });
    store.addListener([&] { ++otherCalls; });
    store.addHistory(kRed);
    store.addHistory(kBlue);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(otherCalls, 2);
}

TEST(RecentColorsStorage, DisposedStoreIgnoresChangesAndKeepsItsLastList)
{
    RecentColorsStorage store({kBlue});
    int calls = 0;
    store.addListener([&] { ++calls; });
    // The first listener is in place before this call and the second comes after; neither may run.
    store.dispose();
    store.addHistory(kRed);
    store.addListener([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(store.recentColors(), QList<CoreColor>({kBlue}));
}

} // namespace
} // namespace varnel::vexa_kit
