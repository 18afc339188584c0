#pragma once
// A device profile resolved under one condition: the concrete display, the capture measured for
// exactly that condition if any, and the geometry that follows from them (logical size in the
// current rotation, app window, corner radii, safe insets, the body around the screen and how it
// fits a box). Made only by MockupProfileSelection::resolve.

#include "vexa_core/mockup/mockup_capture.h"
#include "vexa_core/mockup/mockup_condition.h"
#include "vexa_core/mockup/mockup_display_measures.h"
#include "vexa_core/mockup/mockup_insets.h"
#include "vexa_core/mockup/mockup_profile.h"
#include "vexa_core/mockup/mockup_records.h"

#include <QString>
#include <iosfwd>
#include <memory>
#include <optional>

namespace varnel::vexa_core {

struct MockupProfileSelection;

// Where a device body and its screen land when fitted into a box.
struct MockupFrameFit {
    MockupRect body;
    double scale = 0;
    MockupRect screen;

    QString toString() const;
    bool operator==(const MockupFrameFit&) const = default;
};

size_t qHash(const MockupFrameFit& fit, size_t seed = 0);
void PrintTo(const MockupFrameFit& fit, std::ostream* out);

class MockupViewport {
public:
    const MockupProfile& profile() const { return profile_; }
    // The requested condition, or its copy with the display, rotation and fold angle a fold chose.
    const MockupCondition& condition() const { return condition_; }
    // The capture's own display measures when it has them, else the profile's for the display.
    const MockupDisplaySpec& spec() const { return spec_; }
    const std::optional<MockupCapture>& capture() const { return capture_; }
    // The nearest measured viewport at another fold angle, when the selection asked for one.
    const std::shared_ptr<const MockupViewport>& measuredNeighbour() const { return measuredNeighbour_; }

    MockupDisplay display() const { return condition_.display; }
    // The display's portrait size, swapped in landscape.
    double width() const;
    double height() const;
    MockupUnit unit() const;
    // The capture's window, else the whole display.
    MockupRect window() const;
    // Where the app content is drawn: the window.
    MockupRect contentRect() const { return window(); }
    // The capture's corners as stored, else the display's turned to the current rotation.
    MockupCorners corners() const;
    // The capture's measured safe insets; on Android the union of its bar and cutout insets.
    std::optional<MockupInsets> safeInsets() const;
    // The window moved in by the safe insets; absent without them.
    std::optional<MockupRect> safeRect() const;
    double bodyWidth() const;
    double bodyHeight() const;
    double scaleForWidth(double width) const;
    // Fits the body into a width × height box, centred, and places the screen inside it.
    MockupFrameFit fitFrame(double width, double height) const;
    bool hasHorizontalHinge() const { return foldPoseQuarterTurns() % 2 == 1; }

    // The cover display's rotation in clockwise quarter turns, one more for a clamshell, modulo 4.
    int foldPoseQuarterTurns() const;
    // The rect turned foldPoseQuarterTurns times a quarter turn counter-clockwise inside a
    // width × height frame.
    MockupRect rectInFoldPose(const MockupRect& rect, double width, double height) const;
    // The corner radii turned the same way.
    MockupCorners cornersInFoldPose() const;
    // Half the foldable bezel; 0 for devices that do not fold.
    double glassSeal() const;
    // The display's camera rects in the condition's rotation: the capture's marked camera regions
    // when it has any, else the display's measured cameras turned from portrait.
    QList<MockupRect> cameraBounds() const;

    QString toString() const;

private:
    friend struct MockupProfileSelection;
    MockupViewport(MockupProfile profile, MockupCondition condition, MockupDisplaySpec spec, std::optional<MockupCapture> capture,
                   std::shared_ptr<const MockupViewport> measuredNeighbour);

    // Logical pixels on each side of the display.
    double bezel() const;
    bool landscape() const;

    MockupProfile profile_;
    MockupCondition condition_;
    MockupDisplaySpec spec_;
    std::optional<MockupCapture> capture_;
    std::shared_ptr<const MockupViewport> measuredNeighbour_;
};

void PrintTo(const MockupViewport& viewport, std::ostream* out);

} // namespace varnel::vexa_core
