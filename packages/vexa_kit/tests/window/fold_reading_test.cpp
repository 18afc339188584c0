// Fold readings as a feed reports them: parsing a "read" reply, where every malformed message is the
// unavailable reading, and the display features a reading puts into a window.

#include "vexa_kit/window/fold_reading.h"

#include <QVariantMap>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// The status is a QVariant rather than a string so that a test can also send one of the wrong
// type, such as the number 3. The single division is wrapped in a list, because a message holds
// its divisions as a list even when there is one.
QVariantMap foldMessage(const QVariant& status, const QVariantMap& division)
{
    return {{"status", status}, {"divisions", QVariantList{division}}};
}

// A division as high as the 1200 x 800 window the tests ask about. The defaults give a line
// without width at x 600; upright(580, 40) gives a band from 580 to 620, whose centre is the same
// 600.
QVariantMap upright(double left = 600, double width = 0)
{
    return {{"left", left}, {"top", 0}, {"width", width}, {"height", 800}, {"active", true}};
}

TEST(FoldReading, PartlyOpenActiveDivisionIsAHalfOpenedBandAndFullyOpenAFlatCentreLine)
{
    const FoldReading half = FoldReading::fromMessage(foldMessage("partiallyOpen", upright()));
    EXPECT_EQ(half, (FoldReading{FoldHingeStatus::partiallyOpen, {{QRectF(600, 0, 0, 800), true}}}));
    EXPECT_EQ(half.displayFeaturesFor({1200, 800}),
              (QList<DisplayFeature>{{QRectF(600, 0, 0, 800), DisplayFeature::Type::fold,
                                      DisplayFeature::State::postureHalfOpened}}));

    // 580 + 40 / 2 = 600, so the 40 wide band comes back as a rectangle of zero width at x 600,
    // equal to the half-open one above apart from its state.
    const FoldReading flat = FoldReading::fromMessage(foldMessage("fullyOpen", upright(580, 40)));
    EXPECT_EQ(flat.displayFeaturesFor({1200, 800}),
              (QList<DisplayFeature>{{QRectF(600, 0, 0, 800), DisplayFeature::Type::fold, DisplayFeature::State::postureFlat}}))
            << "a flat fold is the band's centre line";

    // An inactive division still adds a feature, but the partly open status no longer decides its
    // posture.
    QVariantMap inactive = upright(580, 40);
    inactive["active"] = false;
    EXPECT_EQ(FoldReading::fromMessage(foldMessage("partiallyOpen", inactive)).displayFeaturesFor({1200, 800}).at(0).state,
              DisplayFeature::State::unknown);
    // The same rule across the other axis: 390 + 20 / 2 = 400 and the height drops to zero. An
    // unknown hinge status does not suppress the feature either.
    QVariantMap across{{"left", 0}, {"top", 390}, {"width", 1200}, {"height", 20}, {"active", true}};
    EXPECT_EQ(FoldReading::fromMessage(foldMessage("unknown", across)).displayFeaturesFor({1200, 800}).at(0).bounds,
              QRectF(0, 400, 1200, 0));
}

TEST(FoldReading, MalformedMessagesAreTheUnavailableReading)
{
    QVariantMap negative = upright();
    negative["width"] = -1;
    QVariantMap textNumber = upright();
    textNumber["left"] = "600";
    QVariantMap noFlag = upright();
    noFlag.remove("active");
    // Each case spoils one thing in an otherwise valid message: a negative width, a status that is
    // not text, a status name that is not known, a number sent as text, a missing flag, divisions
    // that are no list. In the last, a good division comes before a bad one, so a single bad entry
    // must discard the whole reading and not just itself.
    const QVariantMap cases[] = {
            foldMessage("partiallyOpen", negative),
            foldMessage(3, upright()),
            foldMessage("halfOpen", upright()),
            foldMessage("fullyOpen", textNumber),
            foldMessage("fullyOpen", noFlag),
            {{"status", "fullyOpen"}, {"divisions", "none"}},
            {{"status", "fullyOpen"}, {"divisions", QVariantList{upright(), 7}}},
    };
    for (const QVariantMap& message : cases)
        EXPECT_EQ(FoldReading::fromMessage(message), FoldReading::unavailable()) << QVariant(message).toString().toStdString();
    EXPECT_EQ(FoldReading::fromMessage(QVariant()), FoldReading::unavailable());
    EXPECT_EQ(FoldReading::fromMessage(QVariantList{}), FoldReading::unavailable());
}

TEST(FoldReading, ClosedUnavailableAndDivisionsThatDoNotCrossTheWindowAddNothing)
{
    // The division here would cross the window, so it is the closed status alone that leaves the
    // list empty.
    EXPECT_TRUE(FoldReading::fromMessage(foldMessage("closed", upright())).displayFeaturesFor({1200, 800}).isEmpty());
    EXPECT_TRUE(FoldReading::unavailable().displayFeaturesFor({1200, 800}).isEmpty());
    // The band ends at 700 in a window 800 high. A division has to reach from edge to edge to
    // count, and this one stops 100 short.
    QVariantMap shortBand{{"left", 600}, {"top", 0}, {"width", 0}, {"height", 700}, {"active", true}};
    EXPECT_TRUE(FoldReading::fromMessage(foldMessage("fullyOpen", shortBand)).displayFeaturesFor({1200, 800}).isEmpty());
    // Zero in both directions is a point, which spans neither axis.
    QVariantMap dot{{"left", 600}, {"top", 0}, {"width", 0}, {"height", 0}, {"active", true}};
    EXPECT_TRUE(FoldReading::fromMessage(foldMessage("fullyOpen", dot)).displayFeaturesFor({1200, 800}).isEmpty());
}

TEST(FoldReading, TextFormsAndEquality)
{
    // Built from two corners, as the text form prints edges: the last number is the bottom edge,
    // not the height.
    const FoldReading reading{FoldHingeStatus::fullyOpen, {{QRectF(QPointF(600, 0), QPointF(600, 800)), true}}};
    EXPECT_EQ(reading.toString().toStdString(),
              "FoldReading(FoldHingeStatus.fullyOpen, [FoldDivision(Rect.fromLTRB(600.0, 0.0, 600.0, 800.0), active: true)])");
    EXPECT_EQ(toString(FoldHingeStatus::partiallyOpen).toStdString(), "FoldHingeStatus.partiallyOpen");
    FoldReading other = reading;
    EXPECT_EQ(qHash(other), qHash(reading));
    other.divisions[0].active = false;
    EXPECT_NE(other, reading);
    // Starting again from the equal copy makes the second inequality rest on the status alone, not
    // on the flag changed before.
    other = reading;
    other.status = FoldHingeStatus::unknown;
    EXPECT_NE(other, reading);
}

} // namespace
} // namespace varnel::vexa_kit
