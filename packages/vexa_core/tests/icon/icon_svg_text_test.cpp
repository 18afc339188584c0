#include "vexa_core/icon/icon_svg_text.h"

#include "vexa_core/icon/core_icon_stroke.h"
#include "vexa_core/icon/core_vector_glyph.h"
#include "vexa_core/icon/icon_name.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace varnel::vexa_core;

namespace {

// The counter value a replaceIDs result used, from its first rewritten id.
int counterOf(const QString& svg)
{
    const auto match = QRegularExpression(QStringLiteral("vexa-icon-(\\d+)-")).match(svg);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace

TEST(BuildSvgString, WrapsTheBodyWithFixedAttributes)
{
    EXPECT_EQ(buildSvgString(QStringLiteral("<path d=\"M0 0\"/>"), 24, 24, 16),
              QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\" width=\"16.0\" "
                             "height=\"16.0\" aria-hidden=\"true\" role=\"img\"><path d=\"M0 0\"/></svg>"));
    EXPECT_TRUE(buildSvgString(QString(), 20, 24, 13.5).contains(QStringLiteral("viewBox=\"0 0 20 24\" width=\"13.5\" height=\"13.5\"")));
}

TEST(ReplaceIds, RewritesIdsAndEveryReferenceToThem)
{
    const QString body = QStringLiteral(
            "<defs><linearGradient id=\"a\"/><clipPath id=\"b.1\"/></defs>"
            "<rect fill=\"url(#a)\" clip-path=\"url(#b.1)\"/><use href=\"#a\"/><use xlink:href=\"#b.1\"/>"
            "<circle id=\"a\"/><text>url(#ab)</text>");
    const QString out = replaceIDs(body);
    const int n = counterOf(out);
    ASSERT_GE(n, 0);
    const QString a = QStringLiteral("vexa-icon-%1-a").arg(n);
    const QString b = QStringLiteral("vexa-icon-%1-b.1").arg(n);
    EXPECT_EQ(out, QStringLiteral("<defs><linearGradient id=\"%1\"/><clipPath id=\"%2\"/></defs>"
                                  "<rect fill=\"url(#%1)\" clip-path=\"url(#%2)\"/><use href=\"#%1\"/>"
                                  "<use xlink:href=\"#%2\"/><circle id=\"%1\"/><text>url(#ab)</text>")
                           .arg(a, b));
}

TEST(ReplaceIds, EveryCallUsesANewNumber)
{
    const QString body = QStringLiteral("<g id=\"x\"/>");
    const int first = counterOf(replaceIDs(body));
    EXPECT_EQ(replaceIDs(QStringLiteral("<path/>")), QStringLiteral("<path/>"));
    const int third = counterOf(replaceIDs(body));
    EXPECT_EQ(third, first + 2);
}

TEST(CoreIconStroke, FormatsNumbersWithAtMostFourDecimals)
{
    const struct {
        double x;
        const char* text;
    } cases[] = {{1.875, "1.875"}, {1.5, "1.5"}, {2.0, "2"},      {0.00004, "0"},   {-0.1, "-0.1"},
                 {1.23456, "1.2346"}, {-0.00004, "0"}, {0.0001, "0.0001"}, {12.05, "12.05"}, {std::nan(""), "0"},
                 {INFINITY, "0"}};
    for (const auto& c : cases)
        EXPECT_EQ(CoreIconStroke::formatNumber(c.x), QLatin1String(c.text)) << c.x;
}

TEST(CoreIconStroke, RewritesOnlyAnAuthoredWidthOfTwo)
{
    const QString body = QStringLiteral("<path stroke-width=\"2\"/><line stroke-width='2'/><rect stroke-width=\"1.5\"/>"
                                        "<circle stroke-width=\"20\"/>");
    EXPECT_EQ(CoreIconStroke::apply(body, 24, 16),
              QStringLiteral("<path stroke-width=\"1.875\"/><line stroke-width='1.875'/><rect stroke-width=\"1.5\"/>"
                             "<circle stroke-width=\"20\"/>"));
    EXPECT_EQ(CoreIconStroke::apply(body, 24, 24).left(31), QStringLiteral("<path stroke-width=\"1.5\"/><line"));
    EXPECT_EQ(CoreIconStroke::apply(body, 24, 32).left(31), QStringLiteral("<path stroke-width=\"1.5\"/><line"));
    // A quote mismatch is not an authored width.
    EXPECT_EQ(CoreIconStroke::apply(QStringLiteral("<p stroke-width=\"2'/>"), 24, 16), QStringLiteral("<p stroke-width=\"2'/>"));
    for (const auto& [width, size] : {std::pair{24, 0.0}, {0, 16.0}, {24, -4.0}, {24, double(NAN)}, {24, double(INFINITY)}})
        EXPECT_EQ(CoreIconStroke::apply(body, width, size), body) << width << " " << size;
    EXPECT_DOUBLE_EQ(CoreIconStroke::svgStrokeWidth(24, 16), 1.875);
    EXPECT_DOUBLE_EQ(CoreIconStroke::svgStrokeWidth(24, 48), 1.5);
}

TEST(IconValues, NamesAndGlyphsCompareByValue)
{
    const IconName check{QStringLiteral("lucide"), QStringLiteral("circle-check")};
    EXPECT_EQ(check.id(), QStringLiteral("lucide:circle-check"));
    EXPECT_EQ(check.toString(), check.id());
    EXPECT_EQ(qHash(check), qHash(IconName{QStringLiteral("lucide"), QStringLiteral("circle-check")}));
    EXPECT_NE(check, (IconName{QStringLiteral("lucid"), QStringLiteral("ecircle-check")}));

    const CoreVectorGlyph tip{QStringLiteral("M 0 0 L 0 4.0755 Z"), 1.328, 4.0755, CoreVectorFillRule::nonZero};
    EXPECT_EQ(tip, (CoreVectorGlyph{QStringLiteral("M 0 0 L 0 4.0755 Z"), 1.328, 4.0755, CoreVectorFillRule::nonZero}));
    EXPECT_NE(tip, (CoreVectorGlyph{tip.path, 1.328, 4.0755, CoreVectorFillRule::evenOdd}));
    EXPECT_EQ(int(CoreVectorFillRule::nonZero), 1);
    EXPECT_EQ(toString(CoreVectorFillRule::evenOdd), QStringLiteral("CoreVectorFillRule.evenOdd"));
}
