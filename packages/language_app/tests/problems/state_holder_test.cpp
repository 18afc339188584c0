/*
 * Drives one holder of an int through a single scripted run in which each step starts from the
 * state the last one left, counting notifications on the way: 0 to 5 gives one, a second 5 none, 5
 * to 6 another.
 */
#include "language_app/problems/state_holder.h"

#include <gtest/gtest.h>

namespace {

using varnel::language_app::StateHolder;

struct Set {
    int value = 0;
};
struct Bump {};
using Event = std::variant<Set, Bump>;

TEST(StateHolder, RunsHandlersAtOnceIgnoresEqualStatesAndEverythingAfterClosing)
{
    int notified = 0;
    StateHolder<int, Event> holder(0, [&notified] { ++notified; });
    holder.on<Set>([&holder](const Set& event) { holder.emitState(event.value); });
    holder.on<Bump>([&holder](const Bump&) { holder.emitState(holder.state() + 1); });

    holder.add(Set{5});
    EXPECT_EQ(holder.state(), 5);
    EXPECT_EQ(notified, 1);

    holder.add(Set{5});
    EXPECT_EQ(notified, 1);

    holder.add(Bump{});
    EXPECT_EQ(holder.state(), 6);
    EXPECT_EQ(notified, 2);

    // Both ways in are tried after closing; had either worked, the state would be 7 or 9.
    holder.close();
    holder.add(Bump{});
    holder.emitState(9);
    EXPECT_EQ(holder.state(), 6);
    EXPECT_EQ(notified, 2);
}

} // namespace
