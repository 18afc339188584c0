/*
 * Checks the parsers that read events and addresses from the output of running tools, as well as
 * the helper that strips ANSI sequences. Text goes in as chunks, often cut in the middle of a
 * line, because the parsers carry an unfinished line over to the next call. Table tests build a
 * new parser for each case, so no carried text leaks from one into the next; the other parser
 * tests often reuse one parser to check what it remembers.
 */
#include "runner/output/flutter_debug_service_parser.h"
#include "runner/output/flutter_preview_url_parser.h"
#include "runner/output/flutter_reload_output_parser.h"
#include "runner/output/output_line_buffer.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace varnel::runner;
using namespace std::chrono_literals;

namespace {

constexpr auto reload = FlutterReloadKind::reload;
constexpr auto restart = FlutterReloadKind::restart;

// Runs the chunks through one parser, so its state lasts from chunk to chunk. `perChunk`, if
// given, receives the number of events from each chunk, which shows when an event was reported and
// not just that it was.
QList<FlutterReloadEvent> feed(FlutterReloadOutputParser& parser, const QList<QString>& chunks, QList<int>* perChunk = nullptr)
{
    QList<FlutterReloadEvent> out;
    for (const QString& chunk : chunks) {
        const QList<FlutterReloadEvent> events = parser.add(chunk);
        if (perChunk)
            perChunk->append(int(events.size()));
        out += events;
    }
    return out;
}

} // namespace

TEST(FlutterReloadOutputParser, TurnsTranscriptsIntoEvents)
{
    const QString esc = QStringLiteral("\x1b");
    // `what` names the case in a failure message; `expected` is the joined event list of all its
    // chunks.
    struct Case {
        const char* what;
        QList<QString> chunks;
        QList<FlutterReloadEvent> expected;
    };
    // Some cases turn on what is left out. In the status line case, `812ms` ends the first reload
    // as failed because a compile error came before it; the second reload has no error, so the
    // same line adds nothing after its start. In the spinner case the last backspace puts the
    // cursor on the backslash, which `Reloaded` then overwrites, and `1,0 07ms` reads as 1007 ms
    // once the separators are dropped.
    const QList<Case> cases = {
        {"a start on the unfinished line, then libraries reloaded",
         {QStringLiteral("Performing hot reload..."), QStringLiteral("\nReloaded 1 of 420 libraries in 231ms.\n")},
         {FlutterReloadStarted{reload}, FlutterReloadSucceeded{reload, 231ms}}},
        {"a restart with a thousands separator",
         {QStringLiteral("Performing hot restart...\nRestarted application in 1,204ms.\n")},
         {FlutterReloadStarted{restart}, FlutterReloadSucceeded{restart, 1204ms}}},
        {"durations with no-break and narrow no-break spaces",
         {QStringLiteral("Reloaded application in 1\u00a0204ms.\nReloaded 3 libraries in 2\u202f001ms.\n")},
         {FlutterReloadSucceeded{reload, 1204ms}, FlutterReloadSucceeded{reload, 2001ms}}},
        {"only the first compile error of a reload counts",
         {QStringLiteral("Performing hot reload...\n"), QStringLiteral("lib/main.dart:12:5: Error: Expected ';'.\n"),
          QStringLiteral("lib/other.dart:3:1: Error: Nope.\nTry again after fixing the above error(s).\n")},
         {FlutterReloadStarted{reload}, FlutterReloadFailed{reload, QStringLiteral("lib/main.dart:12")}}},
        {"the status line fails a reload only after a compile error",
         {QStringLiteral("Performing hot reload...\nlib/a.dart:3:9: Error: x\nPerforming hot reload...   812ms\n"),
          QStringLiteral("Performing hot reload...\n"), QStringLiteral("Performing hot reload...                812ms\n")},
         {FlutterReloadStarted{reload}, FlutterReloadFailed{reload, QStringLiteral("lib/a.dart:3")}, FlutterReloadStarted{reload}}},
        {"no client is ignored outside a reload and ends one inside",
         {QStringLiteral("Recompile complete. No client connected.\n"),
          QStringLiteral("Performing hot restart...\nRecompile complete. No client connected.\n")},
         {FlutterReloadStarted{restart}, FlutterReloadNoClient{restart}}},
        {"a failure without a compile error carries no place",
         {QStringLiteral("Performing hot reload...\nHot reload failed: the isolate is paused\n")},
         {FlutterReloadStarted{reload}, FlutterReloadFailed{reload, std::nullopt}}},
        {"colours around the words and a backspace spinner",
         {esc + QStringLiteral("[1mPerforming hot reload...") + esc + QStringLiteral("[0m"),
          QStringLiteral("|\b/\b-\b\\\b") + esc + QStringLiteral("[32mReloaded") + esc
              + QStringLiteral("[0m 2 of 9 libraries in 1,0\u00a007ms.\n")},
         {FlutterReloadStarted{reload}, FlutterReloadSucceeded{reload, 1007ms}}},
        {"a start of the other kind replaces the one in progress",
         {QStringLiteral("Performing hot reload...\nPerforming hot restart...\nRestarted application in 9ms.\n")},
         {FlutterReloadStarted{reload}, FlutterReloadStarted{restart}, FlutterReloadSucceeded{restart, 9ms}}},
        {"a success needs whole words around its digits",
         {QStringLiteral("Reloaded 1 of 2 libraries in 5msec\nXReloaded application in 5ms\n")},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FlutterReloadOutputParser parser;
        EXPECT_EQ(feed(parser, c.chunks), c.expected);
    }
}

TEST(FlutterReloadOutputParser, ReportsTheStartWhileTheLineIsUnfinishedAndOnlyOnce)
{
    FlutterReloadOutputParser parser;
    // The sum of events would not show a start that came late, so the counts are kept for each
    // chunk.
    QList<int> perChunk;
    feed(parser, {QStringLiteral("Performing hot reload..."), QStringLiteral("."), QStringLiteral("\nReloaded 1 of 420 libraries in 231ms.\n")},
         &perChunk);
    // The first chunk reports the start before its line ends. The extra dot changes the line but
    // reports nothing, and the third chunk, which ends the line, adds only the success.
    EXPECT_EQ(perChunk, (QList<int>{1, 0, 1}));
}

TEST(FlutterReloadOutputParser, KeepsTheLast16384CharactersOfALineWithoutEnd)
{
    FlutterReloadOutputParser parser;
    FlutterPreviewUrlParser urls;
    // 3616 characters over the limit and without a line break, so all of it belongs to one
    // unfinished line. The character is the same throughout, so the test checks the length kept
    // and not which end was dropped.
    const QString flood = QString(20000, u'x');
    parser.add(flood);
    urls.add(flood);
    EXPECT_EQ(parser.carryOver().size(), 16384);
    EXPECT_EQ(urls.carryOver().size(), 16384);
}

TEST(FlutterReloadOutputParser, ReadsTheDigitsOfAnElapsedTime)
{
    EXPECT_EQ(FlutterReloadOutputParser::elapsedOf(u"1,234"), 1234ms);
    // Text without a digit gives zero; it does not fail.
    EXPECT_EQ(FlutterReloadOutputParser::elapsedOf(u" . "), 0ms);
    // Two backspaces reach the start of the line and the third has no effect, so `xy` overwrites
    // `ab`. The emoji takes two UTF-16 units but one backspace steps over both, and `z` replaces
    // it whole.
    EXPECT_EQ(FlutterReloadOutputParser::replayBackspaces(QStringLiteral("ab\b\b\bxy😀\bz")), QStringLiteral("xyz"));
    // A backspace moves the cursor and erases nothing: `X` lands on `c`, and `d` stays.
    EXPECT_EQ(FlutterReloadOutputParser::replayBackspaces(QStringLiteral("abcd\b\bX")), QStringLiteral("abXd"));
}

TEST(FlutterPreviewUrlParser, AcceptsOnlyLoopbackAddressesWithAPort)
{
    struct Case {
        QString line;
        std::optional<QString> expected;
    };
    // Loopback by name, IPv4 or IPv6 passes, with or without a path. Refused are the wildcard
    // address, another host, user information before the host, a missing port and port 0.
    // `wasbeing` shows that the phrase must start at a word boundary, and the last case that
    // colour codes are removed before matching.
    const QList<Case> cases = {
        {QStringLiteral("lib/main.dart is being served at http://127.0.0.1:8123"), QStringLiteral("http://127.0.0.1:8123")},
        {QStringLiteral("lib/main.dart is being served at https://localhost:443/app"), QStringLiteral("https://localhost:443/app")},
        {QStringLiteral("is being served at http://[::1]:8080/"), QStringLiteral("http://[::1]:8080/")},
        {QStringLiteral("is being served at http://0.0.0.0:8080"), std::nullopt},
        {QStringLiteral("is being served at http://127.0.0.1"), std::nullopt},
        {QStringLiteral("is being served at http://127.0.0.1:0"), std::nullopt},
        {QStringLiteral("is being served at http://me@127.0.0.1:8080"), std::nullopt},
        {QStringLiteral("is being served at http://example.com:8080"), std::nullopt},
        {QStringLiteral("wasbeing served at http://127.0.0.1:8080"), std::nullopt},
        {QStringLiteral("\x1b[1mis being served at\x1b[0m http://127.0.0.1:9"), QStringLiteral("http://127.0.0.1:9")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        FlutterPreviewUrlParser parser;
        // The line break is needed: the parser does not answer for a line that is still open.
        const auto url = parser.add(c.line + u'\n');
        // Compares as text, so a mismatch shows the address that was found.
        EXPECT_EQ(url ? std::optional<QString>(url->toString()) : std::nullopt, c.expected);
    }
}

TEST(FlutterPreviewUrlParser, AnswersTheLastAddressOfTheChunkAndNeverTheUnfinishedLine)
{
    FlutterPreviewUrlParser parser;
    // Of the two finished lines the later address wins. Port 3 stands on a line without an end, so
    // it is held back: more digits could still follow.
    EXPECT_EQ(parser.add(QStringLiteral("is being served at http://127.0.0.1:1\nis being served at http://127.0.0.1:2\n"
                                        "is being served at http://127.0.0.1:3")),
              QUrl(QStringLiteral("http://127.0.0.1:2")));
    // The line break alone completes the line held from the chunk before, and the carriage return
    // does not become part of the address.
    EXPECT_EQ(parser.add(QStringLiteral("\r\n")), QUrl(QStringLiteral("http://127.0.0.1:3")));

    // The given pattern replaces the default one, so the Flutter wording that worked above finds
    // nothing here.
    FlutterPreviewUrlParser jaspr(FlutterPreviewUrlParser::jasprPattern());
    EXPECT_EQ(jaspr.add(QStringLiteral("[SERVER] Serving at http://localhost:8080\n")), QUrl(QStringLiteral("http://localhost:8080")));
    EXPECT_EQ(jaspr.add(QStringLiteral("is being served at http://localhost:8081\n")), std::nullopt);
}

TEST(FlutterDebugServiceParser, AcceptsPlainWsOnLoopbackAndMasksTheAccessCode)
{
    FlutterDebugServiceParser parser;
    EXPECT_EQ(parser.add(QStringLiteral("Debug service listening on ws://[::1]:8181/x=/ws\n")), QUrl(QStringLiteral("ws://[::1]:8181/x=/ws")));
    // Host, port and path would be accepted; the scheme alone decides in this line and the next.
    EXPECT_EQ(parser.add(QStringLiteral("Debug service listening on wss://127.0.0.1:8181/x=/ws\n")), std::nullopt);
    EXPECT_EQ(parser.add(QStringLiteral("Debug service listening on http://127.0.0.1:8181/x=/ws\n")), std::nullopt);
    // The access code sits in the path, so the segment before `ws` is masked while host and port
    // stay readable.
    EXPECT_EQ(FlutterDebugServiceParser::mask(QUrl(QStringLiteral("ws://127.0.0.1:8181/Abc=/ws"))),
              QStringLiteral("ws://127.0.0.1:8181/***/ws"));
    // Each segment before the last gets its own mask, and the query and fragment are dropped since
    // they could carry a code too.
    EXPECT_EQ(FlutterDebugServiceParser::mask(QUrl(QStringLiteral("ws://[::1]:8181/a/b/ws?code=1#f"))),
              QStringLiteral("ws://[::1]:8181/***/***/ws"));
}

TEST(FlutterReloadEvent, PrintsComparesAndHashesByTypeKindAndFields)
{
    EXPECT_EQ(toString(FlutterReloadEvent(FlutterReloadStarted{reload})), QStringLiteral("FlutterReloadStarted(reload)"));
    EXPECT_EQ(toString(FlutterReloadEvent(FlutterReloadSucceeded{restart, 1204ms})), QStringLiteral("FlutterReloadSucceeded(restart, 1204ms)"));
    // A failure without a place prints `null` where the place would stand.
    EXPECT_EQ(toString(FlutterReloadEvent(FlutterReloadFailed{reload, std::nullopt})), QStringLiteral("FlutterReloadFailed(reload, null)"));
    EXPECT_EQ(toString(FlutterReloadEvent(FlutterReloadNoClient{restart})), QStringLiteral("FlutterReloadNoClient(restart)"));
    // The kind is the same on both sides, so only the event type can make them differ.
    EXPECT_NE(FlutterReloadEvent(FlutterReloadStarted{reload}), FlutterReloadEvent(FlutterReloadNoClient{reload}));
    EXPECT_EQ(toString(restart), QStringLiteral("FlutterReloadKind.restart"));
    // The two 5 ms successes are equal and must hash alike to merge, which leaves three of the
    // four entries. The 6 ms one shows that the duration takes part in the comparison.
    const QSet<FlutterReloadEvent> events{FlutterReloadSucceeded{reload, 5ms}, FlutterReloadSucceeded{reload, 5ms},
                                          FlutterReloadSucceeded{reload, 6ms}, FlutterReloadFailed{reload, QStringLiteral("a.dart:1")}};
    EXPECT_EQ(events.size(), 3);
}

TEST(OutputLineBuffer, RemovesEveryAnsiSequenceAndKeepsALoneEscape)
{
    const QString esc = QStringLiteral("\x1b");
    // `[2 q` has a space inside the sequence, and only the `c` after it is text. The `]0;title`
    // form and an `[` sequence cut off at the end stay as they are. Of two escapes in a row, only
    // the second opens a sequence, so the first remains.
    const std::pair<QString, QString> cases[] = {
        {esc + QStringLiteral("[1;32mReloaded") + esc + QStringLiteral("[0m x"), QStringLiteral("Reloaded x")},
        {QStringLiteral("a") + esc + QStringLiteral("[?25lb") + esc + QStringLiteral("[2 qc"), QStringLiteral("abc")},
        {QStringLiteral("a") + esc + QStringLiteral("]0;title") + esc + QStringLiteral("[") , QStringLiteral("a") + esc + QStringLiteral("]0;title") + esc + QStringLiteral("[")},
        {esc + esc + QStringLiteral("[Kz"), esc + QStringLiteral("z")},
        {QStringLiteral("plain"), QStringLiteral("plain")},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(withoutAnsi(text), expected) << text.toStdString();
}
