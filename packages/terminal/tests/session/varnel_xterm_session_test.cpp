/*
 * These tests check how a session joins a child process to its terminal: query replies, key and
 * paste input, the exit notice, scrollback and shutdown. Protocol cases run over a scripted
 * handle, where the test pushes the child's output and reads back what the session wrote.
 * Lifecycle cases start a real bash child, so they pump the event loop until the exit code or
 * expected text appears.
 */
#include "terminal/session/varnel_xterm_session.h"

#include "base/testing/run_task.h"
#include "terminal/backend/pty_terminal_backend.h"
#include "terminal/testing/real_pty_launcher.h"
#include "terminal/testing/scripted_pty_handle.h"

#include <gtest/gtest.h>
#include <signal.h>

using namespace varnel;
using namespace std::chrono_literals;
using terminal::PtyTerminalBackend;
using terminal::VarnelXtermSession;
using terminal::VarnelXtermTheme;
using terminal::testing::ScriptedPtyHandle;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

namespace {

// The handle must stay declared before the session, because members initialise in declaration
// order and the session's initialiser uses it.
struct Scripted {
    std::shared_ptr<ScriptedPtyHandle> handle = std::make_shared<ScriptedPtyHandle>();
    std::unique_ptr<VarnelXtermSession> session = std::make_unique<VarnelXtermSession>(PtyTerminalBackend::over(handle));

    // What the session answers to `query` from the child.
    QByteArray answer(const QByteArray& query)
    {
        // Dropping earlier bytes leaves only the reply to this query. No event loop runs here, so
        // the session has to answer within push().
        handle->written.clear();
        handle->push(query);
        return handle->written;
    }
};

// The launcher is created once and shared by the real sessions. The child is started before its
// session is constructed, so output may already be waiting by then.
std::unique_ptr<VarnelXtermSession> realSession(const QString& script, int maxLines = VarnelXtermSession::defaultMaxLines)
{
    static auto launcher = terminal::testing::realPtyLauncher();
    auto backend = runTask(PtyTerminalBackend::start(*launcher, terminal::testing::bashRequest(script)));
    return std::make_unique<VarnelXtermSession>(backend, maxLines);
}

// split() yields at least one element even for empty text, so last() is valid.
QString lastLine(const VarnelXtermSession& session)
{
    return session.terminal().text().split(u'\n').last();
}

} // namespace

TEST(VarnelXtermSession, AnswersColourQueriesFromTheCurrentTheme)
{
    Scripted s;
    // Palette replies double each 8-bit component, so cd becomes cdcd. Index 196 is in the 6×6×6
    // cube: 196 - 16 = 180 = 5 × 36, full red. Index 244 is a grey: 8 + 10 × (244 - 232) = 128, or
    // 80 in hex. Index 300 is out of range and gets no reply. Two question marks after 10 query 10
    // and then 11.
    struct Case {
        QByteArray query;
        QByteArray answer;
    } cases[] = {
        {"\x1b]4;196;?\x07", "\x1b]4;196;rgb:ffff/0000/0000\x1b\\"},
        {"\x1b]4;244;?\x07", "\x1b]4;244;rgb:8080/8080/8080\x1b\\"},
        {"\x1b]4;1;?\x1b\\", "\x1b]4;1;rgb:cdcd/3131/3131\x1b\\"},
        {"\x1b]4;300;?\x07", ""},
        {"\x1b]17;?\x07", "\x1b]17;rgb:aeae/afaf/adad\x1b\\"},
        {"\x1b]10;?;?\x07", "\x1b]10;rgb:cccc/cccc/cccc\x1b\\\x1b]11;rgb:1e1e/1e1e/1e1e\x1b\\"},
        {"\x1b]12;?\x07", "\x1b]12;rgb:aeae/afaf/adad\x1b\\"},
        {"\x1b]20;?\x07", ""},
        {"\x1b[?996n", "\x1b[?997;1n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s.answer(c.query), c.answer) << c.query.toStdString();

    VarnelXtermTheme light = VarnelXtermTheme::componentDefault();
    light.background = 0xFFFAFAFA;
    // The alpha byte 59 has no place in the reply, which carries only 12, 34 and 56, each doubled.
    light.selection = 0x59123456;
    s.session->updateTheme(light);
    EXPECT_EQ(s.answer("\x1b]17;?\x07"), QByteArray("\x1b]17;rgb:1212/3434/5656\x1b\\"));
    // The report is recognised even when it arrives in pieces.
    s.handle->written.clear();
    // Nothing is cleared between the two pushes, so the comparison also shows that the first half
    // drew no reply. The final digit is now 2, where the default theme gave 1.
    s.handle->push("ab\x1b[?9");
    s.handle->push("96n");
    EXPECT_EQ(s.handle->written, QByteArray("\x1b[?997;2n"));
}

TEST(VarnelXtermSession, ExitNoticeIsOnScreenBeforeTheExitCodeIsPublished)
{
    auto session = realSession("printf '\\033]2;my title\\007'; echo done; exit 3");
    QString lineWhenPublished;
    // The screen is captured while the signal is being emitted; reading it after the pump could
    // not show that the notice came first.
    QObject::connect(session.get(), &VarnelXtermSession::exitCodeChanged,
                     [&] { lineWhenPublished = lastLine(*session); });
    ASSERT_TRUE(pumpUntil([&] { return session->exitCode().has_value(); }));
    EXPECT_EQ(session->exitCode(), 3);
    EXPECT_FALSE(session->isRunning());
    EXPECT_EQ(lineWhenPublished, QStringLiteral("[프로세스 종료 · 코드 3]"));
    EXPECT_EQ(session->title(), QStringLiteral("my title"));
    EXPECT_TRUE(session->terminal().text().contains(QStringLiteral("done")));
    runTask(session->dispose());
}

TEST(VarnelXtermSession, NoticeIsDimOnItsOwnLineAndResetsAttributes)
{
    Scripted s;
    // The cursor is left in mid-line, so the notice has to break the line before itself and again
    // after it for the three texts to land on rows 0, 1 and 2.
    s.handle->push("prompt$ ");
    s.session->writeNotice(QStringLiteral("알림"));
    s.handle->push("after");
    const auto& term = s.session->terminal();
    EXPECT_EQ(term.lineText(0), QStringLiteral("prompt$"));
    EXPECT_EQ(term.lineText(1), QStringLiteral("알림"));
    EXPECT_EQ(term.lineText(2), QStringLiteral("after"));
    // libvterm has no dim attribute of its own: dim (SGR 2) only must not leave bold or colours behind.
    EXPECT_FALSE(term.cellAt(2, 0).bold);
    EXPECT_EQ(term.cellAt(2, 0).foreground.kind, terminal::TerminalCellColor::Kind::defaultColor);
}

TEST(VarnelXtermSession, FailedExitCodeCountsAsMinusOne)
{
    Scripted s;
    // The exit result fails instead of delivering a code, yet the session must still publish a
    // value and show the notice.
    s.handle->exit.fail(std::make_exception_ptr(std::runtime_error("lost")));
    ASSERT_TRUE(pumpUntil([&] { return s.session->exitCode().has_value(); }));
    EXPECT_EQ(s.session->exitCode(), -1);
    EXPECT_EQ(lastLine(*s.session), QStringLiteral("[프로세스 종료 · 코드 -1]"));
}

TEST(VarnelXtermSession, DisposingARunningSessionEndsTheChildWithoutANotice)
{
    auto session = realSession("echo started; sleep 30");
    // Waiting for the text ensures the script is running before it is disposed.
    ASSERT_TRUE(pumpUntil([&] { return session->terminal().text().contains(QStringLiteral("started")); }));
    // This shared pointer keeps the backend usable after the session is disposed, so its exit code
    // can still be awaited.
    auto backend = std::static_pointer_cast<PtyTerminalBackend>(session->backend());
    const qint64 pid = backend->pid();
    int exits = 0;
    QObject::connect(session.get(), &VarnelXtermSession::exitCodeChanged, [&] { ++exits; });
    runTask(session->dispose(), 10s);
    // Signal 0 delivers nothing and only tests whether the pid exists. An unreaped child still
    // counts as existing, so this waits for reaping too.
    EXPECT_TRUE(pumpUntil([&] { return ::kill(pid_t(pid), 0) != 0; }));
    runTask(backend->exitCode());
    // The condition is never true, so this just runs the loop for 50 ms, giving a late exit signal
    // time to be counted.
    pumpUntil([] { return false; }, 50ms);
    EXPECT_EQ(exits, 0);
    EXPECT_FALSE(session->exitCode().has_value());
    EXPECT_FALSE(session->terminal().text().contains(QStringLiteral("프로세스 종료")));
    session->writeNotice(QStringLiteral("late"));
    EXPECT_FALSE(session->terminal().text().contains(QStringLiteral("late")));
}

TEST(VarnelXtermSession, TerminateEndsARealChildAndPublishesItsCode)
{
    auto session = realSession("sleep 30");
    runTask(session->terminate(500ms), 10s);
    ASSERT_TRUE(pumpUntil([&] { return session->exitCode().has_value(); }));
    // Left alone, the sleep would end with code 0, so a nonzero code shows it was cut short.
    EXPECT_NE(session->exitCode(), 0);
    // Terminating again after the exit must still complete.
    runTask(session->terminate());
    runTask(session->dispose());
}

TEST(VarnelXtermSession, ScrollbackKeepsAtMostMaxLines)
{
    auto session = realSession("for i in $(seq 1 200); do echo line$i; done", 50);
    ASSERT_TRUE(pumpUntil([&] { return session->exitCode().has_value(); }));
    // The 200 lines far exceed the limit, so the scrollback is exactly full and the oldest lines,
    // line100 among them, are gone.
    EXPECT_EQ(session->terminal().scrollbackLines(), 50);
    EXPECT_TRUE(session->terminal().text().contains(QStringLiteral("line200")));
    EXPECT_FALSE(session->terminal().text().contains(QStringLiteral("line100\n")));
    runTask(session->dispose());
}

TEST(VarnelXtermSession, KeysReachTheChildExceptWithSuperHeld)
{
    Scripted s;
    auto& term = s.session->terminal();
    // With Meta held the key is reported as unhandled and nothing is sent. Control with Up sends
    // modifier parameter 5, which is 1 + 4. Backspace sends 7f whatever its text says, and an
    // unknown key sends its text as UTF-8.
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        QByteArray sent;
        bool handled;
    } cases[] = {
        {Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"), "\x03", true},
        {Qt::Key_C, Qt::MetaModifier, QStringLiteral("c"), "", false},
        {Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), "a", true},
        {Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"), "A", true},
        {Qt::Key_B, Qt::AltModifier, QStringLiteral("b"), "\x1b" "b", true},
        {Qt::Key_Up, Qt::NoModifier, {}, "\x1b[A", true},
        {Qt::Key_Up, Qt::ControlModifier, {}, "\x1b[1;5A", true},
        {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), "\r", true},
        {Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"), "\x7f", true},
        {Qt::Key_Backtab, Qt::ShiftModifier, {}, "\x1b[Z", true},
        {Qt::Key_F5, Qt::NoModifier, {}, "\x1b[15~", true},
        {Qt::Key_unknown, Qt::NoModifier, QStringLiteral("한"), "\xed\x95\x9c", true},
    };
    for (const Case& c : cases) {
        s.handle->written.clear();
        EXPECT_EQ(term.keyInput(c.key, c.modifiers, c.text), c.handled) << c.sent.toStdString();
        EXPECT_EQ(s.handle->written, c.sent) << "key " << c.key;
    }
    s.handle->written.clear();
    // The child has to switch bracketed paste on first; the paste is then wrapped in markers, and
    // its newline is sent as a carriage return.
    s.handle->push("\x1b[?2004h");
    term.paste(QStringLiteral("a\nb"));
    EXPECT_EQ(s.handle->written, QByteArray("\x1b[200~a\rb\x1b[201~"));
}
