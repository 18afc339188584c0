// The colour panel's draft without a window: the start hue, the area and the slider with the hue kept
// through greys, mode switches, channel and hex edits with clamping and full precision, the cells
// that keep what is being typed until focus leaves, and the reports.

#include "vexa_kit/colour_picker/color_picker_panel_state.h"

#include <gtest/gtest.h>
#include <memory>

namespace varnel::vexa_kit {
namespace {

using Mode = ColorPickerPanelState::Mode;

// Plays the part of the QML engine: the property is set first and componentComplete called after
// it, so the panel sees its start hex when it completes. The unique_ptr lets a test swap in a new
// panel by assignment.
std::unique_ptr<ColorPickerPanelState> colorPanelFrom(const QString& hex)
{
    auto state = std::make_unique<ColorPickerPanelState>();
    state->setStartHex(hex);
    state->componentComplete();
    return state;
}

// Every hex reported through `signal`.
template <class Signal>
std::shared_ptr<QStringList> colorPanelReports(ColorPickerPanelState& state, Signal signal)
{
    // The list is shared with the connected lambda, so a test can still read it after the panel
    // that filled it has been replaced and destroyed.
    auto reports = std::make_shared<QStringList>();
    QObject::connect(&state, signal, [reports](const QString& hex) { *reports << hex; });
    return reports;
}

QStringList colorPanelCells(const ColorPickerPanelState& state)
{
    QStringList texts;
    // Place 0 is the hex cell and places 1 to 3 are the channels of the active mode, which is the
    // order the expected lists use.
    for (int place = 0; place < ColorPickerPanelState::cellCount; ++place)
        texts << state.cellText(place)->text();
    return texts;
}

TEST(ColorPickerPanelState, StartsFromTheGivenHexInRgbWithItsHueAndZeroForGreysAndInvalidTexts)
{
    struct Case {
        const char* start;
        double hue;
        QStringList cells;
    };
    // A grey has no hue of its own, so it starts at 0. An invalid text stays in the hex cell as
    // given, while the channels fall back to 0.
    const Case cases[] = {
            {"#00FF00", 120, {"#00FF00", "0", "255", "0"}},
            {"#808080", 0, {"#808080", "128", "128", "128"}},
            {"zz", 0, {"zz", "0", "0", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        auto state = colorPanelFrom(QString::fromLatin1(c.start));
        EXPECT_EQ(state->draftHex(), QString::fromLatin1(c.start));
        EXPECT_EQ(state->activeMode(), Mode::Rgb);
        EXPECT_DOUBLE_EQ(state->hue(), c.hue);
        EXPECT_EQ(colorPanelCells(*state), c.cells);
    }
    EXPECT_EQ(colorPanelFrom(QStringLiteral("zz"))->selectedHex(), QString()) << "an invalid draft marks no swatch";
    // The draft keeps the caller's spelling, but selectedHex is upper case, so a swatch can match
    // whichever case was given.
    EXPECT_EQ(colorPanelFrom(QStringLiteral("#00ff00"))->selectedHex(), QStringLiteral("#00FF00"));
}

TEST(ColorPickerPanelState, TheAreaSetsSaturationAndValueInThePanelHueAndClampsPastItsEdges)
{
    auto state = colorPanelFrom(QStringLiteral("#000000"));
    const auto drafted = colorPanelReports(*state, &ColorPickerPanelState::drafted);
    // x runs from no to full saturation and y from full value down to none. At (200, 0) both are
    // full, which with hue 0 is pure red.
    state->panArea(200, 0, 200, 200);
    EXPECT_EQ(state->draftHex(), QStringLiteral("#FF0000")) << "top-right corner with hue 0";
    EXPECT_EQ(colorPanelCells(*state), (QStringList{"#FF0000", "255", "0", "0"}));

    // Replacing the panel also ends the connection made above, which is why the list still holds a
    // single report at the end.
    state = colorPanelFrom(QStringLiteral("#00FF00"));
    // (300, 250) is clamped to (200, 200), full saturation and zero value. Black carries no hue,
    // so the panel has to remember 120 itself, or the next move up would come back red.
    state->panArea(300, 250, 200, 200);
    EXPECT_EQ(state->draftHex(), QStringLiteral("#000000")) << "below the bottom is black";
    EXPECT_DOUBLE_EQ(state->hue(), 120) << "and the hue stays";
    state->panArea(200, -10, 200, 200);
    EXPECT_EQ(state->draftHex(), QStringLiteral("#00FF00")) << "the hue came back from black";

    // Dividing by a width or height of zero gives no usable fraction, so such a call must leave
    // the draft alone.
    state->panArea(10, 10, 0, 200);
    state->panArea(10, 10, 200, 0);
    EXPECT_EQ(state->draftHex(), QStringLiteral("#00FF00")) << "a zero-sized area ignores the pointer";
    EXPECT_EQ(*drafted, QStringList{"#FF0000"});
}

TEST(ColorPickerPanelState, TheSliderStopsAt359AndOnAGreyMovesOnlyTheHue)
{
    auto state = colorPanelFrom(QStringLiteral("#FF0000"));
    // x = 300 is the full width, which would be 360 degrees, the same colour as 0. The stop at 359
    // keeps the right end distinct from the left, and 330 is clamped to the same place.
    for (double x : {300.0, 330.0}) {
        state->panHue(x, 300);
        EXPECT_DOUBLE_EQ(state->hue(), 359);
    }
    state->panHue(-5, 300);
    EXPECT_DOUBLE_EQ(state->hue(), 0);

    state = colorPanelFrom(QStringLiteral("#808080"));
    const auto drafted = colorPanelReports(*state, &ColorPickerPanelState::drafted);
    // 100 of 300 is a third of 360 degrees, so the hue is 120. With no saturation each hue gives
    // the same grey, so the draft does not change.
    state->panHue(100, 300);
    EXPECT_DOUBLE_EQ(state->hue(), 120);
    EXPECT_EQ(state->hueColor(), QColor(0, 255, 0)) << "the area's gradient follows the hue";
    EXPECT_DOUBLE_EQ(state->hueFraction(), 120.0 / 360);
    EXPECT_EQ(state->draftHex(), QStringLiteral("#808080"));
    EXPECT_EQ(*drafted, QStringList{"#808080"}) << "the draft is reported even when it stays grey";

    // The hex cell also accepts six digits without the leading #.
    state->editCell(ColorPickerPanelState::hexCell, QStringLiteral("404040"));
    EXPECT_EQ(state->draftHex(), QStringLiteral("#404040"));
    EXPECT_DOUBLE_EQ(state->hue(), 120) << "a typed grey keeps the panel's hue";
    // Blue has a hue, so this time the typed colour replaces the one the panel kept.
    state->editCell(ColorPickerPanelState::hexCell, QStringLiteral("#0000ff"));
    EXPECT_EQ(state->draftHex(), QStringLiteral("#0000FF"));
    EXPECT_DOUBLE_EQ(state->hue(), 240);
}

TEST(ColorPickerPanelState, SwitchingModesRelabelsAndRoundsTheCellsAndKeepsTheDraft)
{
    auto state = colorPanelFrom(QStringLiteral("#123456"));
    const auto drafted = colorPanelReports(*state, &ColorPickerPanelState::drafted);
    state->selectMode(Mode::Hsl);
    EXPECT_EQ(state->channelLabels(), (QStringList{"H", "S", "L"}));
    // The channels of #123456 are 18, 52 and 86. Lightness is (86 + 18) / 2 / 255, or 20.4, and
    // saturation 68 / 104, or 65.4, both rounded for display.
    EXPECT_EQ(colorPanelCells(*state), (QStringList{"#123456", "210", "65", "20"}));
    EXPECT_EQ(state->channelLengths(), (QVariantList{3, 3, 3}));
    state->selectMode(Mode::Hsv);
    EXPECT_EQ(state->channelLabels(), (QStringList{"H", "S", "V"}));
    // The same colour in HSV: saturation is 68 / 86, or 79.07, and value 86 / 255, or 33.73, which
    // shows as 34.
    EXPECT_EQ(colorPanelCells(*state), (QStringList{"#123456", "210", "79", "34"}));
    EXPECT_EQ(state->draftHex(), QStringLiteral("#123456"));
    // A mode switch changes what the cells show and not the colour, so nothing is reported.
    EXPECT_TRUE(drafted->isEmpty());
}

TEST(ColorPickerPanelState, ChannelEditsKeepTheOtherChannelsExactClampAndIgnoreNonNumbers)
{
    auto state = colorPanelFrom(QStringLiteral("#123456"));
    state->selectMode(Mode::Hsv);
    // V 33.73… kept exact gives #2B4156; the shown 34 would give #2B4157.
    state->editCell(2, QStringLiteral("50"));
    // The largest channel stays 86, half saturation puts the smallest at 43, and hue 210 puts
    // green midway at 64.5, rounded to 65. In hex that is 2B, 41 and 56.
    EXPECT_EQ(state->draftHex(), QStringLiteral("#2B4156"));

    // A new panel starts in RGB again, so cell 1 is now red and 300 is clamped to 255.
    state = colorPanelFrom(QStringLiteral("#000000"));
    state->editCell(1, QStringLiteral("300"));
    EXPECT_EQ(state->draftHex(), QStringLiteral("#FF0000"));
    // "1x" begins with a digit but is not a number as a whole, so it is ignored like the others.
    for (const char* ignored : {"", "abc", "1x"}) {
        state->editCell(1, QString::fromLatin1(ignored));
        EXPECT_EQ(state->draftHex(), QStringLiteral("#FF0000")) << ignored;
    }
    // Five digits, letters outside the hex range and seven digits: each leaves the last valid
    // draft in place.
    for (const char* invalid : {"#12345", "GG0000", "#1234567"}) {
        state->editCell(ColorPickerPanelState::hexCell, QString::fromLatin1(invalid));
        EXPECT_EQ(state->draftHex(), QStringLiteral("#FF0000")) << invalid;
    }
}

TEST(ColorPickerPanelState, AFocusedCellKeepsWhatIsTypedUntilFocusLeaves)
{
    auto state = colorPanelFrom(QStringLiteral("#000000"));
    TextEditingController* red = state->cellText(1);
    state->setCellFocused(1, true);
    for (const char* typed : {"1", "12", "128"}) {
        // Typing takes two steps: the text changes in the controller, then editCell is told about
        // it. The cell must read the same afterwards.
        red->setText(QString::fromLatin1(typed));
        state->editCell(1, red->text());
        EXPECT_EQ(red->text(), QString::fromLatin1(typed));
    }
    EXPECT_EQ(state->draftHex(), QStringLiteral("#800000"));
    EXPECT_EQ(state->cellText(ColorPickerPanelState::hexCell)->text(), QStringLiteral("#800000"))
            << "the other cells follow";

    // Here text and draft differ: the draft is clamped to 255 while the focused cell still reads
    // 300. Losing focus then rewrites the cell from the draft.
    red->setText(QStringLiteral("300"));
    state->editCell(1, red->text());
    EXPECT_EQ(red->text(), QStringLiteral("300"));
    state->setCellFocused(1, false);
    EXPECT_EQ(red->text(), QStringLiteral("255"));

    // An edit from an unfocused cell, a recent swatch or Enter rewrites the cell as well.
    state->editCell(1, QStringLiteral("7"));
    EXPECT_EQ(red->text(), QStringLiteral("7"));
    state->setCellFocused(1, true);
    red->setText(QStringLiteral("x"));
    state->editCell(1, red->text());
    // "x" was ignored, so the draft still has red 7, and finishing puts that back although the
    // cell has not lost focus.
    state->finishCell(1);
    EXPECT_EQ(red->text(), QStringLiteral("7"));
    // Cell 1 is still marked as focused, yet a picked swatch replaces its text too.
    state->pickRecent(QStringLiteral("#00FF00"));
    EXPECT_EQ(colorPanelCells(*state), (QStringList{"#00FF00", "0", "255", "0"}));
}

TEST(ColorPickerPanelState, SaveHandsOverTheDraftAndCancelOnlyReports)
{
    auto state = colorPanelFrom(QStringLiteral("#000000"));
    const auto applied = colorPanelReports(*state, &ColorPickerPanelState::applied);
    int cancelled = 0;
    QObject::connect(state.get(), &ColorPickerPanelState::cancelled, [&cancelled] { ++cancelled; });
    // The draft is changed before cancelling, so cancel has something that it must not hand over.
    state->editCell(ColorPickerPanelState::hexCell, QStringLiteral("#abcdef"));
    state->cancel();
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(applied->isEmpty());
    // Saving after the cancel still gives the edited colour, so cancel reports without resetting
    // the draft.
    state->save();
    EXPECT_EQ(*applied, QStringList{"#ABCDEF"});
    EXPECT_FALSE(state->hasRecentStore()) << "no scope above: no store";
}

} // namespace
} // namespace varnel::vexa_kit
