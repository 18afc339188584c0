/*
 * Checks the backends that wrap a terminal and read its output while passing it on. Most tests run
 * a short bash script on a real pty, wrap it, and pump the event loop until a marker or a future
 * shows that the wrapper has reacted. Where the cutting of the text into chunks matters, the
 * wrapper gets no terminal at all and is fed by hand through observe(). The last test takes the
 * three separate parsers as the measure: whatever they find in a transcript, the wrapper has to
 * report as well.
 */
#include "runner/preview/preview_observed_backend.h"
#include "runner/preview/serverpod_observed_backend.h"
#include "runner/output/flutter_debug_service_parser.h"
#include "runner/output/flutter_preview_url_parser.h"
#include "runner/output/flutter_reload_output_parser.h"

#include "base/failures.h"
#include "base/testing/run_task.h"
#include "terminal/backend/pty_terminal_backend.h"
#include "terminal/testing/real_pty_launcher.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::runner;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

namespace {

std::shared_ptr<terminal::PtyTerminalBackend> startBash(const QString& script)
{
    // Built on the first call and then shared by the tests in this process; start() receives it by
    // reference.
    static const auto launcher = terminal::testing::realPtyLauncher();
    return runTask(terminal::PtyTerminalBackend::start(*launcher, terminal::testing::bashRequest(script)));
}

// What a preview backend reported, and all the text it passed on.
struct Seen {
    // The callbacks made in observe() write here through a captured this, so a Seen has to outlive
    // its backend and must not be moved. The tests declare it first, which destroys it last.
    QList<QUrl> urls, debugServices;
    QList<FlutterReloadEvent> reloads;
    int refreshes = 0;
    QString passed;

    std::shared_ptr<PreviewObservedBackend> observe(std::shared_ptr<terminal::VarnelTerminalBackend> backend, bool jaspr)
    {
        auto observed = std::make_shared<PreviewObservedBackend>(
            std::move(backend), [this](const QUrl& url) { urls.append(url); }, jaspr, [this] { ++refreshes; },
            [this](const QUrl& url) { debugServices.append(url); }, [this](const FlutterReloadEvent& e) { reloads.append(e); });
        // Collects the text after it went through the wrapper, so a check on passed proves that
        // observing does not swallow output.
        observed->output()->listen([this](const QString& text) { passed += text; });
        return observed;
    }
};

} // namespace

TEST(PreviewObservedBackend, ReportsAFlutterRunsAddressesAndReloadsAndPassesTheOutputOn)
{
    Seen seen;
    // The pause splits the reload message from its line end: the start is likely to arrive as an
    // unfinished line, and the result in a later chunk.
    auto backend = seen.observe(startBash(QStringLiteral(
        "echo 'Debug service listening on ws://127.0.0.1:4567/AbCd=/ws'; echo 'lib/main.dart is being served at http://127.0.0.1:8123';"
        "printf 'Performing hot reload...'; sleep 0.2; printf '\\nReloaded 1 of 420 libraries in 231ms.\\n'; echo done")), false);
    // "done" is the script's last output, so seeing it passed on means the earlier lines have gone
    // through the wrapper too.
    ASSERT_TRUE(pumpUntil([&] { return seen.passed.contains(QStringLiteral("done")); }));
    EXPECT_EQ(seen.urls, QList<QUrl>{QUrl(QStringLiteral("http://127.0.0.1:8123"))});
    EXPECT_EQ(seen.debugServices, QList<QUrl>{QUrl(QStringLiteral("ws://127.0.0.1:4567/AbCd=/ws"))});
    EXPECT_EQ(seen.reloads, (QList<FlutterReloadEvent>{FlutterReloadStarted{FlutterReloadKind::reload},
                                                       FlutterReloadSucceeded{FlutterReloadKind::reload, std::chrono::milliseconds(231)}}));
    EXPECT_TRUE(seen.passed.contains(QStringLiteral("Reloaded 1 of 420 libraries")));
    EXPECT_EQ(runTask(backend->exitCode()), 0);
    EXPECT_EQ(seen.refreshes, 0);
}

TEST(PreviewObservedBackend, AJasprRunRefreshesOncePerCompleteStyleLineAndHasNoDebugService)
{
    Seen seen;
    // The style line is wrapped in colour codes, so the text has to be recognised with escape
    // sequences on both sides. The debug service line is there to be ignored, because this run is
    // a Jaspr one.
    auto backend = seen.observe(startBash(QStringLiteral(
        "echo '[SERVER] Serving at http://localhost:8080'; echo 'Debug service listening on ws://127.0.0.1:4567/x=/ws';"
        "printf '\\033[32m[BUILDER] Generated main.css\\033[0m\\n'; echo done")), true);
    ASSERT_TRUE(pumpUntil([&] { return seen.passed.contains(QStringLiteral("done")); }));
    EXPECT_EQ(seen.urls, QList<QUrl>{QUrl(QStringLiteral("http://localhost:8080"))});
    EXPECT_TRUE(seen.debugServices.isEmpty());
    EXPECT_EQ(seen.refreshes, 1);

    Seen chunks;
    // Without a terminal behind it the wrapper sees just the chunks given here, which makes the
    // cuts between them exact.
    PreviewObservedBackend direct(nullptr, {}, true, [&] { ++chunks.refreshes; });
    // Two complete lines in one chunk count twice: refreshes follow lines, not chunks.
    direct.observe(QStringLiteral("Generated main.css\nGenerated main.css\n"));
    EXPECT_EQ(chunks.refreshes, 2);
    // The file name is cut in the middle. The count stays at 2 until the next chunk brings the
    // rest of the line and its end, then goes to 3.
    direct.observe(QStringLiteral("[BUILDER] Generated ma"));
    EXPECT_EQ(chunks.refreshes, 2);
    direct.observe(QStringLiteral("in.css in 20ms\r\n"));
    EXPECT_EQ(chunks.refreshes, 3);
}

TEST(ServerpodObservedBackend, IsReadyOnTheRunningLineWithItsCheckMarkAndColours)
{
    // The sleep keeps the server process alive after the running line, so readiness cannot be
    // mixed up with the process ending. Spaces, colour codes and a carriage return surround the
    // text that has to match.
    auto backend = ServerpodObservedBackend::create(
        startBash(QStringLiteral("echo 'Starting'; printf ' \\033[32m✓ Server running.\\033[0m  \\r\\n'; sleep 5")));
    backend->output()->listen([](const QString&) {});
    runTask(backend->ready().future());
    runTask(backend->dispose());
}

TEST(ServerpodObservedBackend, FailsWhenTheServerEndsFirstOrTheStartIsCancelled)
{
    // With dispose set, the backend is disposed while its script still sleeps; otherwise the
    // script ends by itself. The message carries the exit code in the second situation.
    struct Case {
        const char* what;
        QString script;
        bool dispose;
        QString message;
    };
    // In the first case the sentence is followed by another word, so it does not count as the
    // running line, and even exit code 0 is then a failure.
    const QList<Case> cases = {
        {"more words after the running line", QStringLiteral("echo 'Server running. now'; exit 0"), false,
         QStringLiteral("서버가 준비되기 전에 종료되었습니다 (코드 0)")},
        {"an early exit", QStringLiteral("echo 'port taken'; exit 3"), false, QStringLiteral("서버가 준비되기 전에 종료되었습니다 (코드 3)")},
        {"disposal before the running line", QStringLiteral("sleep 5"), true, QStringLiteral("서버 시작이 취소되었습니다")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto backend = ServerpodObservedBackend::create(startBash(c.script));
        backend->output()->listen([](const QString&) {});
        // Disposal comes before the future is asked for, so the failure has to be kept for a
        // caller who arrives late.
        if (c.dispose)
            runTask(backend->dispose());
        const auto error = varnel::testing::expectFailure<varnel::StateError>(backend->ready().future());
        EXPECT_EQ(error.message(), c.message);
        // For the cancelled case this is the second disposal, so dispose() must be repeatable.
        runTask(backend->dispose());
    }
}

TEST(PreviewObservedBackend, GivesWhatTheThreeParsersGiveOneAfterTheOther)
{
    // Mixes both line ends, bold codes, a spinner drawn with backspaces, an IPv6 address and a
    // compile error. It stops after a reload start that has no line end.
    const QString transcript = QStringLiteral(
        "Launching lib/main.dart on Web Server in debug mode...\r\n"
        "\x1b[1mDebug service listening on ws://127.0.0.1:4567/AbCd=/ws\x1b[0m\r\n"
        "lib/main.dart is being served at http://127.0.0.1:8123\n"
        "flutter: hello\nPerforming hot reload...|\b/\b-\b\nReloaded 1 of 420 libraries in 231ms.\n"
        "Performing hot restart...\nlib/a.dart:3:1: Error: x\nTry again after fixing the above error(s).\n"
        "lib/main.dart is being served at http://localhost:9000\nDebug service listening on ws://[::1]:1/y=/ws\n"
        "Performing hot reload...");
    // Size 1 cuts inside every word and escape sequence, while 4096 holds the whole transcript in
    // one chunk.
    for (const int size : {1, 3, 7, 64, 4096}) {
        SCOPED_TRACE(size);
        Seen together;
        PreviewObservedBackend backend(
            nullptr, [&](const QUrl& url) { together.urls.append(url); }, false, {},
            [&](const QUrl& url) { together.debugServices.append(url); }, [&](const FlutterReloadEvent& e) { together.reloads.append(e); });
        Seen apart;
        FlutterPreviewUrlParser urls;
        FlutterReloadOutputParser reloads;
        FlutterDebugServiceParser debugService;
        // Both sides get identical chunks because the cutting can change the result: a parser
        // hands back at most one address per add(), so a single big chunk cannot yield both
        // addresses of the transcript.
        for (qsizetype at = 0; at < transcript.size(); at += size) {
            const QString chunk = transcript.mid(at, size);
            backend.observe(chunk);
            if (auto url = urls.add(chunk))
                apart.urls.append(*url);
            apart.reloads += reloads.add(chunk);
            if (auto address = debugService.add(chunk))
                apart.debugServices.append(*address);
        }
        EXPECT_EQ(together.urls, apart.urls);
        EXPECT_EQ(together.reloads, apart.reloads);
        EXPECT_EQ(together.debugServices, apart.debugServices);
        // Guards against two empty lists comparing equal. The five are reload started, reload
        // succeeded, restart started, restart failed and the last reload started.
        EXPECT_EQ(apart.reloads.size(), 5);
    }
}
