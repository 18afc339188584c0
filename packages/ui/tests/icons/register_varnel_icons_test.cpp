/*
 * Checks what registerVarnelIcons puts into an icon resolver, and the two tables, varnelIconTable
 * and varnelAddedIcons, behind it. The fixture tests start from a resolver with an absent cache
 * folder and a dead service address, call the registration, and then look icons up under the
 * "lucide:" prefix. The table tests use no resolver: they read the rows directly for their names,
 * their order and their stroke attributes, and ask Qt's SVG renderer whether each body parses.
 */
#include "ui/icons/register_varnel_icons.h"

#include "ui/icons/varnel_icon_bodies.h"
#include "vexa_kit/icons/icon_resolver.h"

#include <QSvgRenderer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

using vexa_core::IconSvgData;

// Keeps the rows' order and any repeated name, so callers can compare positions as well as
// contents.
QStringList namesOf(std::span<const VarnelIconBody> rows)
{
    QStringList names;
    for (const VarnelIconBody& row : rows)
        names << QLatin1String(row.name);
    return names;
}

// A cache folder that cannot be read and a service address nobody answers on: whatever resolves
// must come from what was registered.
class VarnelIconRegistration : public ::testing::Test {
protected:
    VarnelIconRegistration()
        : resolver_(vexa_kit::IconResolver::Setup{
                  .cacheFolder = folder_.filePath(QStringLiteral("missing/cache")),
                  .serviceBase = QUrl(QStringLiteral("https://127.0.0.1:9/")),
                  .timeout = std::chrono::milliseconds(1)})
    {
    }

    // Must stay declared before resolver_: members are initialised in declaration order, and the
    // resolver's setup calls folder_.filePath.
    QTemporaryDir folder_;
    vexa_kit::IconResolver resolver_;
};

TEST_F(VarnelIconRegistration, TableIconsAndAddedIconsResolveAtOnceAsTwentyFourSquareBodies)
{
    const QString history = QStringLiteral("lucide:history");
    // Both lookups have to fail first, otherwise the successes after registering would prove
    // nothing about the registration.
    EXPECT_FALSE(resolver_.get(history)) << "not in the kit's built-in set";
    EXPECT_FALSE(resolver_.get(QStringLiteral("lucide:pin")));

    registerVarnelIcons(resolver_);

    // The sample draws on both tables: "history" and "square-dashed" are added icons, the other
    // three are rows of the main table.
    for (const QString& name : {QStringLiteral("pin"), QStringLiteral("history"), QStringLiteral("trash-2"),
                                QStringLiteral("mouse-pointer-click"), QStringLiteral("square-dashed")}) {
        const std::optional<IconSvgData> data = resolver_.get(QStringLiteral("lucide:") + name);
        // Stops the test on a missing icon, because the next lines dereference the optional.
        ASSERT_TRUE(data) << name.toStdString();
        EXPECT_EQ(data->width, 24) << name.toStdString();
        EXPECT_EQ(data->height, 24) << name.toStdString();
    }
    EXPECT_TRUE(resolver_.get(history)->body.contains(QStringLiteral("M3 12a9 9 0 1 0 9-9")))
            << "an alias takes its parent's drawing";
}

TEST_F(VarnelIconRegistration, RegisteringAgainChangesNothing)
{
    registerVarnelIcons(resolver_);
    // Holds copies of the icon data by value, so the second registration cannot alter what it is
    // compared with.
    QHash<QString, IconSvgData> first;
    const QStringList names = namesOf(varnelIconTable()) + namesOf(varnelAddedIcons());
    for (const QString& name : names)
        first.insert(name, *resolver_.get(QStringLiteral("lucide:") + name));

    registerVarnelIcons(resolver_);

    for (const QString& name : names)
        EXPECT_EQ(resolver_.get(QStringLiteral("lucide:") + name), first.value(name)) << name.toStdString();
}

TEST_F(VarnelIconRegistration, RegisteredBodiesWinOverTheBuiltInSet)
{
    const QString check = QStringLiteral("lucide:check");
    // Seeds the name with a 16 by 16 body before registering, so a width of 24 afterwards can only
    // mean that the earlier entry was replaced.
    resolver_.registerIcon(check, IconSvgData{QStringLiteral("<path d=\"M0 0\"/>"), 16, 16});

    registerVarnelIcons(resolver_);

    EXPECT_EQ(resolver_.get(check)->width, 24);
    EXPECT_NE(resolver_.get(check)->body, QStringLiteral("<path d=\"M0 0\"/>"));
}

TEST(VarnelIconTable, HoldsTheSeventyThreeNamesInOrderAndTheAddedOnes)
{
    const QStringList table = namesOf(varnelIconTable());
    // An assertion rather than an expectation, since at(61) below needs a table that long.
    ASSERT_EQ(table.size(), 73);
    EXPECT_EQ(table.first(), QStringLiteral("pin"));
    EXPECT_EQ(table.at(7), QStringLiteral("arrow-left"));
    EXPECT_EQ(table.at(61), QStringLiteral("trash-2"));
    EXPECT_EQ(table.last(), QStringLiteral("mouse-pointer-click"));
    EXPECT_EQ(namesOf(varnelAddedIcons()),
              (QStringList{QStringLiteral("square-dashed"), QStringLiteral("book-open"), QStringLiteral("messages-square"),
                           QStringLiteral("code-xml"), QStringLiteral("history"), QStringLiteral("cpu"), QStringLiteral("wrench"),
                           QStringLiteral("bug"), QStringLiteral("leaf"), QStringLiteral("thumbs-up"), QStringLiteral("image-plus"),
                           QStringLiteral("arrow-right")}));
    // The tables must share no name: both are looked up under the same prefix, so a shared name
    // would leave two bodies for one key.
    for (const QString& name : namesOf(varnelAddedIcons()))
        EXPECT_FALSE(table.contains(name)) << name.toStdString();
}

TEST(VarnelIconTable, EveryBodyIsAnUnfilledRoundStrokeOfWidthTwoThatDraws)
{
    // Begin and end come from separate calls, which is valid only because each call views the same
    // stored rows.
    std::vector<VarnelIconBody> rows(varnelIconTable().begin(), varnelIconTable().end());
    rows.insert(rows.end(), varnelAddedIcons().begin(), varnelAddedIcons().end());
    for (const VarnelIconBody& row : rows) {
        const QString body = QString::fromUtf8(row.body);
        // A plain substring match, so the attributes must appear in exactly this order and
        // spacing.
        EXPECT_TRUE(body.contains(QStringLiteral("fill=\"none\" stroke=\"currentColor\" stroke-linecap=\"round\" "
                                                 "stroke-linejoin=\"round\" stroke-width=\"2\"")))
                << row.name;
        // A body is only a fragment; the renderer needs a root element with the SVG namespace
        // around it before it can parse it.
        const QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\">%1</svg>").arg(body);
        EXPECT_TRUE(QSvgRenderer(svg.toUtf8()).isValid()) << row.name;
    }
}

} // namespace
} // namespace varnel::ui
