/*
 * Exercises how declared pane fractions become a layout and how dividers then move space between
 * panes. Resolving turns the fractions into sizes that add up to 1, with a floor and a ceiling per
 * pane. Moving a divider returns a new layout, or nullopt if nothing would change, and leaves the
 * original as it was.
 */
#include "vexa_core/component/contracts/resizable/resizable_layout.h"

#include "base/failures.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;

namespace {

using Pane = CoreResizablePaneData<QString>;

// Each pair is the initial fraction followed by the minimum fraction.
QList<Pane> panes(std::initializer_list<std::pair<double, double>> fractions)
{
    QList<Pane> result;
    for (const auto& [initial, minimum] : fractions)
        result.append(Pane{QStringLiteral("pane"), initial, minimum});
    return result;
}

// The size check is fatal because the loop indexes both lists with the same counter.
void expectNear(const QList<double>& actual, const QList<double>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-12) << "at " << i;
}

} // namespace

TEST(CoreResizableLayout, ResolveRepairsAndFitsDeclaredFractions)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Unusable fractions fall back to equal shares. Minimums of 0.7 and 0.6 exceed the whole, so
    // both are divided by their sum, 1.3. In the three-pane row the last pane is lifted to its
    // floor of 0.2 and the others split the remaining 0.8. Minimums of 3 and -2 are clamped to 1
    // and 0.
    const struct {
        QList<Pane> panes;
        QList<double> sizes;
        QList<double> floors;
    } cases[] = {
        {panes({{2, 0}, {1, 0}}), {2.0 / 3, 1.0 / 3}, {0, 0}},
        {panes({{0, 0}, {-1, 0}}), {0.5, 0.5}, {0, 0}},
        {panes({{qQNaN(), qQNaN()}, {inf, inf}}), {0.5, 0.5}, {0, 0}},
        {panes({{0.9, 0.7}, {0.1, 0.6}}), {0.7 / 1.3, 0.6 / 1.3}, {0.7 / 1.3, 0.6 / 1.3}},
        {panes({{0.5, 0}, {0.5, 0}, {0.0, 0.2}}), {0.4, 0.4, 0.2}, {0, 0, 0.2}},
        {panes({{1, 3}, {1, -2}}), {1, 0}, {1, 0}},
        {panes({{0.3, 0.1}}), {1.0}, {0.1}},
    };
    for (const auto& c : cases) {
        const CoreResizableLayout layout = CoreResizableLayout::resolve(c.panes);
        expectNear(layout.sizes(), c.sizes);
        expectNear(layout.floors(), c.floors);
        EXPECT_EQ(layout.ceilings(), QList<double>(c.panes.size(), 1.0));
    }
    EXPECT_EQ(CoreResizableLayout::resolve(QList<Pane>{}), CoreResizableLayout());
}

TEST(CoreResizableLayout, DividerMovesWithinItsRange)
{
    const CoreResizableLayout layout = CoreResizableLayout::resolve(panes({{0.5, 0.1}, {0.5, 0.34}}));
    // The first pane can grow until the second is down to its floor: 0.5 + 0.5 - 0.34 = 0.66.
    const CoreResizableDividerRange range = layout.dividerRange(0);
    EXPECT_NEAR(range.max, 0.66, 1e-12);
    EXPECT_EQ(range.min, 0.1);
    EXPECT_EQ(range.now, 0.5);

    // 0.5 + 0.3 = 0.8 is beyond the range, so the move stops at 0.66.
    const std::optional<CoreResizableLayout> moved = layout.moveDivider(0, 0.3);
    ASSERT_TRUE(moved);
    expectNear(moved->sizes(), {0.66, 0.34});
    EXPECT_EQ(moved->floors().constData(), layout.floors().constData()); // shared, not copied
    EXPECT_EQ(layout.sizes(), (QList<double>{0.5, 0.5}));

    const std::optional<CoreResizableLayout> shrunk = layout.moveDivider(0, -2);
    ASSERT_TRUE(shrunk);
    expectNear(shrunk->sizes(), {0.1, 0.9});

    // An infinite delta is refused rather than clamped to the bound, unlike the large finite -2
    // above.
    for (double delta : {0.0, qQNaN(), std::numeric_limits<double>::infinity()})
        EXPECT_EQ(layout.moveDivider(0, delta), std::nullopt) << delta;
    EXPECT_EQ(moved->moveDivider(0, 0.01), std::nullopt); // already at its bound
}

TEST(CoreResizableLayout, OnlyTheTwoNeighboursTradeSpace)
{
    const CoreResizableLayout layout = CoreResizableLayout::resolve(panes({{1, 0}, {1, 0}, {2, 0}}));
    // The sizes start as 0.25, 0.25 and 0.5. Divider 1 sits between the second and third panes, so
    // 0.1 passes between those two and the first keeps its share.
    const std::optional<CoreResizableLayout> moved = layout.moveDivider(1, 0.1);
    ASSERT_TRUE(moved);
    expectNear(moved->sizes(), {0.25, 0.35, 0.4});
}

TEST(CoreResizableLayout, DividerIndexMustNameADivider)
{
    // A single pane has no divider, which makes even index 0 invalid.
    const CoreResizableLayout single = CoreResizableLayout::resolve(panes({{1, 0}}));
    EXPECT_THROW(single.dividerRange(0), varnel::InvalidArgumentError);
    EXPECT_THROW(single.moveDivider(-1, 0.1), varnel::InvalidArgumentError);
}

TEST(CoreResizableLayout, DeclaresSameGeometryIgnoresContents)
{
    QList<Pane> a = panes({{1, 0.1}, {2, 0.2}});
    QList<Pane> b = a;
    // Writing through b detaches it from a, since QList shares its storage until a write.
    b[0].child = QStringLiteral("other");
    EXPECT_TRUE(CoreResizableLayout::declaresSameGeometry(a, b));
    b[1].minFraction = 0.3;
    EXPECT_FALSE(CoreResizableLayout::declaresSameGeometry(a, b));
    EXPECT_FALSE(CoreResizableLayout::declaresSameGeometry(a, panes({{1, 0.1}})));

    const QList<Pane> withNaN = panes({{qQNaN(), 0}});
    EXPECT_TRUE(CoreResizableLayout::declaresSameGeometry(withNaN, withNaN));
    // NaN never equals NaN, so separately built lists differ, while the same list compared with
    // itself still matches.
    EXPECT_FALSE(CoreResizableLayout::declaresSameGeometry(withNaN, panes({{qQNaN(), 0}})));
    EXPECT_EQ(toString(CoreResizableDirection::vertical), QStringLiteral("CoreResizableDirection.vertical"));
}
