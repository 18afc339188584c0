/*
 * Pins how a resolved viewport becomes guides: a list of marks, each with ink, label and badge,
 * and one SVG document written from them. A catalogue device or a profile condition is resolved to
 * a viewport, and previewMeasurementReference() picks the viewport whose measurements stand for
 * it. The cases run from a phone with its own capture, through a rotation that borrows nothing, to
 * a foldable that borrows from another rotation or fold angle.
 */
#include "ui/preview/varnel_preview_measurements.h"

#include "preview_device_fixtures.h"
#include "ui/preview/varnel_preview_device.h"

#include "vexa_core/mockup/mockup_profiles.h"
#include "vexa_core/mockup/mockup_profile_selection.h"

#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

using testing::catalogDevice;
using vexa_core::MockupCondition;
using vexa_core::MockupDisplay;
using vexa_core::MockupProfileSelection;
using vexa_core::MockupRotation;

// The tests tell the kind of a mark by its ink, so these must match the colours written into the
// SVG, #237746 and #a72c72.
const QColor safeAreaInk = QColor::fromRgba(0xFF237746);
const QColor cornerInk = QColor::fromRgba(0xFFA72C72);

// A device without a condition resolves with no fold angle. The profile selection is dereferenced
// unchecked, so the device must have one.
vexa_core::MockupViewport viewportOf(const VarnelPreviewDevice& device)
{
    return device.profileSelection()->resolve(device.condition ? device.condition->foldAngle : std::nullopt);
}

// Compares the document as one string, so element order and number format count too. Shapes come
// before badges, and as SVG paints later elements on top, the labels stay above the tints.
TEST(VarnelPreviewMeasurements, WritesTheWholeDocumentOfAMeasuredPhone)
{
    const VarnelPreviewMeasurements m = VarnelPreviewMeasurements::fromViewport(viewportOf(catalogDevice(QStringLiteral("iphone-15-pro"))));
    // Checked by hand against the simulator capture: window 393 × 852, safe insets 59 top and 34
    // bottom, the island cut-out and the 55-point corners; badges centred on their anchors.
    const QString expected = QString::fromUtf8(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0.0 0.0 393.0 852.0\" preserveAspectRatio=\"none\">"
        "<rect x=\"0.0\" y=\"59.0\" width=\"393.0\" height=\"759.0\" fill=\"#237746\" fill-opacity=\".13\" stroke=\"#237746\" stroke-width=\"1.5\"/>"
        "<line x1=\"125.76\" y1=\"0.0\" x2=\"125.76\" y2=\"59.0\" stroke=\"#ad4908\" stroke-width=\"2\"/>"
        "<line x1=\"125.76\" y1=\"818.0\" x2=\"125.76\" y2=\"852.0\" stroke=\"#ad4908\" stroke-width=\"2\"/>"
        "<rect x=\"0.0\" y=\"0.0\" width=\"393.0\" height=\"54.0\" fill=\"#7442ac\" fill-opacity=\".13\" stroke=\"#7442ac\" stroke-width=\"1.5\"/>"
        "<rect x=\"0.0\" y=\"0.0\" width=\"55.0\" height=\"55.0\" fill=\"#a72c72\" fill-opacity=\".13\" stroke=\"#a72c72\" stroke-width=\"1.5\"/>"
        "<rect x=\"338.0\" y=\"0.0\" width=\"55.0\" height=\"55.0\" fill=\"#a72c72\" fill-opacity=\".13\" stroke=\"#a72c72\" stroke-width=\"1.5\"/>"
        "<rect x=\"338.0\" y=\"797.0\" width=\"55.0\" height=\"55.0\" fill=\"#a72c72\" fill-opacity=\".13\" stroke=\"#a72c72\" stroke-width=\"1.5\"/>"
        "<rect x=\"0.0\" y=\"797.0\" width=\"55.0\" height=\"55.0\" fill=\"#a72c72\" fill-opacity=\".13\" stroke=\"#a72c72\" stroke-width=\"1.5\"/>"
        "<rect x=\"139.5\" y=\"428.0\" width=\"114.0\" height=\"21.0\" rx=\"3\" fill=\"#237746\"/> <text x=\"196.5\" y=\"443.0\" text-anchor=\"middle\" font-family=\"monospace\" font-weight=\"bold\" font-size=\"14\" fill=\"white\">393 × 759 pt</text>"
        "<rect x=\"98.51\" y=\"19.0\" width=\"54.5\" height=\"21.0\" rx=\"3\" fill=\"#ad4908\"/> <text x=\"125.76\" y=\"34.0\" text-anchor=\"middle\" font-family=\"monospace\" font-weight=\"bold\" font-size=\"14\" fill=\"white\">59 pt</text>"
        "<rect x=\"98.51\" y=\"824.5\" width=\"54.5\" height=\"21.0\" rx=\"3\" fill=\"#ad4908\"/> <text x=\"125.76\" y=\"839.5\" text-anchor=\"middle\" font-family=\"monospace\" font-weight=\"bold\" font-size=\"14\" fill=\"white\">34 pt</text>"
        "<rect x=\"143.75\" y=\"56.5\" width=\"105.5\" height=\"21.0\" rx=\"3\" fill=\"#7442ac\"/> <text x=\"196.5\" y=\"71.5\" text-anchor=\"middle\" font-family=\"monospace\" font-weight=\"bold\" font-size=\"14\" fill=\"white\">393 × 54 pt</text>"
        "<rect x=\"32.0\" y=\"44.5\" width=\"46.0\" height=\"21.0\" rx=\"3\" fill=\"#a72c72\"/> <text x=\"55.0\" y=\"59.5\" text-anchor=\"middle\" font-family=\"monospace\" font-weight=\"bold\" font-size=\"14\" fill=\"white\">R 55</text>"
        "<rect x=\"315.0\" y=\"44.5\" width=\"46.0\" height=\"21.0\" rx=\"3\" fill=\"#a72c72\"/> <text x=\"338.0\" y=\"59.5\" text-anchor=\"middle\" font-family=\"monospace\" font-weight=\"bold\" font-size=\"14\" fill=\"white\">R 55</text>"
        "<rect x=\"315.0\" y=\"786.5\" width=\"46.0\" height=\"21.0\" rx=\"3\" fill=\"#a72c72\"/> <text x=\"338.0\" y=\"801.5\" text-anchor=\"middle\" font-family=\"monospace\" font-weight=\"bold\" font-size=\"14\" fill=\"white\">R 55</text>"
        "<rect x=\"32.0\" y=\"786.5\" width=\"46.0\" height=\"21.0\" rx=\"3\" fill=\"#a72c72\"/> <text x=\"55.0\" y=\"801.5\" text-anchor=\"middle\" font-family=\"monospace\" font-weight=\"bold\" font-size=\"14\" fill=\"white\">R 55</text>"
        "</svg>");
    // The figures follow from the measurements: the safe area is 852 - 59 - 34 = 759 high, and the
    // inset lines stand at 0.32 of the width, 125.76. A badge is 8.5 per character plus 12 wide,
    // so "59 pt" takes 5 × 8.5 + 12 = 54.5 and starts at 125.76 - 27.25 = 98.51. Badges are 21
    // high, with the text baseline 15 below the top.
    EXPECT_EQ(m.svg, expected);
    EXPECT_EQ(m.window, QRectF(0, 0, 393, 852));
    // first() needs a non-empty list, and the safe area has to be the first mark in it.
    ASSERT_FALSE(m.marks.isEmpty());
    EXPECT_EQ(m.marks.first().label, QStringLiteral("393 × 759 pt"));
    EXPECT_EQ(m.marks.first().ink, safeAreaInk);
}

TEST(VarnelPreviewMeasurements, EscapesLabelsAndWritesZeroSidedMarksAsLines)
{
    // The fields run badge, ink, label, measured rectangle. The height of 0 calls for a line from
    // x 0 to 10.5, because SVG does not draw a rect without height.
    const QList<VarnelPreviewMark> marks{
        {QRectF(1, 2, 30, 21), safeAreaInk, QStringLiteral("a<b&c"), QRectF(0, 0, 10.5, 0)},
    };
    // The text is centred on the badge at 1 + 30 / 2 = 16, with its baseline at 2 + 15 = 17. A raw
    // < or & in the label would break the XML.
    EXPECT_EQ(VarnelPreviewMeasurements::svgOf(QRectF(0, 0, 100, 50), marks),
              QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0.0 0.0 100.0 50.0\" preserveAspectRatio=\"none\">"
                             "<line x1=\"0.0\" y1=\"0.0\" x2=\"10.5\" y2=\"0.0\" stroke=\"#237746\" stroke-width=\"2\"/>"
                             "<rect x=\"1.0\" y=\"2.0\" width=\"30.0\" height=\"21.0\" rx=\"3\" fill=\"#237746\"/> "
                             "<text x=\"16.0\" y=\"17.0\" text-anchor=\"middle\" font-family=\"monospace\" font-weight=\"bold\" "
                             "font-size=\"14\" fill=\"white\">a&lt;b&amp;c</text></svg>"));
}

TEST(VarnelPreviewMeasurements, AnUnmeasuredRotationOfAPhoneIsItsOwnReference)
{
    const vexa_core::MockupViewport v = viewportOf(catalogDevice(QStringLiteral("pixel-8")).rotated());
    // Two preconditions: the phone really turned, and nothing was measured in that position. With
    // a capture here the test would no longer reach its case.
    ASSERT_EQ(v.condition().rotation, MockupRotation::landscapeLeft);
    ASSERT_FALSE(v.capture().has_value());
    // The viewport stands for itself instead of borrowing from another rotation, so there are no
    // insets and no safe-area mark. The four corner marks do not depend on a capture and remain.
    EXPECT_EQ(previewMeasurementReference(v).condition(), v.condition());
    EXPECT_FALSE(safeInsetsFor(v).has_value());
    const VarnelPreviewMeasurements m = VarnelPreviewMeasurements::fromViewport(v);
    int corners = 0;
    for (const VarnelPreviewMark& mark : m.marks) {
        EXPECT_NE(mark.ink, safeAreaInk) << mark.label.toStdString();
        corners += mark.ink == cornerInk;
    }
    EXPECT_EQ(corners, 4);
}

TEST(VarnelPreviewMeasurements, AClosedFoldableWithoutItsOwnCaptureBorrowsTheTurnedGuidesOfTheNearestOne)
{
    const vexa_core::MockupProfile& duo = vexa_core::MockupProfiles::iphoneDuo();
    // Measured shut in portrait and landscapeLeft only: landscapeRight takes the portrait capture
    // (the earlier of two equally near) turned three times.
    const MockupCondition right = duo.defaultCondition.copyWith({.rotation = MockupRotation::landscapeRight});
    const vexa_core::MockupViewport v = MockupProfileSelection{duo, right, false}.resolve();
    ASSERT_FALSE(v.capture().has_value());
    const vexa_core::MockupViewport ref = previewMeasurementReference(v);
    ASSERT_TRUE(ref.capture().has_value());
    EXPECT_EQ(ref.capture()->id, QStringLiteral("duo-sim-closed"));
    const VarnelPreviewMeasurements m = VarnelPreviewMeasurements::fromViewport(v);
    ASSERT_FALSE(m.marks.isEmpty());
    // Portrait's safe area (0, 0, 382, 644) in 466 × 678, its right strip turned to the top.
    EXPECT_EQ(m.marks.first().rect, QRectF(0, 84, 644, 382));
    EXPECT_EQ(m.marks.first().label, QStringLiteral("644 × 382 pt"));
    // Portrait leaves 466 - 382 = 84 free on the right and 678 - 644 = 34 at the bottom. Three
    // clockwise quarter turns carry right to top and bottom to right, hence top 84 and right 34.
    const std::optional<vexa_core::MockupInsets> insets = safeInsetsFor(v);
    ASSERT_TRUE(insets.has_value());
    EXPECT_EQ(*insets, (vexa_core::MockupInsets{.top = 84, .right = 34, .bottom = 0, .left = 0}));

    // Partly open at 150° with no capture there: the nearer of the open (180°) and partial (135°)
    // captures of the same display stands for it.
    const vexa_core::MockupCapture& open = duo.captures[2];
    // Starts from the third capture of the profile and overrides just rotation and angle, so the
    // order of that list matters here.
    const MockupCondition at150 = open.condition.copyWith({.rotation = MockupRotation::portrait, .foldAngle = 150});
    const vexa_core::MockupViewport partial = MockupProfileSelection{duo, at150, false}.resolve();
    ASSERT_FALSE(partial.capture().has_value());
    // With neither a capture nor a measured neighbour, the fold angle decides: 150 is 30 away from
    // 180 but 15 away from 135, so the partial capture wins.
    ASSERT_EQ(partial.measuredNeighbour(), nullptr);
    const vexa_core::MockupViewport nearest = previewMeasurementReference(partial);
    ASSERT_TRUE(nearest.capture().has_value());
    EXPECT_EQ(nearest.capture()->id, QStringLiteral("duo-reference-partial"));
}

} // namespace
} // namespace varnel::ui
