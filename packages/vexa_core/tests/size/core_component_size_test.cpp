/*
 * Checks how a size table is searched when the asked size has no usable row, and pins control
 * heights and the numeric positions and printed names of the size, density and clip enumerations.
 * The search takes the exact row, then the nearest smaller filled one, then a larger one, and
 * throws StateError when nothing is filled. An empty optional or a null pointer counts as an
 * unfilled row.
 */
#include "vexa_core/size/core_component_size.h"

#include "vexa_core/size/core_control_size.h"
#include "vexa_core/size/core_density.h"
#include "vexa_core/util/core_clip_mode.h"
#include "base/failures.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;

TEST(ResolveSizeRow, PrefersExactThenSmallerThenLarger)
{
    // With rows only at sm and lg, md falls to sm although lg is just as near, xl2 falls past xl
    // to lg, and xs, having nothing smaller, rises to sm.
    const std::map<CoreComponentSize, QString> rows{{CoreComponentSize::sm, QStringLiteral("sm")},
                                                     {CoreComponentSize::lg, QStringLiteral("lg")}};
    const struct {
        CoreComponentSize asked;
        const char* expected;
    } cases[] = {{CoreComponentSize::md, "sm"},  {CoreComponentSize::xs, "sm"}, {CoreComponentSize::xl2, "lg"},
                 {CoreComponentSize::lg, "lg"},  {CoreComponentSize::sm, "sm"}, {CoreComponentSize::xl, "lg"}};
    for (const auto& c : cases)
        EXPECT_EQ(resolveSizeRow(rows, c.asked), QLatin1String(c.expected)) << toString(c.asked).toStdString();
}

TEST(ResolveSizeRow, NullRowsCountAsMissing)
{
    const std::map<CoreComponentSize, std::optional<int>> rows{
            {CoreComponentSize::xs, std::nullopt}, {CoreComponentSize::md, std::nullopt}, {CoreComponentSize::xl, 5}};
    // The null md row and the null xs below it are both passed over, so the search turns upward to
    // xl.
    EXPECT_EQ(resolveSizeRow(rows, CoreComponentSize::md), 5);
    EXPECT_EQ(resolveSizeRow(rows, CoreComponentSize::xl2), 5);

    const int row = 7;
    const std::map<CoreComponentSize, const int*> pointers{{CoreComponentSize::sm, nullptr}, {CoreComponentSize::lg, &row}};
    EXPECT_EQ(resolveSizeRow(pointers, CoreComponentSize::sm), &row);
    // An empty string is a row like any other.
    const std::map<CoreComponentSize, QString> texts{{CoreComponentSize::sm, QString()}, {CoreComponentSize::lg, QStringLiteral("lg")}};
    EXPECT_EQ(resolveSizeRow(texts, CoreComponentSize::md), QString());
}

TEST(ResolveSizeRow, FailsOnATableWithoutRows)
{
    const std::map<CoreComponentSize, std::optional<int>> onlyNulls{{CoreComponentSize::md, std::nullopt}};
    for (const auto& table : {std::map<CoreComponentSize, std::optional<int>>{}, onlyNulls}) {
        try {
            resolveSizeRow(table, CoreComponentSize::md);
            // Reached only if the call returns; without it a missing exception would let the test
            // pass.
            ADD_FAILURE() << "no failure";
        } catch (const varnel::StateError& error) {
            EXPECT_EQ(error.text(), QStringLiteral("Bad state: size table has no entry for any CoreComponentSize"));
        }
    }
}

TEST(CoreControlSize, RungsAreExactHeights)
{
    // The comparison has no tolerance: 40.5 is not taken for 40.
    EXPECT_TRUE(CoreControlSize::isRung(40.0));
    EXPECT_TRUE(CoreControlSize::isRung(64.0));
    EXPECT_FALSE(CoreControlSize::isRung(36.0));
    EXPECT_FALSE(CoreControlSize::isRung(40.5));
}

TEST(SizeEnumerations, KeepTheirPositions)
{
    // Inserting or reordering enumerators shifts these integers.
    EXPECT_EQ(int(CoreComponentSize::xl2), 5);
    EXPECT_EQ(toString(CoreComponentSize::xl2), QStringLiteral("CoreComponentSize.xl2"));
    EXPECT_EQ(int(CoreDensity::standard), 1);
    EXPECT_EQ(toString(CoreDensity::standard), QStringLiteral("CoreDensity.standard"));
    EXPECT_EQ(int(CoreClipMode::hardEdge), 1);
    EXPECT_EQ(toString(CoreClipMode::hardEdge), QStringLiteral("CoreClipMode.hardEdge"));
}
