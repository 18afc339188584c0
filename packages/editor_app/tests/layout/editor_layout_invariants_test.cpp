// Random operation sequences, checked after every step against the invariants every layout keeps.
#include "editor_app/layout/editor_layout.h"

#include "editor_app/layout/editor_layout_tree.h"
#include "editor_app/layout/editor_tab_mru.h"
#include "editor_app/tests/layout/editor_layout_fixture.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <random>

using namespace varnel::editor_app;
using namespace varnel::editor_app::testing_support;

namespace {

// The five file tabs must stay in front: the rename step picks from the first five and reads them
// as file tabs, which would throw for the tool tab.
const QList<EditorTabId> invariantTabPool{fileTab("a"), fileTab("b"), fileTab("c"), fileTab("d"), fileTab("e"),
                                          previewToolTab()};

// Empty when the node keeps the tree flat, else what is wrong.
QString flatnessFault(const EditorLayoutNode& node)
{
    // A node that is no split is a group, which is flat by itself; this ends the recursion.
    const auto* split = std::get_if<EditorSplit>(&node);
    if (!split)
        return {};
    if (split->children.size() < 2)
        return QStringLiteral("split with fewer than two children: ") + toString(node);
    for (const auto& child : split->children) {
        // Comparing with the direct parent is enough, as the recursion does the same for each
        // deeper split.
        const auto* inner = std::get_if<EditorSplit>(&child);
        if (inner && inner->axis == split->axis)
            return QStringLiteral("split inside a split of its axis: ") + toString(node);
        if (const auto fault = flatnessFault(child); !fault.isEmpty())
            return fault;
    }
    return {};
}

// The previous step's group ids and next id: a group id new in this step must come from that next id,
// so an id that was handed out and went away never comes back.
struct IdLedger {
    // The starting values match a fresh single layout: group 1 exists and the next id is 2.
    QList<qint64> previousIds{1};
    qint64 nextGroupId = 2;
};

bool holdsTwice(const QList<EditorTabId>& tabs)
{
    for (qsizetype i = 0; i < tabs.size(); ++i) {
        // The search starts behind the tab itself, so a hit is a second copy.
        if (tabs.indexOf(tabs.at(i), i + 1) >= 0)
            return true;
    }
    return false;
}

// Must run once after each step and in order, since it compares with the ledger and then updates
// it. The ASSERT leaves only this function, so the caller has to look for failures itself.
void expectInvariants(const EditorLayout& layout, IdLedger& ledger)
{
    auto leaves = leafIds(layout.root());
    QList<qint64> groupIds;
    for (const auto& group : layout.groups()) {
        groupIds.append(group.id);
        EXPECT_FALSE(holdsTwice(group.tabs)) << group.toString().toStdString();
        if (group.activeTab) {
            EXPECT_TRUE(group.holds(*group.activeTab)) << group.toString().toStdString();
        }
    }
    ASSERT_FALSE(groupIds.isEmpty());
    // The tree and the group list may have different orders, so both are sorted before they are
    // compared. The search for neighbouring duplicates needs the sorting as well.
    std::sort(leaves.begin(), leaves.end());
    std::sort(groupIds.begin(), groupIds.end());
    EXPECT_EQ(leaves, groupIds);
    EXPECT_EQ(std::adjacent_find(groupIds.begin(), groupIds.end()), groupIds.end()) << "a group id twice";
    EXPECT_NE(layout.group(layout.activeGroupId()), nullptr);
    EXPECT_EQ(flatnessFault(layout.root()), QString());

    EXPECT_GE(layout.nextGroupId(), ledger.nextGroupId);
    // Say groups 1 and 2 exist, the next id is 3, and group 2 goes away. The ledger then holds
    // only 1, so a later group must have id 3 or higher, and a returning 2 fails.
    for (const auto id : groupIds) {
        EXPECT_LT(id, layout.nextGroupId());
        if (!ledger.previousIds.contains(id)) {
            EXPECT_GE(id, ledger.nextGroupId) << "id " << id << " reused";
        }
    }
    ledger.previousIds = groupIds;
    ledger.nextGroupId = layout.nextGroupId();
    // Activating the group that is already active must give back an equal layout.
    EXPECT_EQ(layout, layout.activateGroup(layout.activeGroupId()));
}

// Picks the operations and their arguments from one seeded generator, so a seed replays its
// sequence. The standard leaves the algorithm of the distribution open, so another standard
// library may give other steps for the same seed.
class RandomLayoutSteps {
public:
    explicit RandomLayoutSteps(unsigned seed) : random_(seed) {}

    EditorLayout step(const EditorLayout& layout)
    {
        const auto groupId = pickGroupId(layout);
        // Mostly a tab the chosen group holds, so that splits and moves take place.
        const auto* chosen = layout.group(groupId);
        // The group can be null here, as the id may name none. Otherwise three picks in four come
        // from its own tabs, and the empty check keeps pick() from an empty list.
        const auto tab = chosen && !chosen->tabs.isEmpty() && below(4) > 0 ? pick(chosen->tabs) : pick(invariantTabPool);
        const auto otherId = pickGroupId(layout);
        // Half of the steps go without the usage order, so the operations are tried with and
        // without it.
        const auto* mru = coin() ? &mru_ : nullptr;
        mru_.touch(tab);
        switch (below(12)) {
        case 0:
            return layout.open(tab);
        case 1:
            return layout.activate(tab, coin() ? std::optional(groupId) : std::nullopt);
        case 2:
            return layout.activateGroup(groupId);
        // Splits take three of the twelve numbers, because groups have to appear before moves and
        // closings between them can do much.
        case 3:
        case 10:
        case 11:
            return layout.split({.tab = tab, .beside = otherId,
                                 .direction = EditorSplitDirection(below(4)), .source = groupId,
                                 .copy = coin(), .mru = mru});
        // The index runs from -2 to 5, so it also falls before the start and behind the end of a
        // group's tabs.
        case 4:
            return layout.move({.tab = tab, .source = groupId, .target = otherId,
                                .index = coin() ? std::optional<qsizetype>(below(8) - 2) : std::nullopt,
                                .copy = coin(), .mru = mru});
        // Only a file tab can be handed to close(); for the tool tab the step leaves the layout as
        // it is.
        case 5:
            if (const auto* file = std::get_if<EditorFileTabId>(&tab))
                return layout.close(*file, mru);
            return layout;
        case 6:
            return layout.drop(tab, groupId, coin(), mru);
        // Both keys come from the same five, so a tab may be renamed to itself or to a key that is
        // already open. The latter must not leave a group holding the same tab twice.
        case 7:
            return layout.rename({{std::get<EditorFileTabId>(pick(invariantTabPool.mid(0, 5))).pathKey,
                                   std::get<EditorFileTabId>(pick(invariantTabPool.mid(0, 5))).pathKey}});
        // Each tab of the pool is wanted with a chance of two in three, so tabs both vanish and
        // appear, and now and then nothing is wanted.
        case 8: {
            QList<EditorTabId> wanted;
            for (const auto& candidate : invariantTabPool) {
                if (below(3) > 0)
                    wanted.append(candidate);
            }
            return layout.reconcile(wanted);
        }
        default:
            // Ids that name no group, on purpose.
            return layout.split({.tab = tab, .beside = layout.nextGroupId() + 3, .source = groupId});
        }
    }

private:
    // The bound must be at least 1, since the distribution needs a range that is not reversed.
    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }
    bool coin() { return below(2) == 1; }
    EditorTabId pick(const QList<EditorTabId>& tabs) { return tabs.at(below(int(tabs.size()))); }
    qint64 pickGroupId(const EditorLayout& layout)
    {
        // Now and then an id of a group that is gone or never was.
        if (below(8) == 0)
            return below(int(layout.nextGroupId()) + 2);
        // Relies on the layout having at least one group, which expectInvariants() asserts after
        // each step.
        return layout.groups().at(below(int(layout.groups().size()))).id;
    }

    std::mt19937 random_;
    EditorTabMru mru_;
};

} // namespace

TEST(EditorLayoutInvariants, HoldAfterEveryStepOfRandomSequences)
{
    for (unsigned seed = 1; seed <= 2000; ++seed) {
        RandomLayoutSteps steps(seed);
        auto layout = EditorLayout::single({});
        IdLedger ledger;
        for (int i = 0; i < 30; ++i) {
            // Kept so that a failure can print the layout before the step next to the one after
            // it.
            const auto before = layout;
            layout = steps.step(layout);
            expectInvariants(layout, ledger);
            // Stops at the first bad step, as later ones would start from a broken layout and hide
            // the cause.
            if (::testing::Test::HasFailure()) {
                FAIL() << "seed " << seed << ", step " << i << ": " << before.toString().toStdString() << " -> "
                       << layout.toString().toStdString();
            }
        }
    }
}
