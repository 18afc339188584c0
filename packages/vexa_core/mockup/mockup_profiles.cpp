/*
 * Builds the fixed catalogue of device models and hands it out by name, as a list or by id. Each
 * builder first makes the profile with its displays and default condition, then fills the
 * captures, because most capture conditions are copies of that default and the Android captures
 * take their size from the profile's displays. Android figures pass through one conversion from
 * physical pixels to logical units, while the iOS figures are written in logical units directly.
 * Each profile is built on the first request and then kept for the life of the program.
 */
#include "vexa_core/mockup/mockup_profiles.h"

#include "base/failures.h"

#include <initializer_list>
#include <optional>

namespace varnel::vexa_core {

namespace {

using Display = MockupDisplay;
using Rotation = MockupRotation;
using RegionKind = MockupRegionKind;

// The day the project's own measurement set and the Apple references were taken.
QString measuredOn() { return QStringLiteral("2026-11-30"); }

// A record of the project's own measurement set, taken on a simulator or an emulator.
MockupSource measurementSource(MockupSourceKind kind, const QString& record)
{
    return {kind, QStringLiteral("measurements/v1/") + record + QStringLiteral(".json"), measuredOn()};
}

// The published safe-area page of an Apple model; these stand in for the page's address.
MockupSource applePageSource(const QString& model)
{
    return {MockupSourceKind::publicReference, QStringLiteral("public-references/apple-safe-area/") + model, measuredOn()};
}

// A record of the public repository of Samsung display measurements.
MockupSource samsungSource(const QString& record, const QString& capturedOn)
{
    // The capture date comes from the caller, since these records were not all taken on one day.
    return {MockupSourceKind::publicReference,
            QStringLiteral("public-references/samsung-display-measurements") + QLatin1Char('/') + record + QStringLiteral(".json"),
            capturedOn};
}

// What an Android measurement records, in physical pixels and in the records' own order.
struct AndroidMeasurements {
    // The capture tables fill these fields by position, so reordering them would silently change
    // the meaning of each row. The row {84, 102, 39, 78, 110, 134} reads as bottom gesture 84,
    // cutout top 102, navigation bar 39, side gesture 78, status bar 110 and top gesture 134.
    double bottomGesture = 0;
    double cutoutTop = 0;
    double navigationBar = 0;
    double sideGesture = 0;
    double statusBar = 0;
    double topGesture = 0;
};

// An Android capture in portrait: the whole display is the window, the bars and the cutout become
// insets, and the cutout and the gesture zones become regions.
MockupCapture androidPortrait(const MockupCondition& condition, const MockupDisplaySpec& spec, const QString& id,
                              const MockupSource& source, const AndroidMeasurements& px,
                              const std::optional<MockupRect>& cutoutRegion = std::nullopt, double cutoutBottom = 0)
{
    // The spec's size is already in logical units and must not be divided again; the ratio is only
    // for the figures in px and for cutoutBottom.
    const double w = spec.width;
    const double h = spec.height;
    const double ratio = spec.devicePixelRatio;
    QList<MockupRegion> regions;
    // The cutout rectangle arrives in logical units, unlike the measurements beside it, so it goes
    // in undivided.
    if (cutoutRegion)
        regions.append({RegionKind::cutout, *cutoutRegion});
    if (px.topGesture > 0)
        regions.append({RegionKind::gesture, {0, 0, w, px.topGesture / ratio}});
    if (px.bottomGesture > 0) {
        // A bottom zone of 84 pixels at ratio 2.625 is 32 units high, so on a display 960 high it
        // starts at 928.
        const double b = px.bottomGesture / ratio;
        regions.append({RegionKind::gesture, {0, h - b, w, b}});
    }
    // One figure serves both edges. 78 pixels at 2.625 give strips about 29.7 wide, and on a
    // display about 411.4 wide the right one starts near 381.7. Both run the full height and so
    // overlap the top and bottom zones. The 3-button rows carry 0 here and get no side strips.
    if (px.sideGesture > 0) {
        const double s = px.sideGesture / ratio;
        regions.append({RegionKind::gesture, {0, 0, s, h}});
        regions.append({RegionKind::gesture, {w - s, 0, s, h}});
    }
    // Insets go top, right, bottom, left, so the status bar lands in the first place and the
    // navigation bar in the third. The safe insets are not set here; the bars and the cutout are
    // kept apart instead.
    return {.id = id,
            .condition = condition,
            .source = source,
            .window = {0, 0, w, h},
            .systemBarInsets = MockupInsets{px.statusBar / ratio, 0, px.navigationBar / ratio, 0},
            .cutoutInsets = MockupInsets{px.cutoutTop / ratio, 0, cutoutBottom / ratio, 0},
            .regions = regions};
}

// One row of an Android model's capture table; the condition is the model's default condition with
// the row's display, navigation and fold angle.
struct AndroidCaptureRow {
    // The tables below fill the rows by position. The texts are read as Latin-1, so characters
    // beyond that set would come out wrong.
    const char* id;
    Display display;
    const char* navigation;
    std::optional<double> foldAngle;
    AndroidMeasurements px;
    // This rectangle is in logical units, while cutoutBottom right after it is in physical pixels
    // and is divided later. For a cutout reaching up from the bottom edge, 209 pixels at ratio
    // 2.375 become an inset of 88, the height its rectangle already states.
    std::optional<MockupRect> cutout;
    double cutoutBottom;
    MockupSource source;
};

// The profile must already have its displays and default condition. The display lookup is
// dereferenced unchecked, so a row may only name a display the profile lists. The rotation is not
// overridden, so it stays that of the default condition.
QList<MockupCapture> androidCaptures(const MockupProfile& profile, std::initializer_list<AndroidCaptureRow> rows)
{
    QList<MockupCapture> captures;
    for (const AndroidCaptureRow& row : rows) {
        const MockupCondition condition = profile.defaultCondition.copyWith(
            {.display = row.display, .navigation = QString::fromLatin1(row.navigation), .foldAngle = row.foldAngle});
        captures.append(androidPortrait(condition, *profile.displaySpec(row.display), QString::fromLatin1(row.id), row.source,
                                        row.px, row.cutout, row.cutoutBottom));
    }
    return captures;
}

// The published references of the iPhone 18 Pro Max, at either zoom and in one rotation.
MockupCapture maxReferenceCapture(bool zoomed, Rotation rotation)
{
    // The same word goes into the capture's id and its condition, which keeps the two zoom levels
    // apart in both.
    const QString zoom = zoomed ? QStringLiteral("zoomed") : QStringLiteral("default");
    const MockupSource source = applePageSource(QStringLiteral("iphone-18-pro-max"));
    // Zoom changes the logical size of the same screen, so the capture carries its own spec.
    // Without it a zoomed capture would be shown with the profile's 440 by 956 instead of 375 by
    // 812.
    const MockupDisplaySpec spec = zoomed ? MockupDisplaySpec{375, 812, 3, source, 52.67} : MockupDisplaySpec{440, 956, 3, source, 62};
    const bool portrait = rotation == Rotation::portrait;
    // The inset along the edge that is on top in portrait. In landscape it is applied to both the
    // left and the right side, so the two landscape rotations share one set of insets, and the
    // bottom inset drops to 20.
    const double a = zoomed ? 53 : 62;
    MockupCapture capture{
        .id = QStringLiteral("iphone-18-pro-max-reference-") + zoom + QLatin1Char('-') + enumName(rotation),
        .condition = {.display = Display::main,
                      .rotation = rotation,
                      .osBuild = QStringLiteral("iOS 27.0 (24A434)"),
                      .sdk = QStringLiteral("SDK 27.1"),
                      .displayZoom = zoom},
        .source = source,
        .window = portrait ? MockupRect{0, 0, spec.width, spec.height} : MockupRect{0, 0, spec.height, spec.width},
        .displaySpec = spec,
        .safeInsets = portrait ? MockupInsets{a, 0, zoomed ? 29.0 : 34.0, 0} : MockupInsets{0, a, 20, a},
    };
    // Only the portrait references state a camera area; in landscape the regions stay unset. At
    // default zoom the area is centred: 172.67 plus half of 94.67 is 220, half of the width of
    // 440.
    if (portrait)
        capture.regions = QList<MockupRegion>{{RegionKind::camera, {zoomed ? 140.33 : 172.67, 14, 94.67, 36.67}}};
    return capture;
}

// Shared by the two iOS phone builders. Fold angle and navigation stay unset, as neither is given
// for these models; the foldable iOS model writes its own condition.
MockupCondition iosPhoneDefaultCondition()
{
    return {.display = Display::main,
            .rotation = Rotation::portrait,
            .osBuild = QStringLiteral("iOS 27.2 (24B8117)"),
            .sdk = QStringLiteral("iOS 27.2")};
}

// The navigation is fixed to gesture, so the gesture rows describe the state a new selection
// starts from and the 3-button rows must name theirs. The foldables pass 180, which has to equal
// the angle in their inner gesture row for that row to match the default condition; the phones
// pass no angle.
MockupCondition androidDefaultCondition(Display display, const char* osBuild, const char* sdk, std::optional<double> foldAngle)
{
    return {.display = display,
            .rotation = Rotation::portrait,
            .osBuild = QString::fromLatin1(osBuild),
            .sdk = QString::fromLatin1(sdk),
            .navigation = QStringLiteral("gesture"),
            .foldAngle = foldAngle};
}

MockupProfile buildIphone15Pro()
{
    // Each rotation has a record of its own; the display's size is credited to the portrait one.
    const MockupSource portrait = measurementSource(MockupSourceKind::simulator, QStringLiteral("iphone-15-pro-sim"));
    const MockupSource left = measurementSource(MockupSourceKind::simulator, QStringLiteral("iphone-15-pro-sim-left"));
    MockupProfile profile{.id = QStringLiteral("iphone-15-pro"),
                          .name = QStringLiteral("iPhone 15 Pro"),
                          .platform = MockupPlatform::ios,
                          .kind = MockupDeviceKind::phone,
                          .displays = {{Display::main, {393, 852, 3, portrait, 55}}},
                          .defaultCondition = iosPhoneDefaultCondition()};
    // Turning to landscape left swaps the window's sides and moves the reserved strip from the top
    // to the right edge: 798 plus 54 is the full width of 852. There is no landscape right
    // capture, so a selection in that rotation resolves without one.
    profile.captures = {
        {.id = QStringLiteral("iphone-15-pro-sim"),
         .condition = profile.defaultCondition,
         .source = portrait,
         .window = {0, 0, 393, 852},
         .safeInsets = MockupInsets{59, 0, 34, 0},
         .regions = QList<MockupRegion>{{RegionKind::reserved, {0, 0, 393, 54}}}},
        {.id = QStringLiteral("iphone-15-pro-sim-left"),
         .condition = profile.defaultCondition.copyWith({.rotation = Rotation::landscapeLeft}),
         .source = left,
         .window = {0, 0, 852, 393},
         .safeInsets = MockupInsets{0, 59, 20, 59},
         .regions = QList<MockupRegion>{{RegionKind::reserved, {798, 0, 54, 393}}}},
    };
    return profile;
}

MockupProfile buildIphone18ProMax()
{
    // The bare record name is both the source of the display's size and, with the empty suffix
    // below, the portrait capture.
    const QString simulatorRecord = QStringLiteral("iphone-18-pro-max-sim");
    MockupProfile profile{.id = QStringLiteral("iphone-18-pro-max"),
                          .name = QStringLiteral("iPhone 18 Pro Max"),
                          .platform = MockupPlatform::ios,
                          .kind = MockupDeviceKind::phone,
                          .displays = {{Display::main,
                                        {440, 956, 3, measurementSource(MockupSourceKind::simulator, simulatorRecord), 62}}},
                          .defaultCondition = iosPhoneDefaultCondition()};
    // The reserved strip is 54 deep and follows the edge that is on top in portrait: to the right
    // in landscape left, where 902 plus 54 is 956, and to x = 0 in landscape right.
    const struct {
        const char* suffix;
        Rotation rotation;
        MockupRect reserved;
    } simulatorCaptures[] = {{"", Rotation::portrait, {0, 0, 440, 54}},
                             {"-left", Rotation::landscapeLeft, {902, 0, 54, 440}},
                             {"-right", Rotation::landscapeRight, {0, 0, 54, 440}}};
    for (const auto& sim : simulatorCaptures) {
        const bool portrait = sim.rotation == Rotation::portrait;
        // The joined name is the capture's id and also names its record, so a suffix must match an
        // existing record.
        const QString name = simulatorRecord + QLatin1String(sim.suffix);
        profile.captures.append(
            {.id = name,
             .condition = profile.defaultCondition.copyWith({.rotation = sim.rotation}),
             .source = measurementSource(MockupSourceKind::simulator, name),
             .window = portrait ? MockupRect{0, 0, 440, 956} : MockupRect{0, 0, 956, 440},
             .safeInsets = portrait ? MockupInsets{62, 0, 34, 0} : MockupInsets{0, 62, 20, 62},
             .regions = QList<MockupRegion>{{RegionKind::reserved, sim.reserved}}});
    }
    // Adds six reference captures after the three simulator ones. Their conditions carry another
    // build and SDK text than the default condition, which keeps them distinct from the simulator
    // captures of the same rotation.
    for (const bool zoomed : {false, true})
        for (const Rotation rotation : {Rotation::portrait, Rotation::landscapeLeft, Rotation::landscapeRight})
            profile.captures.append(maxReferenceCapture(zoomed, rotation));
    return profile;
}

MockupProfile buildIphoneDuo()
{
    // This source is used both for the cover's size and for the closed capture, while the inner
    // display's size rests on the reference page. The inner size is given upright, 669 by 951,
    // although the captures of it below use landscape windows.
    const MockupSource closed = measurementSource(MockupSourceKind::simulator, QStringLiteral("duo-sim-closed"));
    const MockupSource page = applePageSource(QStringLiteral("iphone-duo"));
    MockupProfile profile{
        .id = QStringLiteral("iphone-duo"),
        .name = QStringLiteral("iPhone Duo"),
        .platform = MockupPlatform::ios,
        .kind = MockupDeviceKind::foldable,
        .displays = {{Display::cover, {466, 678, 3, closed, 59, MockupCorners{8, 59, 59, 8}, {{1199.0 / 3, 88.0 / 3, 37, 37}}}},
                     {Display::inner, {669, 951, 3, page, 59}}},
        .defaultCondition = {.display = Display::cover,
                             .rotation = Rotation::portrait,
                             .osBuild = QStringLiteral("iOS 27.2 (24B91016s)"),
                             .sdk = QStringLiteral("iOS 27.2"),
                             .foldAngle = 0},
        .foldThreshold = 45,
        .foldCamera = CoreFoldDisplayCamera{},
        .partialFoldAngle = 135,
        .sideButtons = {62, 104},
        .innerQuarterTurns = 1,
    };
    // Written out instead of copied from the default condition, as the build and SDK texts differ.
    // A selection that starts from the default keeps its own texts when a fold angle takes it to
    // the inner display, since resolving replaces only display, rotation and fold angle.
    const MockupCondition inner{.display = Display::inner,
                                .rotation = Rotation::landscapeLeft,
                                .osBuild = QStringLiteral("Not reported"),
                                .sdk = QStringLiteral("Xcode 27.1"),
                                .foldAngle = 180};
    // Sits in the top right corner of the open window: 867 plus 84 is 951. Its width equals the
    // right inset of rightBar, so the two have to change together.
    const MockupRegion openReserved{RegionKind::reserved, {867, 0, 84, 124}};
    const MockupRect openWindow{0, 0, 951, 669};
    // 84 on the right and 34 at the bottom. Closed captures in both rotations use it too, so the
    // bar stays on the right when the device is turned.
    const MockupInsets rightBar{0, 84, 34, 0};

    // The landscape left camera and corners are the portrait ones turned clockwise. The camera's
    // new x is 678 - 88/3 - 37, which is 1835/3, and its new y is the old x, 1199/3; the corner
    // values each move on by one place. The reserved area does not follow that turn and has
    // figures of its own, ending in the bottom right corner at 678 by 466.
    profile.captures = {
        {.id = QStringLiteral("duo-sim-closed"),
         .condition = profile.defaultCondition,
         .source = closed,
         .window = {0, 0, 466, 678},
         .safeInsets = rightBar,
         .regions = QList<MockupRegion>{{RegionKind::camera, {1199.0 / 3, 88.0 / 3, 37, 37}},
                                        {RegionKind::reserved, {382, 0, 84, 174}}}},
        {.id = QStringLiteral("duo-sim-closed-left"),
         .condition = profile.defaultCondition.copyWith({.rotation = Rotation::landscapeLeft}),
         .source = measurementSource(MockupSourceKind::simulator, QStringLiteral("duo-sim-closed-left")),
         .window = {0, 0, 678, 466},
         .safeInsets = rightBar,
         .regions = QList<MockupRegion>{{RegionKind::camera, {1835.0 / 3, 1199.0 / 3, 37, 37}},
                                        {RegionKind::reserved, {594, 384, 84, 82}}},
         .corners = MockupCorners{8, 8, 59, 59}},
        {.id = QStringLiteral("duo-reference-open"),
         .condition = inner,
         .source = page,
         .window = openWindow,
         .safeInsets = rightBar,
         .regions = QList<MockupRegion>{openReserved}},
    };
    // The pair with neither option is left out because the capture above already covers it; adding
    // it would build the same id, duo-reference-open, a second time.
    for (const auto& [innerCamera, horizontalToolbar] : {std::pair{false, true}, std::pair{true, false}, std::pair{true, true}}) {
        QList<MockupRegion> regions;
        if (innerCamera)
            regions.append({RegionKind::camera, {2032.0 / 3, 21, 58, 37}});
        // A horizontal toolbar moves the reserved space from the side to the top: the region
        // becomes 144 by 82, still ending at 951, and the safe insets below change from 84 on the
        // right to 82 at the top. Region and insets must switch on the same flag.
        regions.append(horizontalToolbar ? MockupRegion{RegionKind::reserved, {807, 0, 144, 82}} : openReserved);
        profile.captures.append(
            {.id = QStringLiteral("duo-reference-open") + (innerCamera ? QStringLiteral("-camera") : QString()) +
                   (horizontalToolbar ? QStringLiteral("-toolbar") : QString()),
             .condition = inner.copyWith({.innerCamera = innerCamera, .horizontalToolbar = horizontalToolbar}),
             .source = page,
             .window = openWindow,
             .safeInsets = horizontalToolbar ? MockupInsets{82, 0, 34, 0} : rightBar,
             .regions = regions});
    }
    // The two panes are 469 wide with a gap of 13 between them: 469 + 13 + 469 is 951. Corners
    // facing the gap have radius 30 and the outer ones 55. The left pane does not touch the bar on
    // the right, so it has only the bottom inset.
    profile.captures.append({.id = QStringLiteral("duo-reference-open-split-left"),
                             .condition = inner.copyWith({.windowMode = QStringLiteral("split-left"), .splitView = true}),
                             .source = page,
                             .window = {0, 0, 469, 669},
                             .safeInsets = MockupInsets{0, 0, 34, 0},
                             .windowCorners = MockupCorners{55, 30, 30, 55}});
    // The region keeps display coordinates although the window starts at x = 482; 867 would lie
    // outside a pane only 469 wide. The corner values mirror those of the left pane.
    profile.captures.append({.id = QStringLiteral("duo-reference-open-split-right"),
                             .condition = inner.copyWith({.windowMode = QStringLiteral("split-right"), .splitView = true}),
                             .source = page,
                             .window = {482, 0, 469, 669},
                             .safeInsets = rightBar,
                             .regions = QList<MockupRegion>{openReserved},
                             .windowCorners = MockupCorners{30, 55, 55, 30}});
    // The angle equals this profile's partialFoldAngle, so that stop of the fold cycle has a
    // capture at its own angle. The fold line is centred on the window: 455.5 plus half of 40 is
    // 475.5, half of 951.
    profile.captures.append({.id = QStringLiteral("duo-reference-partial"),
                             .condition = inner.copyWith({.foldAngle = 135}),
                             .source = page,
                             .window = openWindow,
                             .safeInsets = rightBar,
                             .regions = QList<MockupRegion>{openReserved, {RegionKind::foldLine, {455.5, 0, 40, 669}}}});
    return profile;
}

MockupProfile buildGalaxyZFold7()
{
    // The gesture records also back the display sizes, so they are named once here and used in
    // both places. The fold threshold is not set below, which leaves the default of 30.
    const MockupSource coverGesture = samsungSource(QStringLiteral("fold7-cover-gesture"), QStringLiteral("2026-09-22"));
    const MockupSource innerGesture = samsungSource(QStringLiteral("fold7-inner-recapture-gesture"), QStringLiteral("2026-09-25"));
    MockupProfile profile{
        .id = QStringLiteral("galaxy-z-fold7"),
        .name = QStringLiteral("Galaxy Z Fold7"),
        .platform = MockupPlatform::android,
        .kind = MockupDeviceKind::foldable,
        .displays = {{Display::cover,
                      {1080 / 2.625, 960, 2.625, coverGesture, 13 / 2.625, std::nullopt, {{198.71428571428572, 12, 14, 14}}}},
                     {Display::inner, {1968 / 2.625, 832, 2.625, innerGesture, 13 / 2.625}}},
        .defaultCondition = androidDefaultCondition(Display::inner, "Android 16 / One UI 8.5 (BP4A.251205.006.F966USQSBBZG3)",
                                                    "API 36", 180),
    };
    // Centred on the cover: 510 plus half of 60 is 540, half of the 1080 pixels. Its height of 102
    // pixels repeats the cutout top in the cover rows, so both need the same figure.
    const MockupRect cutout{510 / 2.625, 0, 60 / 2.625, 102 / 2.625};
    // The inner rows have neither a cutout rectangle nor a cutout inset, the cover rows have both.
    // With 3 buttons the bottom gesture zone equals the navigation bar, 126 pixels or 48 units.
    profile.captures = androidCaptures(
        profile,
        {{"fold7-cover-gesture", Display::cover, "gesture", 0, {84, 102, 39, 78, 110, 134}, cutout, 0, coverGesture},
         {"fold7-inner-gesture", Display::inner, "gesture", 180, {84, 0, 39, 78, 89, 89}, std::nullopt, 0, innerGesture},
         {"fold7-cover-3-button", Display::cover, "3-button", 0, {126, 102, 126, 0, 110, 134}, cutout, 0,
          samsungSource(QStringLiteral("fold7-cover-three-button"), QStringLiteral("2026-09-22"))},
         {"fold7-inner-3-button", Display::inner, "3-button", 180, {126, 0, 126, 0, 89, 89}, std::nullopt, 0,
          samsungSource(QStringLiteral("fold7-inner-recapture-three-button"), QStringLiteral("2026-09-25"))}});
    return profile;
}

MockupProfile buildGalaxyZFlip7()
{
    // The cover and the inner display have different pixel ratios, 2.625 and 3, so a figure must
    // be divided by the ratio of the display it belongs to.
    const MockupSource coverGesture = samsungSource(QStringLiteral("flip7-cover-gesture"), QStringLiteral("2026-09-23"));
    const MockupSource mainGesture = samsungSource(QStringLiteral("flip7-main-gesture"), QStringLiteral("2026-09-23"));
    MockupProfile profile{
        .id = QStringLiteral("galaxy-z-flip7"),
        .name = QStringLiteral("Galaxy Z Flip7"),
        .platform = MockupPlatform::android,
        .kind = MockupDeviceKind::foldable,
        .displays = {{Display::cover,
                      {948 / 2.625, 1048 / 2.625, 2.625, coverGesture, std::nullopt,
                       MockupCorners{16 / 2.625, 16 / 2.625, 108 / 2.625, 108 / 2.625}, {{201, 328, 50, 50}, {277, 328, 50, 50}}}},
                     {Display::inner, {360, 840, 3, mainGesture, 22, std::nullopt, {{173, 11, 14, 14}}}}},
        .defaultCondition = androidDefaultCondition(Display::inner, "Android 16 / One UI 8.5 (BP4A.251205.006.F766NKSSCBZH3)",
                                                    "API 36", 180),
        .foldThreshold = 18,
        .clamshell = true,
    };
    // Fills the bottom right corner of the cover: 428 + 520 is 948 and 828 + 220 is 1048, the
    // cover's size in pixels. Both lenses in the display spec lie inside it.
    const MockupRect coverCutout{428 / 2.625, 828 / 2.625, 520 / 2.625, 220 / 2.625};
    // Centred on the width of 360, as 168 plus 12 is 180. The height of 109 pixels at ratio 3 is
    // the cutout top of the inner rows.
    const MockupRect innerCutout{168, 0, 24, 109.0 / 3};
    // The cover rows measure no bars and no gesture zones, so the cutout is their only region and
    // its 220 pixels, about 83.8 units, their only inset that is not zero.
    profile.captures = androidCaptures(
        profile,
        {{"flip7-cover-gesture", Display::cover, "gesture", 0, {0, 0, 0, 0, 0, 0}, coverCutout, 220, coverGesture},
         {"flip7-inner-gesture", Display::inner, "gesture", 180, {144, 109, 45, 90, 109, 145}, innerCutout, 0, mainGesture},
         {"flip7-cover-3-button", Display::cover, "3-button", 0, {0, 0, 0, 0, 0, 0}, coverCutout, 220,
          samsungSource(QStringLiteral("flip7-cover-three-button-awake"), QStringLiteral("2026-09-23"))},
         {"flip7-inner-3-button", Display::inner, "3-button", 180, {144, 109, 144, 0, 109, 145}, innerCutout, 0,
          samsungSource(QStringLiteral("flip7-main-three-button"), QStringLiteral("2026-09-23"))}});
    return profile;
}

MockupProfile buildGalaxyZFlip8()
{
    // The cover's ratio is 2.375 here, so its pixel figures may not be divided by the 2.625 used
    // for other covers.
    const MockupSource coverGesture = samsungSource(QStringLiteral("flip8-cover-recapture-gesture"), QStringLiteral("2026-09-23"));
    const MockupSource mainGesture = samsungSource(QStringLiteral("flip8-main-gesture"), QStringLiteral("2026-09-22"));
    MockupProfile profile{
        .id = QStringLiteral("galaxy-z-flip8"),
        .name = QStringLiteral("Galaxy Z Flip8"),
        .platform = MockupPlatform::android,
        .kind = MockupDeviceKind::foldable,
        .displays = {{Display::cover,
                      {948 / 2.375, 1048 / 2.375, 2.375, coverGesture, std::nullopt,
                       MockupCorners{12 / 2.375, 12 / 2.375, 97 / 2.375, 97 / 2.375}, {{232, 356, 70, 70}, {311, 356, 70, 70}}}},
                     {Display::inner, {360, 840, 3, mainGesture, 22, std::nullopt, {{173, 11, 14, 14}}}}},
        .defaultCondition = androidDefaultCondition(Display::inner, "Android 17 / One UI 9.0", "API 37", 180),
        .foldThreshold = 18,
        .clamshell = true,
    };
    // The height is written as 88 units, which is 209 pixels at 2.375: 839 + 209 reaches the
    // cover's full 1048. The cover rows pass the same 209 as the bottom inset.
    const MockupRect coverCutout{428 / 2.375, 839 / 2.375, 520 / 2.375, 88};
    const MockupRect innerCutout{509.0 / 3, 0, 62.0 / 3, 36};
    // The cover rows have bars and gesture zones at the bottom but zeros for status bar and top
    // gesture, so no top strip is made. In the gesture row the navigation bar of 114 pixels
    // becomes an inset of 48.
    profile.captures = androidCaptures(
        profile,
        {{"flip8-cover-gesture", Display::cover, "gesture", 0, {96, 0, 114, 71, 0, 0}, coverCutout, 209, coverGesture},
         {"flip8-inner-gesture", Display::inner, "gesture", 180, {96, 108, 45, 90, 108, 144}, innerCutout, 0, mainGesture},
         {"flip8-cover-3-button", Display::cover, "3-button", 0, {114, 0, 114, 0, 0, 0}, coverCutout, 209,
          samsungSource(QStringLiteral("flip8-cover-recapture-three-button"), QStringLiteral("2026-09-23"))},
         {"flip8-inner-3-button", Display::inner, "3-button", 180, {144, 108, 144, 0, 108, 144}, innerCutout, 0,
          samsungSource(QStringLiteral("flip8-main-three-button"), QStringLiteral("2026-09-22"))}});
    return profile;
}

MockupProfile buildPixel8()
{
    // This record comes from an emulator, so its source is built like those of the iOS simulator
    // records, with the shared measuring date.
    const MockupSource gesture = measurementSource(MockupSourceKind::emulator, QStringLiteral("pixel-8-gesture"));
    MockupProfile profile{
        .id = QStringLiteral("pixel-8"),
        .name = QStringLiteral("Pixel 8"),
        .platform = MockupPlatform::android,
        .kind = MockupDeviceKind::phone,
        .displays = {{Display::main,
                      {1080 / 2.625, 2400 / 2.625, 2.625, gesture, std::nullopt,
                       MockupCorners{104 / 2.625, 104 / 2.625, 102 / 2.625, 102 / 2.625}, {{519 / 2.625, 11, 16, 16}}}}},
        .defaultCondition = androidDefaultCondition(Display::main, "Android 15 (AE3A.240806.043 / 12960925)", "API 35", std::nullopt),
    };
    // Centred at pixel 540 of 1080, since 479 plus half of 122 is 540; the lens in the display
    // spec shares that centre. The height of 132 repeats the cutout top in both rows.
    const MockupRect cutout{479 / 2.625, 0, 122 / 2.625, 132 / 2.625};
    // The rows give no fold angle, in line with the default condition, and resolving ignores a
    // requested angle for devices of kind phone.
    profile.captures = androidCaptures(
        profile,
        {{"pixel-8-gesture", Display::main, "gesture", std::nullopt, {84, 132, 63, 78, 132, 164}, cutout, 0, gesture},
         {"pixel-8-3-button", Display::main, "3-button", std::nullopt, {126, 132, 126, 0, 132, 164}, cutout, 0,
          measurementSource(MockupSourceKind::emulator, QStringLiteral("pixel-8-3-button"))}});
    return profile;
}

MockupProfile buildGalaxyS24()
{
    const MockupSource gesture = samsungSource(QStringLiteral("s24-main-gesture"), QStringLiteral("2026-09-28"));
    MockupProfile profile{
        .id = QStringLiteral("galaxy-s24"),
        .name = QStringLiteral("Galaxy S24"),
        .platform = MockupPlatform::android,
        .kind = MockupDeviceKind::phone,
        .displays = {{Display::main, {360, 780, 3, gesture, 36, std::nullopt, {{173, 10, 14, 14}}}}},
        .defaultCondition = androidDefaultCondition(Display::main, "Android 16 / One UI 8.5 (BP4A.251205.006.S921NKSSGDZG1)",
                                                    "API 36", std::nullopt),
    };
    // At ratio 3, 511 plus half of 58 is pixel 540, or 180 units, the middle of the 360 wide
    // display.
    const MockupRect cutout{511.0 / 3, 0, 58.0 / 3, 103.0 / 3};
    // Gesture navigation gives a bar of 45 pixels, 15 units, inside a gesture zone of 32 units;
    // with 3 buttons both are 48 units.
    profile.captures = androidCaptures(
        profile,
        {{"galaxy-s24-gesture", Display::main, "gesture", std::nullopt, {96, 103, 45, 90, 103, 139}, cutout, 0, gesture},
         {"galaxy-s24-3-button", Display::main, "3-button", std::nullopt, {144, 103, 144, 0, 103, 139}, cutout, 0,
          samsungSource(QStringLiteral("s24-main-three-button"), QStringLiteral("2026-09-28"))}});
    return profile;
}

} // namespace

// The local static is built once, on the first call, even if several threads ask at the same time.
// The reference stays valid from then on, and the other named models below work the same way.
const MockupProfile& MockupProfiles::iphone15Pro()
{
    static const MockupProfile profile = buildIphone15Pro();
    return profile;
}

const MockupProfile& MockupProfiles::iphone18ProMax()
{
    static const MockupProfile profile = buildIphone18ProMax();
    return profile;
}

const MockupProfile& MockupProfiles::iphoneDuo()
{
    static const MockupProfile profile = buildIphoneDuo();
    return profile;
}

const MockupProfile& MockupProfiles::galaxyZFold7()
{
    static const MockupProfile profile = buildGalaxyZFold7();
    return profile;
}

const MockupProfile& MockupProfiles::galaxyZFlip7()
{
    static const MockupProfile profile = buildGalaxyZFlip7();
    return profile;
}

const MockupProfile& MockupProfiles::galaxyZFlip8()
{
    static const MockupProfile profile = buildGalaxyZFlip8();
    return profile;
}

const MockupProfile& MockupProfiles::pixel8()
{
    static const MockupProfile profile = buildPixel8();
    return profile;
}

const MockupProfile& MockupProfiles::galaxyS24()
{
    static const MockupProfile profile = buildGalaxyS24();
    return profile;
}

// The first call builds every named model that has not been asked for yet. The order here is the
// order in which callers see the catalogue.
const QList<MockupProfile>& MockupProfiles::models()
{
    // Copies of the named profiles: their lists and texts are shared, not duplicated.
    static const QList<MockupProfile> models{iphone15Pro(),  iphone18ProMax(), iphoneDuo(), galaxyZFold7(),
                                             galaxyZFlip7(), galaxyZFlip8(),   pixel8(),    galaxyS24()};
    return models;
}

// The reference points into the list of models, so it equals the named profile in value but is a
// different object; compare profiles by value or id, not by address. The id has to match exactly,
// including case.
const MockupProfile& MockupProfiles::byId(QStringView id)
{
    for (const MockupProfile& profile : models())
        if (profile.id == id)
            return profile;
    // An unknown or empty id ends here, as no model has an empty id. Callers holding an id from
    // elsewhere must be ready for the exception, since there is no fallback model.
    throw StateError(QStringLiteral("No element"));
}

} // namespace varnel::vexa_core
