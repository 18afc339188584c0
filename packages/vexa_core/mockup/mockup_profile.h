#pragma once
// One device model of the catalogue: its displays, the condition a new selection starts from, the
// measured captures and the fold fields the foldable mockups read.

#include "vexa_core/mockup/core_fold_display_camera.h"
#include "vexa_core/mockup/mockup_capture.h"
#include "vexa_core/mockup/mockup_condition.h"
#include "vexa_core/mockup/mockup_display_measures.h"
#include "vexa_core/mockup/mockup_enums.h"
#include "vexa_core/mockup/mockup_records.h"

#include <QList>
#include <QString>
#include <iosfwd>
#include <optional>
#include <utility>

namespace varnel::vexa_core {

struct MockupProfile {
    QString id;
    // Shown to the user.
    QString name;
    MockupPlatform platform = MockupPlatform::ios;
    MockupDeviceKind kind = MockupDeviceKind::phone;
    // Display → its MockupDisplaySpec, in catalogue order: one `main` entry, or `cover` then `inner` for foldables.
    QList<std::pair<MockupDisplay, MockupDisplaySpec>> displays;
    MockupCondition defaultCondition;
    QList<MockupCapture> captures;
    // A fold angle above it shows the inner display, at or below it the cover display.
    double foldThreshold = 30;
    std::optional<CoreFoldDisplayCamera> foldCamera = std::nullopt;
    // The partly folded stop of the preview's fold cycle.
    double partialFoldAngle = 144;
    // Flip-style: the hinge runs across the short side.
    bool clamshell = false;
    MockupSideButtons sideButtons;
    // Quarter turns from the cover display's rotation to the inner display's.
    int innerQuarterTurns = 0;

    // That display's MockupDisplaySpec, or null when the model has no such display.
    const MockupDisplaySpec* displaySpec(MockupDisplay display) const;

    // The rotation in which `display` is seen when the device is held as `condition` says: the
    // inner display sits `innerQuarterTurns` clockwise of the cover.
    MockupRotation rotationFor(const MockupCondition& condition, MockupDisplay display) const;

    QString toString() const;
    bool operator==(const MockupProfile&) const = default;
};

size_t qHash(const MockupProfile& profile, size_t seed = 0);
void PrintTo(const MockupProfile& profile, std::ostream* out);

} // namespace varnel::vexa_core
