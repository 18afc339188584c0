// On-demand throughput of gated writes against plain atomic replaces of the same files:
//   varnel_workspace_tests --gtest_also_run_disabled_tests --gtest_filter='GateBenchmark.*'
// Not timed in CI; it prints its figures.

#include "workspace/gate/atomic_replace.h"
#include "workspace/tests/gate/gate_fixture.h"

#include <QElapsedTimer>
#include <cstdio>
#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::core;
using namespace varnel::workspace;
using namespace varnel::workspace::testing;
using varnel::testing::runTask;

namespace {

// The text differs by round and file, so each write changes the content. Round 3, file 7 gives the
// 15 bytes "round 3 file 7 ", repeated to 960.
QByteArray contentOf(int round, int file) { return QByteArray("round %1 file %2 ").replace("%1", QByteArray::number(round)).replace("%2", QByteArray::number(file)).repeated(64); }

} // namespace

TEST(GateBenchmark, DISABLED_GatedWritesAgainstPlainAtomicReplace)
{
    constexpr int files = 50;
    constexpr int rounds = 10;
    varnel::testing::TempWorkspace plainWorkspace;
    // Each side has a workspace of its own, so both can use the same relative paths and start
    // without files from the other.
    varnel::testing::TempWorkspace gatedWorkspace;
    auto gate = makeGate(gatedWorkspace.root());

    QElapsedTimer plain;
    plain.start();
    for (int round = 0; round < rounds; ++round) {
        for (int file = 0; file < files; ++file)
            runTask(replaceFileAtomically(plainWorkspace.path(QStringLiteral("src/f%1.txt").arg(file)), contentOf(round, file)));
    }
    // Nanoseconds divided by 1e6 keep the fraction that elapsed() would cut off.
    const double plainMs = plain.nsecsElapsed() / 1e6;

    QElapsedTimer gated;
    gated.start();
    for (int round = 0; round < rounds; ++round) {
        for (int file = 0; file < files; ++file) {
            const FileEditResult result =
                runTask(gate->apply(WriteFileOperation{QStringLiteral("src/f%1.txt").arg(file), contentOf(round, file)}, task("bench")));
            // Each write has to come back as applied with one edit; otherwise a refused operation
            // would pass for a fast write. std::get throws on any other result.
            ASSERT_EQ(std::get<FileEditApplied>(result).edits.size(), 1);
        }
    }
    const double gatedMs = gated.nsecsElapsed() / 1e6;

    const int writes = files * rounds;
    // Both rates come from the same 500 writes: 250 ms, for example, would give 500 * 1000 / 250 =
    // 2000 writes/s.
    std::printf("plain replaceFileAtomically: %d writes in %.0f ms (%.0f writes/s)\n", writes, plainMs, writes * 1000 / plainMs);
    std::printf("gated apply:                 %d writes in %.0f ms (%.0f writes/s), %.1f× the time of a plain write\n", writes,
                gatedMs, writes * 1000 / gatedMs, gatedMs / plainMs);
}
