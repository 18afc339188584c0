// What the foldable mockup computes on every animation frame: the pose, both shells, the key
// outlines, the backing clip and the optics of the Galaxy Z Fold7 over 180 fold angles. Prints one
// row for scripts/bench.sh: the median per angle over the runs, against an eighth of a 60 Hz frame,
// with the pose alone beside it for scale.
//
//   varnel_fold_frame_bench [--runs N]

#include "vexa_core/mockup/core_mockup_fold_pose.h"
#include "vexa_core/mockup/mockup_fold_body_geometry.h"
#include "vexa_core/mockup/mockup_optics_projection.h"
#include "vexa_core/mockup/mockup_profile_selection.h"
#include "vexa_core/mockup/mockup_profiles.h"
#include "vexa_core/mockup/mockup_viewport.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace varnel::vexa_core;

namespace {

// The loops run whole degrees from 0 to 179, so the fully open 180 is not itself timed.
constexpr int kAngles = 180;
// 1000 / 60 / 8 is about 2.083 ms, which the row prints as 2.08.
constexpr double kGoalMs = 1000.0 / 60 / 8;

// Sorts its own copy, so the caller's run order survives. The list must not be empty; main ensures
// this by making at least one run. With an even count the two middle values are averaged: 1, 2, 4,
// 9 gives 3.
double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 5;
    // Stopping one short of argc guarantees that a value follows the flag. Text that is not a
    // number reads as 0 and is raised to 1; a repeated flag takes its last value.
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--runs")
            runs = std::max(1, QByteArray(argv[i + 1]).toInt());

    const MockupProfile& fold = MockupProfiles::galaxyZFold7();
    // Both viewports are resolved once, before any clock starts, so their cost is not part of the
    // figures.
    const MockupViewport cover = MockupProfileSelection{fold, fold.defaultCondition}.resolve(0);
    const MockupViewport inner = MockupProfileSelection{fold, fold.defaultCondition}.resolve(180);
    const double width = 800, height = 560, depth = 12, coverWidth = 400;
    const MockupRect coverBody{20, 10, 360, 540};
    const MockupCorners corners = MockupCorners::all(28);

    std::vector<double> frames, poses;
    // Collects something from every result so that the optimiser cannot drop the timed work as
    // unused.
    size_t sink = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        for (int a = 0; a < kAngles; ++a) {
            const auto pose = CoreMockupFoldPose::compute(true, false, fold.foldCamera, false, a, fold.foldThreshold,
                                                          height, depth, width);
            sink += pose.right.visible;
        }
        // Nanoseconds over 1e6 are milliseconds, then shared among the angles: 90,000,000 ns for a
        // run is 90 ms, or 0.5 ms per angle.
        poses.push_back(clock.nsecsElapsed() / 1e6 / kAngles);
        clock.restart();
        for (int a = 0; a < kAngles; ++a) {
            // The pose is computed again here, so the frame figure includes it and the pose-alone
            // figure is a part of it, not an addition.
            const auto pose = CoreMockupFoldPose::compute(true, false, fold.foldCamera, false, a, fold.foldThreshold,
                                                          height, depth, width);
            const MockupFoldBodyGeometry body(pose);
            sink += body.slabShells(&inner, coverBody, corners, corners, true).size();
            sink += body.sideButtonOutlines(false, coverBody, &inner).size();
            sink += body.backingClip(false, coverBody, corners, corners, true, fold.foldThreshold).size();
            const MockupOptics optics = MockupOpticsProjection(pose).optics(cover, inner, coverWidth);
            sink += optics.coverLenses.size() + optics.rearLens.size() + optics.leftGlass.size();
        }
        frames.push_back(clock.nsecsElapsed() / 1e6 / kAngles);
    }
    std::printf("row\tfold frame geometry\t%.3f ms\t-\t-\t< %.2f ms\tmedian per angle of %d runs over %d angles of "
                "the Galaxy Z Fold7 (pose, both shells, keys, backing clip, optics; the pose alone %.4f ms)\n",
                medianOf(frames), kGoalMs, runs, kAngles, medianOf(poses));
    // The status reflects only whether the sink gathered anything; a median over the goal still
    // exits with 0.
    return sink == 0 ? 2 : 0;
}
