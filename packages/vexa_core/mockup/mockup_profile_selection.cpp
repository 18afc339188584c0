/*
 * Turns a profile and a requested condition into a viewport in three steps: settle the effective
 * condition, find the one capture measured under it and, if wanted, look for a substitute capture
 * at another fold angle. The later steps compare against the effective condition, so its display
 * and rotation have to be settled first.
 */
#include "vexa_core/mockup/mockup_profile_selection.h"

#include "base/failures.h"

#include <cmath>
#include <limits>
#include <memory>

namespace varnel::vexa_core {

namespace {

// NaN stays NaN, so that the display test below can tell it apart.
double clampFoldAngle(double angle)
{
    if (angle < 0)
        return 0;
    if (angle > 180)
        return 180;
    return angle;
}

bool sameConditionButFoldAngle(MockupCondition a, MockupCondition b)
{
    a.foldAngle.reset();
    b.foldAngle.reset();
    return a == b;
}

bool sameDisplaySize(const MockupDisplaySpec& a, const MockupDisplaySpec& b)
{
    return a.width == b.width && a.height == b.height && a.devicePixelRatio == b.devicePixelRatio;
}

} // namespace

MockupViewport MockupProfileSelection::resolve(std::optional<double> foldAngle) const
{
    const bool folds = foldAngle && profile.kind == MockupDeviceKind::foldable;
    MockupCondition effective = condition;
    if (folds) {
        const double angle = clampFoldAngle(*foldAngle);
        // A NaN angle or threshold opens the inner display. With a threshold of 45, an angle of 45
        // gives the cover and 46 the inner display.
        const bool inner = std::isnan(angle) || std::isnan(profile.foldThreshold) || angle > profile.foldThreshold;
        const MockupDisplay display = inner ? MockupDisplay::inner : MockupDisplay::cover;
        effective = condition.copyWith({.display = display, .rotation = profile.rotationFor(condition, display), .foldAngle = angle});
    }

    const MockupDisplaySpec* spec = profile.displaySpec(effective.display);
    if (!spec)
        throw InvalidArgumentError(QStringLiteral("display"), toString(effective.display),
                                   QStringLiteral("Unknown display for ") + profile.id);

    std::optional<MockupCapture> capture;
    int matches = 0;
    for (const MockupCapture& candidate : profile.captures)
        if (candidate.condition == effective && ++matches == 1)
            capture = candidate;
    // Two captures under one condition are ambiguous and count as none, just like no match at all.
    if (matches != 1)
        capture.reset();

    std::shared_ptr<const MockupViewport> neighbour;
    if (preferMeasured && !capture && folds) {
        double best = std::numeric_limits<double>::infinity();
        for (const MockupCapture& candidate : profile.captures) {
            if (!candidate.condition.foldAngle || !sameConditionButFoldAngle(candidate.condition, effective))
                continue;
            const MockupDisplaySpec& candidateSpec = candidate.displaySpec ? *candidate.displaySpec : *spec;
            if (!sameDisplaySize(candidateSpec, *spec))
                continue;
            MockupViewport measured(profile, candidate.condition, candidateSpec, candidate, nullptr);
            if (!measured.safeRect())
                continue;
            // Measured from the angle asked for, before clamping.
            const double distance = std::abs(*candidate.condition.foldAngle - *foldAngle);
            // A usable capture at the selection's own angle beats a nearer one and ends the
            // search: for a selection at 180 asked for 90, a capture at 180 wins over one at 100.
            const bool atOwnAngle = condition.foldAngle && *candidate.condition.foldAngle == *condition.foldAngle;
            // The strict comparison keeps the earlier capture on a tie. A NaN request makes the
            // distance NaN, so then only the own-angle rule can pick a capture.
            if (distance < best || atOwnAngle) {
                neighbour = std::make_shared<const MockupViewport>(std::move(measured));
                if (atOwnAngle)
                    break;
                best = distance;
            }
        }
    }

    // A capture may bring its own display size, as the zoomed reference captures do, and that wins
    // over the profile's.
    const MockupDisplaySpec& effectiveSpec = capture && capture->displaySpec ? *capture->displaySpec : *spec;
    return MockupViewport(profile, effective, effectiveSpec, capture, neighbour);
}

} // namespace varnel::vexa_core
