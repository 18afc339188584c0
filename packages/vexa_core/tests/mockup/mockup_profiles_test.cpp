/*
 * Pins the device catalogue to its expected numbers: identity, displays, default conditions, and
 * the insets and regions of the captures. Most tests walk a table whose rows hold a reference to a
 * profile beside the expected values, so a changed measurement has to be changed in both places.
 * captureOf and regionKinds reduce a profile to the part being compared. The tests read the shared
 * profiles without changing them; the last one edits copies to show that equality and hash reach
 * nested values.
 */
#include "vexa_core/mockup/mockup_profiles.h"

#include "base/failures.h"
#include "base/number_text.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace varnel::vexa_core;

namespace {

// Returns a reference into the profile's own list, so the profile must outlive the result. The
// catalogue profiles do, a temporary would not. An unknown id throws, which ends the test as a
// failure instead of comparing against some other capture.
const MockupCapture& captureOf(const MockupProfile& profile, const QString& id)
{
    for (const MockupCapture& capture : profile.captures)
        if (capture.id == id)
            return capture;
    throw std::runtime_error("no capture " + id.toStdString());
}

// An absent region list and an empty one both come out as no kinds. Where the difference matters,
// a test has to look at the optional itself, as the zoomed landscapeLeft check does with
// has_value().
QList<MockupRegionKind> regionKinds(const MockupCapture& capture)
{
    QList<MockupRegionKind> kinds;
    for (const MockupRegion& region : capture.regions.value_or(QList<MockupRegion>{}))
        kinds << region.kind;
    return kinds;
}

} // namespace

TEST(MockupProfiles, ModelsInCatalogueOrderWithTheirCaptureCounts)
{
    const struct {
        // A reference, so building the table copies no profile and the rows read the same objects
        // that callers get.
        const MockupProfile& profile;
        const char* id;
        const char* name;
        MockupPlatform platform;
        MockupDeviceKind kind;
        int captures;
        double foldThreshold;
        bool clamshell;
        int innerQuarterTurns;
    } rows[] = {
        {MockupProfiles::iphone15Pro(), "iphone-15-pro", "iPhone 15 Pro", MockupPlatform::ios, MockupDeviceKind::phone, 2, 30, false, 0},
        {MockupProfiles::iphone18ProMax(), "iphone-18-pro-max", "iPhone 18 Pro Max", MockupPlatform::ios, MockupDeviceKind::phone, 9, 30, false, 0},
        {MockupProfiles::iphoneDuo(), "iphone-duo", "iPhone Duo", MockupPlatform::ios, MockupDeviceKind::foldable, 9, 45, false, 1},
        {MockupProfiles::galaxyZFold7(), "galaxy-z-fold7", "Galaxy Z Fold7", MockupPlatform::android, MockupDeviceKind::foldable, 4, 30, false, 0},
        {MockupProfiles::galaxyZFlip7(), "galaxy-z-flip7", "Galaxy Z Flip7", MockupPlatform::android, MockupDeviceKind::foldable, 4, 18, true, 0},
        {MockupProfiles::galaxyZFlip8(), "galaxy-z-flip8", "Galaxy Z Flip8", MockupPlatform::android, MockupDeviceKind::foldable, 4, 18, true, 0},
        {MockupProfiles::pixel8(), "pixel-8", "Pixel 8", MockupPlatform::android, MockupDeviceKind::phone, 2, 30, false, 0},
        {MockupProfiles::galaxyS24(), "galaxy-s24", "Galaxy S24", MockupPlatform::android, MockupDeviceKind::phone, 2, 30, false, 0},
    };
    const QList<MockupProfile>& models = MockupProfiles::models();
    // Stops here on a mismatch, because the loop indexes models by row and would otherwise run
    // past the shorter list.
    ASSERT_EQ(models.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const auto& row = rows[i];
        SCOPED_TRACE(row.id);
        // Compares the whole profile at this position, which fixes the catalogue order as well as
        // its content.
        EXPECT_EQ(models.at(i), row.profile);
        EXPECT_EQ(row.profile.id, QLatin1String(row.id));
        EXPECT_EQ(row.profile.name, QLatin1String(row.name));
        EXPECT_EQ(row.profile.platform, row.platform);
        EXPECT_EQ(row.profile.kind, row.kind);
        EXPECT_EQ(row.profile.captures.size(), row.captures);
        EXPECT_EQ(row.profile.foldThreshold, row.foldThreshold);
        EXPECT_EQ(row.profile.clamshell, row.clamshell);
        EXPECT_EQ(row.profile.innerQuarterTurns, row.innerQuarterTurns);
        // The fold camera must be present on iphone-duo and absent on the other rows, including
        // the other foldables.
        EXPECT_EQ(row.profile.foldCamera.has_value(), row.profile.id == QLatin1String("iphone-duo"));
        EXPECT_EQ(row.profile.partialFoldAngle, row.profile.id == QLatin1String("iphone-duo") ? 135 : 144);
        // The outer parentheses are required: the preprocessor would otherwise split the macro
        // arguments at the commas inside the braces.
        EXPECT_EQ(row.profile.sideButtons,
                  (row.profile.id == QLatin1String("iphone-duo") ? MockupSideButtons{62, 104} : MockupSideButtons{38, 64}));

        // Sets drop duplicates. A profile with 4 captures of which two share an id would leave 3
        // entries and fail the size check below.
        QSet<QString> ids;
        QSet<MockupCondition> conditions;
        for (const MockupCapture& capture : row.profile.captures) {
            ids.insert(capture.id);
            // Two captures with equal conditions could not be told apart by condition, so each
            // capture needs its own. The set relies on the equality and qHash of MockupCondition.
            conditions.insert(capture.condition);
            EXPECT_EQ(capture.condition.statusBar, QStringLiteral("visible")) << capture.id.toStdString();
        }
        EXPECT_EQ(ids.size(), row.captures) << "capture ids repeat";
        EXPECT_EQ(conditions.size(), row.captures) << "capture conditions repeat";
        // Every display a capture was taken on is one of the profile's.
        for (const MockupCapture& capture : row.profile.captures)
            EXPECT_NE(row.profile.displaySpec(capture.condition.display), nullptr) << capture.id.toStdString();
    }
}

TEST(MockupProfiles, ByIdIsExactAndFailsWithNoElement)
{
    EXPECT_EQ(MockupProfiles::byId(u"pixel-8"), MockupProfiles::pixel8());
    // Compares addresses, not values: two lookups must hand out the same object. The references
    // held in the tables and returned by captureOf depend on profiles that stay in place.
    EXPECT_EQ(&MockupProfiles::byId(u"pixel-8"), &MockupProfiles::byId(u"pixel-8")) << "built once and shared";
    // A different case, a trailing space, an empty id and a mere prefix must each miss, so the
    // lookup neither trims, folds case nor matches partially.
    for (const char* id : {"Pixel-8", "pixel-8 ", "", "pixel"}) {
        try {
            MockupProfiles::byId(QString::fromLatin1(id));
            // Reached only when byId returns normally. An exception of another type is not caught
            // here and fails the test by itself.
            ADD_FAILURE() << "no failure for '" << id << "'";
        } catch (const varnel::StateError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("No element"));
        }
    }
}

// The measured numbers of every display, as the measurement records give them.
TEST(MockupProfiles, DisplaySpecsCarryTheMeasuredNumbers)
{
    const struct {
        const MockupProfile& profile;
        MockupDisplay display;
        // Logical sizes are written as physical pixels over the ratio, such as 1080 / 2.625, about
        // 411.43. The comparisons below are exact, so a rounded literal in place of the division
        // would fail.
        double width, height, ratio;
        // The radius and the per-corner values are independent optionals. The cover of iphoneDuo()
        // has both, pixel8() has corners alone and galaxyS24() has a radius alone. An empty entry
        // demands that the field is absent, not that it is zero.
        std::optional<double> cornerRadius;
        std::optional<MockupCorners> corners;
        // An empty list is a checked value too: it says that the display records no camera of its
        // own.
        QList<MockupRect> cameras;
        MockupSourceKind source;
        const char* capturedOn;
    } rows[] = {
        {MockupProfiles::iphone15Pro(), MockupDisplay::main, 393, 852, 3, 55, {}, {}, MockupSourceKind::simulator, "2026-11-30"},
        {MockupProfiles::iphone18ProMax(), MockupDisplay::main, 440, 956, 3, 62, {}, {}, MockupSourceKind::simulator, "2026-11-30"},
        {MockupProfiles::iphoneDuo(), MockupDisplay::cover, 466, 678, 3, 59, MockupCorners{8, 59, 59, 8},
         {{1199.0 / 3, 88.0 / 3, 37, 37}}, MockupSourceKind::simulator, "2026-11-30"},
        {MockupProfiles::iphoneDuo(), MockupDisplay::inner, 669, 951, 3, 59, {}, {}, MockupSourceKind::publicReference, "2026-11-30"},
        {MockupProfiles::galaxyZFold7(), MockupDisplay::cover, 1080 / 2.625, 960, 2.625, 13 / 2.625, {},
         {{198.71428571428572, 12, 14, 14}}, MockupSourceKind::publicReference, "2026-09-22"},
        {MockupProfiles::galaxyZFold7(), MockupDisplay::inner, 1968 / 2.625, 832, 2.625, 13 / 2.625, {}, {},
         MockupSourceKind::publicReference, "2026-09-25"},
        {MockupProfiles::galaxyZFlip7(), MockupDisplay::cover, 948 / 2.625, 1048 / 2.625, 2.625, {},
         MockupCorners{16 / 2.625, 16 / 2.625, 108 / 2.625, 108 / 2.625}, {{201, 328, 50, 50}, {277, 328, 50, 50}},
         MockupSourceKind::publicReference, "2026-09-23"},
        {MockupProfiles::galaxyZFlip7(), MockupDisplay::inner, 360, 840, 3, 22, {}, {{173, 11, 14, 14}},
         MockupSourceKind::publicReference, "2026-09-23"},
        {MockupProfiles::galaxyZFlip8(), MockupDisplay::cover, 948 / 2.375, 1048 / 2.375, 2.375, {},
         MockupCorners{12 / 2.375, 12 / 2.375, 97 / 2.375, 97 / 2.375}, {{232, 356, 70, 70}, {311, 356, 70, 70}},
         MockupSourceKind::publicReference, "2026-09-23"},
        {MockupProfiles::galaxyZFlip8(), MockupDisplay::inner, 360, 840, 3, 22, {}, {{173, 11, 14, 14}},
         MockupSourceKind::publicReference, "2026-09-22"},
        {MockupProfiles::pixel8(), MockupDisplay::main, 1080 / 2.625, 2400 / 2.625, 2.625, {},
         MockupCorners{104 / 2.625, 104 / 2.625, 102 / 2.625, 102 / 2.625}, {{519 / 2.625, 11, 16, 16}},
         MockupSourceKind::emulator, "2026-11-30"},
        {MockupProfiles::galaxyS24(), MockupDisplay::main, 360, 780, 3, 36, {}, {{173, 10, 14, 14}},
         MockupSourceKind::publicReference, "2026-09-28"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE((row.profile.id + QLatin1Char(' ') + toString(row.display)).toStdString());
        const MockupDisplaySpec* spec = row.profile.displaySpec(row.display);
        // displaySpec returns a pointer, so the test must stop here before the fields are read
        // through it.
        ASSERT_NE(spec, nullptr);
        EXPECT_EQ(spec->width, row.width);
        EXPECT_EQ(spec->height, row.height);
        EXPECT_EQ(spec->devicePixelRatio, row.ratio);
        EXPECT_EQ(spec->cornerRadius, row.cornerRadius);
        EXPECT_EQ(spec->corners, row.corners);
        EXPECT_EQ(spec->cameras, row.cameras);
        EXPECT_EQ(spec->source.kind, row.source);
        EXPECT_EQ(spec->source.capturedOn, QLatin1String(row.capturedOn));
    }
    // Foldables list the cover before the inner display; single-display models have `main` alone.
    EXPECT_EQ(MockupProfiles::galaxyZFlip7().displays.at(0).first, MockupDisplay::cover);
    EXPECT_EQ(MockupProfiles::galaxyZFlip7().displays.at(1).first, MockupDisplay::inner);
    EXPECT_EQ(MockupProfiles::pixel8().displays.size(), 1);
    EXPECT_EQ(MockupProfiles::iphone15Pro().displays.at(0).second.source.reference,
              QStringLiteral("measurements/v1/iphone-15-pro-sim.json"));
}

TEST(MockupProfiles, DefaultConditionsAsMeasured)
{
    const struct {
        const MockupProfile& profile;
        MockupDisplay display;
        const char* osBuild;
        const char* sdk;
        // The iOS rows expect no navigation mode at all, while the Android rows expect "gesture".
        std::optional<QString> navigation;
        // Single-display models have no angle. Among the foldables, iphoneDuo() starts closed
        // (cover, 0), while the others start open (inner, 180), so display and angle must be
        // changed together.
        std::optional<double> foldAngle;
    } rows[] = {
        {MockupProfiles::iphone15Pro(), MockupDisplay::main, "iOS 27.2 (24B8117)", "iOS 27.2", {}, {}},
        {MockupProfiles::iphone18ProMax(), MockupDisplay::main, "iOS 27.2 (24B8117)", "iOS 27.2", {}, {}},
        {MockupProfiles::iphoneDuo(), MockupDisplay::cover, "iOS 27.2 (24B91016s)", "iOS 27.2", {}, 0},
        {MockupProfiles::galaxyZFold7(), MockupDisplay::inner, "Android 16 / One UI 8.5 (BP4A.251205.006.F966USQSBBZG3)", "API 36",
         QStringLiteral("gesture"), 180},
        {MockupProfiles::galaxyZFlip7(), MockupDisplay::inner, "Android 16 / One UI 8.5 (BP4A.251205.006.F766NKSSCBZH3)", "API 36",
         QStringLiteral("gesture"), 180},
        {MockupProfiles::galaxyZFlip8(), MockupDisplay::inner, "Android 17 / One UI 9.0", "API 37", QStringLiteral("gesture"), 180},
        {MockupProfiles::pixel8(), MockupDisplay::main, "Android 15 (AE3A.240806.043 / 12960925)", "API 35", QStringLiteral("gesture"), {}},
        {MockupProfiles::galaxyS24(), MockupDisplay::main, "Android 16 / One UI 8.5 (BP4A.251205.006.S921NKSSGDZG1)", "API 36",
         QStringLiteral("gesture"), {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.profile.id.toStdString());
        // Fields that are not named keep their member defaults. As the whole condition is
        // compared, a profile that sets a further field by default also has to state it here.
        const MockupCondition expected{.display = row.display,
                                       .rotation = MockupRotation::portrait,
                                       .osBuild = QString::fromLatin1(row.osBuild),
                                       .sdk = QString::fromLatin1(row.sdk),
                                       .navigation = row.navigation,
                                       .foldAngle = row.foldAngle};
        EXPECT_EQ(row.profile.defaultCondition, expected);
    }
}

// Android captures derived from pixel measurements: bars and cutout become insets, the cutout and
// the gesture zones regions, in that order.
TEST(MockupProfiles, AndroidCapturesFollowThePortraitRule)
{
    using K = MockupRegionKind;
    const struct {
        const MockupProfile& profile;
        const char* id;
        // Insets run top, right, bottom, left. The first row therefore has a status bar of 110 /
        // 2.625, about 41.9, at the top and a navigation bar of 39 / 2.625, about 14.9, at the
        // bottom.
        MockupInsets systemBars;
        MockupInsets cutout;
        // Inner and main displays have four gesture zones with gesture navigation, but two with
        // 3-button navigation, where the side zones fall away. The cutout, if there is one, comes
        // before them, so it shifts the index of each zone by one.
        QList<MockupRegionKind> regions;
    } rows[] = {
        {MockupProfiles::galaxyZFold7(), "fold7-cover-gesture", {110 / 2.625, 0, 39 / 2.625, 0}, {102 / 2.625, 0, 0, 0},
         {K::cutout, K::gesture, K::gesture, K::gesture, K::gesture}},
        {MockupProfiles::galaxyZFold7(), "fold7-inner-gesture", {89 / 2.625, 0, 39 / 2.625, 0}, {0, 0, 0, 0},
         {K::gesture, K::gesture, K::gesture, K::gesture}},
        {MockupProfiles::galaxyZFold7(), "fold7-inner-3-button", {89 / 2.625, 0, 126 / 2.625, 0}, {0, 0, 0, 0}, {K::gesture, K::gesture}},
        {MockupProfiles::galaxyZFlip7(), "flip7-cover-gesture", {0, 0, 0, 0}, {0, 0, 220 / 2.625, 0}, {K::cutout}},
        {MockupProfiles::galaxyZFlip7(), "flip7-cover-3-button", {0, 0, 0, 0}, {0, 0, 220 / 2.625, 0}, {K::cutout}},
        {MockupProfiles::galaxyZFlip7(), "flip7-inner-3-button", {109.0 / 3, 0, 48, 0}, {109.0 / 3, 0, 0, 0},
         {K::cutout, K::gesture, K::gesture}},
        {MockupProfiles::galaxyZFlip8(), "flip8-cover-gesture", {0, 0, 114 / 2.375, 0}, {0, 0, 209 / 2.375, 0},
         {K::cutout, K::gesture, K::gesture, K::gesture}},
        {MockupProfiles::galaxyZFlip8(), "flip8-inner-gesture", {36, 0, 15, 0}, {36, 0, 0, 0},
         {K::cutout, K::gesture, K::gesture, K::gesture, K::gesture}},
        {MockupProfiles::pixel8(), "pixel-8-gesture", {132 / 2.625, 0, 63 / 2.625, 0}, {132 / 2.625, 0, 0, 0},
         {K::cutout, K::gesture, K::gesture, K::gesture, K::gesture}},
        {MockupProfiles::galaxyS24(), "galaxy-s24-gesture", {103.0 / 3, 0, 15, 0}, {103.0 / 3, 0, 0, 0},
         {K::cutout, K::gesture, K::gesture, K::gesture, K::gesture}},
        {MockupProfiles::galaxyS24(), "galaxy-s24-3-button", {103.0 / 3, 0, 48, 0}, {103.0 / 3, 0, 0, 0}, {K::cutout, K::gesture, K::gesture}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        const MockupCapture& capture = captureOf(row.profile, QString::fromLatin1(row.id));
        const MockupDisplaySpec& spec = *row.profile.displaySpec(capture.condition.display);
        // These captures fill their display, so the window starts at the origin and has exactly
        // the size of the spec. A split or turned capture would not fit this rule.
        EXPECT_EQ(capture.window, (MockupRect{0, 0, spec.width, spec.height}));
        EXPECT_EQ(capture.systemBarInsets, row.systemBars);
        EXPECT_EQ(capture.cutoutInsets, row.cutout);
        EXPECT_EQ(regionKinds(capture), row.regions);
        // One check for four optionals: it fails if any of them is set. These captures state bars
        // and cutout separately, where the iOS captures give combined safeInsets, and they use the
        // profile's display spec without an override.
        EXPECT_FALSE(capture.safeInsets || capture.displaySpec || capture.corners || capture.windowCorners);
        EXPECT_EQ(capture.source.kind, row.profile.id == QLatin1String("pixel-8") ? MockupSourceKind::emulator
                                                                                  : MockupSourceKind::publicReference);
    }
}

TEST(MockupProfiles, GalaxyS24GestureRegionsInOrder)
{
    const MockupCapture& gesture = captureOf(MockupProfiles::galaxyS24(), QStringLiteral("galaxy-s24-gesture"));
    EXPECT_EQ(gesture.condition, MockupProfiles::galaxyS24().defaultCondition);
    // The cutout is centred: 511 / 3 plus half of 58 / 3 is 180, the middle of the 360 width. The
    // zones follow as top, bottom, left, right and touch their edges: 748 + 32 = 780 and 330 + 30
    // = 360. The top zone, 139 / 3, reaches lower than the status bar, 103 / 3.
    EXPECT_EQ(*gesture.regions, (QList<MockupRegion>{{MockupRegionKind::cutout, {511.0 / 3, 0, 58.0 / 3, 103.0 / 3}},
                                                     {MockupRegionKind::gesture, {0, 0, 360, 139.0 / 3}},
                                                     {MockupRegionKind::gesture, {0, 748, 360, 32}},
                                                     {MockupRegionKind::gesture, {0, 0, 30, 780}},
                                                     {MockupRegionKind::gesture, {330, 0, 30, 780}}}));

    const MockupCapture& threeButton = captureOf(MockupProfiles::galaxyS24(), QStringLiteral("galaxy-s24-3-button"));
    EXPECT_EQ(threeButton.condition.navigation, QStringLiteral("3-button"));
    // Index 2 is the bottom zone, after the cutout and the top zone. Its height of 48 equals the
    // bottom bar inset of this capture, so it starts at 780 - 48 = 732.
    EXPECT_EQ(threeButton.regions->at(2), (MockupRegion{MockupRegionKind::gesture, {0, 780 - 48, 360, 48}}));
}

TEST(MockupProfiles, FoldableCaptureListsRunCoverThenInnerPerNavigation)
{
    // Pointers keep the loop from copying whole profiles into the list.
    for (const MockupProfile* profile : {&MockupProfiles::galaxyZFold7(), &MockupProfiles::galaxyZFlip7(), &MockupProfiles::galaxyZFlip8()}) {
        SCOPED_TRACE(profile->id.toStdString());
        const struct {
            MockupDisplay display;
            const char* navigation;
            double foldAngle;
        } order[] = {{MockupDisplay::cover, "gesture", 0},
                     {MockupDisplay::inner, "gesture", 180},
                     {MockupDisplay::cover, "3-button", 0},
                     {MockupDisplay::inner, "3-button", 180}};
        for (int i = 0; i < 4; ++i) {
            // Built from the profile's default, so the four captures may differ from it in
            // display, navigation and fold angle and in nothing else. A capture with its own
            // osBuild or sdk would fail here.
            const MockupCondition expected = profile->defaultCondition.copyWith(
                {.display = order[i].display, .navigation = QLatin1String(order[i].navigation), .foldAngle = order[i].foldAngle});
            EXPECT_EQ(profile->captures.at(i).condition, expected) << i;
        }
    }
}

TEST(MockupProfiles, IphoneCapturesAsListed)
{
    const MockupProfile& max = MockupProfiles::iphone18ProMax();
    QStringList ids;
    for (const MockupCapture& capture : max.captures)
        ids << capture.id;
    // The order is part of the expectation: first the simulator captures, then the default zoom
    // references, then the zoomed ones, with portrait, left and right inside each group.
    EXPECT_EQ(ids, (QStringList{"iphone-18-pro-max-sim", "iphone-18-pro-max-sim-left", "iphone-18-pro-max-sim-right",
                                "iphone-18-pro-max-reference-default-portrait", "iphone-18-pro-max-reference-default-landscapeLeft",
                                "iphone-18-pro-max-reference-default-landscapeRight", "iphone-18-pro-max-reference-zoomed-portrait",
                                "iphone-18-pro-max-reference-zoomed-landscapeLeft", "iphone-18-pro-max-reference-zoomed-landscapeRight"}));

    const MockupCapture& right = captureOf(max, QStringLiteral("iphone-18-pro-max-sim-right"));
    EXPECT_EQ(right.source.reference, QStringLiteral("measurements/v1/iphone-18-pro-max-sim-right.json"));
    // The window is given as turned: the 440 by 956 portrait display becomes 956 wide and 440
    // high.
    EXPECT_EQ(right.window, (MockupRect{0, 0, 956, 440}));
    EXPECT_EQ(right.safeInsets, (MockupInsets{0, 62, 20, 62}));
    // In landscapeRight the reserved band lies along the left edge, 54 wide over the full height
    // of 440. It stays inside the left safe inset of 62.
    EXPECT_EQ(*right.regions, (QList<MockupRegion>{{MockupRegionKind::reserved, {0, 0, 54, 440}}}));

    const MockupCapture& zoomedPortrait = captureOf(max, QStringLiteral("iphone-18-pro-max-reference-zoomed-portrait"));
    EXPECT_EQ(zoomedPortrait.condition.displayZoom, QStringLiteral("zoomed"));
    EXPECT_EQ(zoomedPortrait.condition.osBuild, QStringLiteral("iOS 27.0 (24A434)"));
    EXPECT_EQ(zoomedPortrait.condition.sdk, QStringLiteral("SDK 27.1"));
    // Zoom changes the logical size to 375 by 812, so this capture carries its own display spec
    // instead of relying on the profile's 440 by 956. The optional must be set before the lines
    // below read through it.
    ASSERT_TRUE(zoomedPortrait.displaySpec);
    EXPECT_EQ(zoomedPortrait.displaySpec->width, 375);
    EXPECT_EQ(zoomedPortrait.displaySpec->height, 812);
    EXPECT_EQ(zoomedPortrait.displaySpec->cornerRadius, 52.67);
    EXPECT_EQ(zoomedPortrait.safeInsets, (MockupInsets{53, 0, 29, 0}));
    EXPECT_EQ(*zoomedPortrait.regions, (QList<MockupRegion>{{MockupRegionKind::camera, {140.33, 14, 94.67, 36.67}}}));
    EXPECT_EQ(zoomedPortrait.source.kind, MockupSourceKind::publicReference);

    const MockupCapture& zoomedLeft = captureOf(max, QStringLiteral("iphone-18-pro-max-reference-zoomed-landscapeLeft"));
    // The display spec stays in portrait terms even for a turned capture: width 375 here, while
    // the window below is 812 by 375. Code that mixes the two has to swap the sides itself.
    EXPECT_EQ(zoomedLeft.displaySpec->width, 375);
    EXPECT_EQ(zoomedLeft.window, (MockupRect{0, 0, 812, 375}));
    EXPECT_EQ(zoomedLeft.safeInsets, (MockupInsets{0, 53, 20, 53}));
    EXPECT_FALSE(zoomedLeft.regions.has_value()) << "absent, not empty";

    const MockupCapture& defaultPortrait = captureOf(max, QStringLiteral("iphone-18-pro-max-reference-default-portrait"));
    EXPECT_EQ(defaultPortrait.displaySpec->cornerRadius, 62);
    EXPECT_EQ(defaultPortrait.safeInsets, (MockupInsets{62, 0, 34, 0}));
    EXPECT_EQ(defaultPortrait.regions->at(0).rect.left, 172.67);

    const MockupCapture& left15 = captureOf(MockupProfiles::iphone15Pro(), QStringLiteral("iphone-15-pro-sim-left"));
    EXPECT_EQ(left15.condition.rotation, MockupRotation::landscapeLeft);
    // The mirror case of landscapeRight: the band lies at the right edge, and 798 + 54 = 852 is
    // the long side of the display.
    EXPECT_EQ(*left15.regions, (QList<MockupRegion>{{MockupRegionKind::reserved, {798, 0, 54, 393}}}));
}

TEST(MockupProfiles, DuoCapturesAsListed)
{
    const MockupProfile& duo = MockupProfiles::iphoneDuo();
    // The toolbar rows differ from their plain counterparts in the insets: 84 on the right becomes
    // 82 at the top. The split windows are 469 wide each and leave a gap of 13, as the right one
    // starts at 482 and ends at 482 + 469 = 951.
    const struct {
        const char* id;
        MockupDisplay display;
        std::optional<double> foldAngle;
        const char* windowMode;
        bool innerCamera, horizontalToolbar;
        MockupRect window;
        MockupInsets safeInsets;
        QList<MockupRegionKind> regions;
    } rows[] = {
        {"duo-sim-closed", MockupDisplay::cover, 0, "fullscreen", false, false, {0, 0, 466, 678}, {0, 84, 34, 0},
         {MockupRegionKind::camera, MockupRegionKind::reserved}},
        {"duo-sim-closed-left", MockupDisplay::cover, 0, "fullscreen", false, false, {0, 0, 678, 466}, {0, 84, 34, 0},
         {MockupRegionKind::camera, MockupRegionKind::reserved}},
        {"duo-reference-open", MockupDisplay::inner, 180, "fullscreen", false, false, {0, 0, 951, 669}, {0, 84, 34, 0},
         {MockupRegionKind::reserved}},
        {"duo-reference-open-toolbar", MockupDisplay::inner, 180, "fullscreen", false, true, {0, 0, 951, 669}, {82, 0, 34, 0},
         {MockupRegionKind::reserved}},
        {"duo-reference-open-camera", MockupDisplay::inner, 180, "fullscreen", true, false, {0, 0, 951, 669}, {0, 84, 34, 0},
         {MockupRegionKind::camera, MockupRegionKind::reserved}},
        {"duo-reference-open-camera-toolbar", MockupDisplay::inner, 180, "fullscreen", true, true, {0, 0, 951, 669}, {82, 0, 34, 0},
         {MockupRegionKind::camera, MockupRegionKind::reserved}},
        {"duo-reference-open-split-left", MockupDisplay::inner, 180, "split-left", false, false, {0, 0, 469, 669}, {0, 0, 34, 0}, {}},
        {"duo-reference-open-split-right", MockupDisplay::inner, 180, "split-right", false, false, {482, 0, 469, 669}, {0, 84, 34, 0},
         {MockupRegionKind::reserved}},
        {"duo-reference-partial", MockupDisplay::inner, 135, "fullscreen", false, false, {0, 0, 951, 669}, {0, 84, 34, 0},
         {MockupRegionKind::reserved, MockupRegionKind::foldLine}},
    };
    // The rows are matched to captures by index, so both lists need the same length and the same
    // order.
    ASSERT_EQ(duo.captures.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const auto& row = rows[i];
        const MockupCapture& capture = duo.captures.at(i);
        SCOPED_TRACE(row.id);
        EXPECT_EQ(capture.id, QLatin1String(row.id));
        EXPECT_EQ(capture.condition.display, row.display);
        EXPECT_EQ(capture.condition.foldAngle, row.foldAngle);
        EXPECT_EQ(capture.condition.windowMode, QLatin1String(row.windowMode));
        // splitView has to agree with windowMode: true for "split-left" and "split-right", false
        // for "fullscreen".
        EXPECT_EQ(capture.condition.splitView, QByteArray(row.windowMode).startsWith("split"));
        EXPECT_EQ(capture.condition.innerCamera, row.innerCamera);
        EXPECT_EQ(capture.condition.horizontalToolbar, row.horizontalToolbar);
        EXPECT_EQ(capture.window, row.window);
        EXPECT_EQ(capture.safeInsets, row.safeInsets);
        EXPECT_EQ(regionKinds(capture), row.regions);
        // The inner captures share their source details and are landscapeLeft, which is why their
        // windows are 951 by 669 although the display spec is 669 by 951. The two cover captures
        // are left out because these values do not apply to them.
        if (row.display == MockupDisplay::inner) {
            EXPECT_EQ(capture.condition.osBuild, QStringLiteral("Not reported"));
            EXPECT_EQ(capture.condition.sdk, QStringLiteral("Xcode 27.1"));
            EXPECT_EQ(capture.condition.rotation, MockupRotation::landscapeLeft);
            EXPECT_EQ(capture.source.kind, MockupSourceKind::publicReference);
        }
    }
    // Corners run clockwise from the top left. Turning the cover left moves each value one place
    // on: {8, 59, 59, 8} becomes {8, 8, 59, 59}, so the two small radii end up along the top.
    EXPECT_EQ(captureOf(duo, QStringLiteral("duo-sim-closed-left")).corners, (MockupCorners{8, 8, 59, 59}));
    // The outer corners have the larger radius, 55, and those facing the other window have 30. The
    // right window below is the mirror image.
    EXPECT_EQ(captureOf(duo, QStringLiteral("duo-reference-open-split-left")).windowCorners, (MockupCorners{55, 30, 30, 55}));
    EXPECT_EQ(captureOf(duo, QStringLiteral("duo-reference-open-split-right")).windowCorners, (MockupCorners{30, 55, 55, 30}));
    EXPECT_EQ(captureOf(duo, QStringLiteral("duo-reference-open-camera")).regions->at(0).rect, (MockupRect{2032.0 / 3, 21, 58, 37}));
    // The fold line is a band and not a single line: 455.5 plus half of 40 is 475.5, exactly the
    // middle of the 951 width.
    EXPECT_EQ(captureOf(duo, QStringLiteral("duo-reference-partial")).regions->at(1).rect, (MockupRect{455.5, 0, 40, 669}));
}

TEST(MockupProfiles, RegionRectsOfTheFoldables)
{
    // The Fold7's inner captures have no cutout: the top gesture zone comes first.
    for (const char* id : {"fold7-inner-gesture", "fold7-inner-3-button"})
        EXPECT_EQ(captureOf(MockupProfiles::galaxyZFold7(), QLatin1String(id)).regions->first(),
                  (MockupRegion{MockupRegionKind::gesture, {0, 0, 1968 / 2.625, 89 / 2.625}}))
            << id;
    const MockupCapture& flip7Cover = captureOf(MockupProfiles::galaxyZFlip7(), QStringLiteral("flip7-cover-gesture"));
    // The cutout fills the bottom right corner: 428 + 520 = 948 and 828 + 220 = 1048 are the
    // display's pixel width and height. Its height of 220 / 2.625 is also the bottom cutout inset
    // expected for this capture.
    EXPECT_EQ(*flip7Cover.regions,
              (QList<MockupRegion>{{MockupRegionKind::cutout, {428 / 2.625, 828 / 2.625, 520 / 2.625, 220 / 2.625}}}));
    const MockupCapture& flip8Cover = captureOf(MockupProfiles::galaxyZFlip8(), QStringLiteral("flip8-cover-3-button"));
    // The height 88 is 209 / 2.375, so the cutout ends at the bottom edge: 839 + 209 = 1048
    // pixels.
    EXPECT_EQ(flip8Cover.regions->at(0), (MockupRegion{MockupRegionKind::cutout, {428 / 2.375, 839 / 2.375, 520 / 2.375, 88}}));
    // The zone overlaps the cutout. It is 114 / 2.375 = 48 high over the full width, measured up
    // from the bottom edge.
    EXPECT_EQ(flip8Cover.regions->at(1), (MockupRegion{MockupRegionKind::gesture, {0, 1048 / 2.375 - 114 / 2.375, 948 / 2.375, 114 / 2.375}}));
    const MockupCapture& flip8Inner = captureOf(MockupProfiles::galaxyZFlip8(), QStringLiteral("flip8-inner-gesture"));
    EXPECT_EQ(flip8Inner.regions->at(0), (MockupRegion{MockupRegionKind::cutout, {509.0 / 3, 0, 62.0 / 3, 36}}));
    // Index 3 is the left edge zone, after the cutout, the top and the bottom zone. It runs over
    // the full height of 840 and so overlaps the top and bottom zones in the corners.
    EXPECT_EQ(flip8Inner.regions->at(3), (MockupRegion{MockupRegionKind::gesture, {0, 0, 30, 840}}));
}

// Every record of a profile takes part in its equality and hash, and prints as Name(field: value).
TEST(MockupProfiles, ProfilesAreValues)
{
    const MockupProfile& pixel = MockupProfiles::pixel8();
    // The edits go to a copy because pixel refers to the shared catalogue object, which the other
    // tests read as well.
    MockupProfile copy = pixel;
    EXPECT_EQ(copy, pixel);
    EXPECT_EQ(qHash(copy), qHash(pixel));
    // Changes one number four levels down, from capture to region to rect to width. QList shares
    // its data until it is written to, and this non-const access detaches the copy first, so pixel
    // keeps its value.
    copy.captures[1].regions->last().rect.width += 1;
    EXPECT_NE(copy, pixel);
    // Unequal values may in principle share a hash. This check shows that the hash really takes in
    // the nested width and does not stop at the outer fields.
    EXPECT_NE(qHash(copy), qHash(pixel));

    // Absent and empty region lists differ.
    MockupCapture absent = pixel.captures[0];
    absent.regions.reset();
    MockupCapture empty = absent;
    // The optional is now set but holds no regions, which means something other than the reset one
    // above.
    empty.regions = QList<MockupRegion>{};
    EXPECT_NE(absent, empty);
    EXPECT_NE(qHash(absent), qHash(empty));

    // Whole doubles print with a trailing ".0", so 393 appears as 393.0.
    EXPECT_EQ((MockupRect{0, 0, 393, 852}).toString(), QStringLiteral("MockupRect(left: 0.0, top: 0.0, width: 393.0, height: 852.0)"));
    // The expected numbers go through realText because these quotients have no short decimal form.
    // The cutout is centred again: 479 plus half of 122 is 540, half of the 1080 pixel width.
    EXPECT_EQ(pixel.captures[0].regions->first().toString(),
              QStringLiteral("MockupRegion(kind: MockupRegionKind.cutout, rect: MockupRect(left: %1, top: 0.0, width: %2, height: %3))")
                  .arg(varnel::realText(479 / 2.625), varnel::realText(122 / 2.625), varnel::realText(132 / 2.625)));
    EXPECT_EQ(MockupProfiles::iphoneDuo().foldCamera->toString(), QStringLiteral("CoreFoldDisplayCamera()"));
    // Only the start is compared, since the full text goes on through the remaining fields.
    // Strings print in quotes, enum values with their type name in front.
    EXPECT_TRUE(pixel.toString().startsWith(QStringLiteral("MockupProfile(id: \"pixel-8\", name: \"Pixel 8\", platform: MockupPlatform.android")));
}
