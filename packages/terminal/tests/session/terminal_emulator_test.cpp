// What the child's output leaves on the screen: scroll regions, inserted and deleted lines, erases,
// wide characters at the right edge, the alternate screen and the scrollback. Every case is fed whole
// and again one byte per chunk, so no sequence depends on arriving in one piece.

#include "terminal/session/varnel_xterm_session.h"

#include "terminal/backend/pty_terminal_backend.h"
#include "terminal/testing/scripted_pty_handle.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace varnel;
using terminal::PtyTerminalBackend;
using terminal::TerminalCellColor;
using terminal::TerminalEmulator;
using terminal::VarnelXtermSession;
using terminal::testing::ScriptedPtyHandle;

namespace {

// Every line of the buffer (scrollback first) joined by '/', then the cursor and the scrollback size.
std::string dump(const TerminalEmulator& term)
{
    QStringList lines;
    for (int line = 0; line < term.totalLines(); ++line)
        lines << term.lineText(line);
    return QStringLiteral("%1 @%2,%3 sb%4")
        .arg(lines.join(u'/'))
        .arg(term.cursorRow())
        .arg(term.cursorColumn())
        .arg(term.scrollbackLines())
        .toStdString();
}

struct Screen {
    std::shared_ptr<ScriptedPtyHandle> handle = std::make_shared<ScriptedPtyHandle>();
    std::unique_ptr<VarnelXtermSession> session;

    Screen(int columns, int rows, int maxLines)
        : session(std::make_unique<VarnelXtermSession>(PtyTerminalBackend::over(handle), maxLines))
    {
        session->terminal().resize(columns, rows);
    }
    TerminalEmulator& term() { return session->terminal(); }

    void feed(const QByteArray& bytes, bool bytewise)
    {
        if (!bytewise) {
            handle->push(bytes);
            return;
        }
        for (char byte : bytes)
            handle->push(QByteArray(1, byte));
    }
};

struct Case {
    const char* name;
    QByteArray output;
    std::string screen;
    // An optional resize after `output`, then `more` output and a resize back to 10 × 4.
    int columns = 0;
    int rows = 0;
    QByteArray more;
};

} // namespace

TEST(TerminalEmulator, EscapeSequencesLeaveTheExpectedScreen)
{
    const Case cases[] = {
        {"text wraps at the right edge", "abcdefghijKL", "abcdefghij/KL// @1,2 sb0"},
        {"a full line, then a new line", "abcdefghij\r\nx", "abcdefghij/x// @1,1 sb0"},
        {"a full line, a pen change, then the wrap", "abcdefghij\x1b[31mk", "abcdefghij/k// @1,1 sb0"},
        {"a full bottom line and a bare line feed, then the wrap", "1\r\n2\r\n3\r\nabcdefghij\nk",
         "1/2/3/abcdefghij//k @3,1 sb2"},
        {"carriage return, tab and backspace", "abc\rX\tY\bZ", "Xbc     Z/// @0,9 sb0"},
        {"line feed at the bottom scrolls into the scrollback", "1\r\n2\r\n3\r\n4\r\n5\r\n6",
         "1/2/3/4/5/6 @3,1 sb2"},
        {"scroll region keeps the rows outside it",
         "\x1b[1;1Ha\x1b[2;1Hb\x1b[3;1Hc\x1b[4;1Hd\x1b[2;3r\x1b[3;1H\nX", "a/c/X/d @2,1 sb0"},
        {"scroll region at the top pushes into the scrollback", "a\r\nb\r\nc\r\nd\x1b[1;2r\x1b[2;1H\nX",
         "a/b/X/c/d @1,1 sb1"},
        {"reverse index at the region's top scrolls down", "a\r\nb\r\nc\r\nd\x1b[2;3r\x1b[2;1H\x1bMX",
         "a/X/b/d @1,1 sb0"},
        {"insert lines inside the region", "a\r\nb\r\nc\r\nd\x1b[1;3r\x1b[2;1H\x1b[L", "a//b/d @1,0 sb0"},
        {"delete lines at the top of the region push into the scrollback", "a\r\nb\r\nc\r\nd\x1b[1;3r\x1b[1;1H\x1b[M", "a/b/c//d @0,0 sb1"},
        {"insert and delete characters", "abcdef\x1b[1;3H\x1b[2@\x1b[1;8H\x1b[P", "ab  cde/// @0,7 sb0"},
        {"erase in line: right, left, whole", "abcdef\r\nabcdef\r\nabcdef\x1b[1;3H\x1b[K\x1b[2;3H\x1b[1K\x1b[3;3H\x1b[2K",
         "ab/   def// @2,2 sb0"},
        {"erase in line with a wrap pending keeps the wrap", "abcdefghij\x1b[Kx\x1b[1Ky", "abcdefghi/ y// @1,2 sb0"},
        {"erase in line with a wrap pending, then other text", "abcdefghij\x1b[K\xc3\xa9", "abcdefghi/\xc3\xa9// @1,1 sb0"},
        {"erase in display: below, above, all", "aaaa\r\nbbbb\r\ncccc\r\ndddd\x1b[2;3H\x1b[J", "aaaa/bb// @1,2 sb0"},
        {"erase above the cursor", "aaaa\r\nbbbb\r\ncccc\r\ndddd\x1b[3;2H\x1b[1J", "//  cc/dddd @2,1 sb0"},
        {"wide character that does not fit wraps whole", "123456789한", "123456789/한// @1,2 sb0"},
        {"wide character in the last two columns, then more", "12345678한x", "12345678한/x// @1,1 sb0"},
        {"wide character overwritten at its second half", "한글\x1b[1;2Hx", "한x글/// @0,2 sb0"},
        {"combining mark joins the character before it", "e\xcc\x81x", "e\xcc\x81x/// @0,2 sb0"},
        {"Hangul up to the right edge, then the wrap", "ab한글한글한 x", "ab한글한글/한 x// @1,4 sb0"},
        {"a combining mark after Hangul", "x한글\xcc\x81y", "x한글\xcc\x81y/// @0,6 sb0"},
        {"a character begun before text and ended after it", "\xccnn\x06\x80 ", "nn\xcc\x80/// @0,3 sb0"},
        {"alternate screen leaves the main screen as it was", "main\x1b[?1049h\x1b[2J\x1b[HALT\x1b[?1049l",
         "main/// @0,4 sb0"},
        {"alternate screen scrolls without a scrollback", "main\x1b[?1049h\x1b[H1\r\n2\r\n3\r\n4\r\n5",
         "2/3/4/5 @3,1 sb0"},
        {"scrollback survives a clear of the screen", "1\r\n2\r\n3\r\n4\r\n5\r\n6\x1b[2J\x1b[3J\x1b[Hnew",
         "1/2/new/// @0,3 sb2"},
        {"cursor movement is clamped to the screen", "\x1b[99;99Hx\x1b[99Ay", "         y///         x @0,9 sb0"},
        {"shrinking pushes the rows above the cursor, growing brings them back", "1\r\n2\r\n3\r\n4",
         "1/2/3/x @3,1 sb0", 10, 2, "\x1b[1;1H\x1b[Bx"},
        {"narrowing cuts lines for good", "abcdefghij\r\nxyz", "abcde/xyz/w/ @2,1 sb0", 5, 4, "\r\nw"},
        {"a double-width line wraps at half the row", "[111\x1b#610", "[1111/0// @1,1 sb0"},
        {"insert mode pushes the rest of the line right", "abc\x1b[1;1H\x1b[4hXY\x1b[4lZ", "XYZbc/// @0,3 sb0"},
        {"line-drawing character sets", "\x1b(0qx\x1b(Bq\x1b)0\x0eq\x0fq", "\xe2\x94\x80\xe2\x94\x82q\xe2\x94\x80q/// @0,5 sb0"},
        {"origin mode counts rows from the region's top", "\x1b[2;3r\x1b[?6h\x1b[1;1Hx\x1b[?6l", "/x// @0,0 sb0"},
    };
    for (const Case& c : cases) {
        for (bool bytewise : {false, true}) {
            Screen screen(10, 4, 100);
            screen.feed(c.output, bytewise);
            if (c.columns > 0) {
                screen.term().resize(c.columns, c.rows);
                screen.feed(c.more, bytewise);
                screen.term().resize(10, 4);
            }
            EXPECT_EQ(dump(screen.term()), c.screen) << c.name << (bytewise ? " (byte by byte)" : "");
        }
    }
}

namespace {

// Every cell of the buffer's lines with its pen, one letter or number per attribute.
std::string dumpPens(const TerminalEmulator& term)
{
    auto color = [](const TerminalCellColor& c) {
        switch (c.kind) {
        case TerminalCellColor::Kind::defaultColor: return QStringLiteral("d");
        case TerminalCellColor::Kind::indexed: return QString::number(c.index);
        case TerminalCellColor::Kind::rgb: return QString::number(c.rgb, 16);
        }
        return QString();
    };
    QStringList out;
    for (int line = 0; line < term.totalLines(); ++line) {
        for (int column = 0; column < term.columns(); ++column) {
            const auto cell = term.cellAt(line, column);
            out << QStringLiteral("%1%2%3%4%5%6/%7/%8")
                       .arg(cell.bold ? "b" : "")
                       .arg(cell.italic ? "i" : "")
                       .arg(cell.underline ? "u" : "")
                       .arg(cell.reverse ? "r" : "")
                       .arg(cell.strike ? "s" : "")
                       .arg(cell.text)
                       .arg(color(cell.foreground))
                       .arg(color(cell.background));
        }
    }
    return out.join(u' ').toStdString();
}

} // namespace

// Colour changes that arrive whole are applied without the library, which still saves, restores
// and reports its own pen: fed whole, the cells are those of the same output fed byte by byte, which
// the library handles all of, and a pen request is answered with the pen in use.
TEST(TerminalEmulator, PenChangesAppliedDirectlyReachTheLibraryBeforeItUsesThePen)
{
    const struct {
        const char* name;
        QByteArray output;
        QByteArray reply; // what the child is sent
    } cases[] = {
        {"saved, changed and restored", "\x1b[1;31m\x1b" "7\x1b[0mA\x1b" "8B\x1b[mC"},
        {"reported on request", "\x1b[1;41;92m\x1bP$qm\x1b\\", "\x1bP1$r1;92;41m\x1b\\"},
        {"reported after a change and its undoing", "\x1b[3m\x1b[31m\x1b[39m\x1bP$qm\x1b\\", "\x1bP1$r3m\x1b\\"},
        {"a reset keeps nothing the library set", "\x1b[3;4;9;38;2;1;2;3mA\x1b[0;33mB\x1b[44m\xc3\xa9\x1b[22;1mC\x1b[7mD"},
        {"defaults after true colours, then text the library puts", "\x1b[38;2;1;2;3;48;5;200mA\x1b[39mB\x1b[49m\xc3\xa9" "C"},
        {"empty and leading zero arguments", "\x1b[1;;35mA\x1b[01;035;0107mB\x1b[;m\xc3\xa9\x1b[0001mC\xc3\xa9"},
        {"arguments the library alone knows", "\x1b[1;31mA\x1b[1;2;31mB\x1b[4:3mC\x1b[38:5:9mD\x1b[0m\x1b[5mE\x1b[mF"},
        {"erased and scrolled in with a direct colour", "ab\x1b[42m\x1b[K\x1b[43m\r\n\n\n\n\x1b[mx\x1b[44m\x1b[2J"},
        {"a full line, a colour, then the wrap the library is handed", "abcdefghi\x1b[35mj\x1b[36m\xc3\xa9"},
        {"Hangul in colours over a wide character", "한글\x1b[1;1H\x1b[31m x\x1b[44m출력 \x1b[0m끝\r\n\x1b[7m한\xc3\xa9글"},
    };
    for (const auto& c : cases) {
        std::string expected;
        for (bool bytewise : {true, false}) {
            SCOPED_TRACE(::testing::Message() << c.name << (bytewise ? ", byte by byte" : ""));
            Screen screen(10, 4, 100);
            screen.feed(c.output, bytewise);
            if (bytewise) {
                expected = dump(screen.term()) + " " + dumpPens(screen.term());
                continue;
            }
            EXPECT_EQ(dump(screen.term()) + " " + dumpPens(screen.term()), expected);
            // The library answers a pen request only when it arrives in one piece.
            EXPECT_EQ(screen.handle->written, c.reply);
        }
    }
    // The restored pen is the saved one, not what was applied since.
    Screen screen(10, 4, 100);
    screen.feed("\x1b[1;31m\x1b" "7\x1b[0;32m\x1b[1;5HA\x1b" "8B", false);
    ASSERT_EQ(screen.term().lineText(0), QStringLiteral("B   A"));
    EXPECT_EQ(screen.term().cellAt(0, 4).foreground.index, 2);
    EXPECT_FALSE(screen.term().cellAt(0, 4).bold);
    EXPECT_EQ(screen.term().cellAt(0, 0).foreground.index, 1);
    EXPECT_TRUE(screen.term().cellAt(0, 0).bold);
}

TEST(TerminalEmulator, ScrollbackKeepsTheNewestLinesUpToItsLimit)
{
    Screen screen(10, 3, 2);
    screen.feed("1\r\n2\r\n3\r\n4\r\n5\r\n6", false);
    EXPECT_EQ(dump(screen.term()), "2/3/4/5/6 @2,1 sb2");
}

TEST(TerminalEmulator, CellsCarryThePenTheyWereWrittenOrErasedWith)
{
    Screen screen(10, 4, 100);
    screen.feed("\x1b[1;31mred\x1b[0m \x1b[4mu\x1b[24m\x1b[44m\x1b[K\x1b[0m\r\n\x1b[38;2;1;2;3mrgb\x1b[7mR", false);
    const auto& term = screen.term();
    const auto red = term.cellAt(0, 0);
    EXPECT_TRUE(red.bold);
    EXPECT_EQ(red.foreground.kind, TerminalCellColor::Kind::indexed);
    EXPECT_EQ(red.foreground.index, 1);
    EXPECT_EQ(term.cellAt(0, 3).foreground.kind, TerminalCellColor::Kind::defaultColor);
    EXPECT_TRUE(term.cellAt(0, 4).underline);
    EXPECT_FALSE(term.cellAt(0, 4).bold);
    // An erase paints with the current background.
    EXPECT_EQ(term.cellAt(0, 9).background.kind, TerminalCellColor::Kind::indexed);
    EXPECT_EQ(term.cellAt(0, 9).background.index, 4);
    EXPECT_EQ(term.cellAt(0, 9).text, QString());
    EXPECT_EQ(term.cellAt(1, 0).foreground.kind, TerminalCellColor::Kind::rgb);
    EXPECT_EQ(term.cellAt(1, 0).foreground.rgb, qRgb(1, 2, 3));
    EXPECT_TRUE(term.cellAt(1, 3).reverse);
    EXPECT_FALSE(term.cellAt(1, 2).reverse);
    screen.feed("\r\n한", false);
    const auto wide = term.cellAt(2, 0);
    EXPECT_EQ(wide.text, QStringLiteral("한"));
    EXPECT_EQ(wide.width, 2);
    // A pen change between a full line and its wrap leaves the line's last character as it was.
    screen.feed("\x1b[0m\r\nabcdefghij\x1b[32mk", false);
    const int last = term.totalLines() - 1;
    EXPECT_EQ(term.lineText(last), QStringLiteral("k"));
    EXPECT_EQ(term.cellAt(last, 0).foreground.index, 2);
    EXPECT_EQ(term.cellAt(last - 1, 9).foreground.kind, TerminalCellColor::Kind::defaultColor);
}

// Rows are blanked lazily: what text does not cover must still read as the blank of its clearing.
TEST(TerminalEmulator, RowsScrolledInKeepTheirBlankPenPastTheText)
{
    Screen screen(10, 4, 100);
    screen.feed("1\r\n2\r\n3\r\n4\x1b[44m\r\n\x1b[0mab\x1b[4;6Hx", false);
    const auto& term = screen.term();
    const int bottom = term.totalLines() - 1;
    ASSERT_EQ(term.lineText(bottom), QStringLiteral("ab   x"));
    for (int column : {2, 4, 6, 9})
        EXPECT_EQ(term.cellAt(bottom, column).background.index, 4) << column;
    for (int column : {0, 5})
        EXPECT_EQ(term.cellAt(bottom, column).background.kind, TerminalCellColor::Kind::defaultColor) << column;
    // An erase to the end that starts past the text keeps the blanks before it.
    screen.feed("\x1b[4;9H\x1b[41m\x1b[K\x1b[0m", false);
    EXPECT_EQ(term.cellAt(bottom, 7).background.index, 4);
    EXPECT_EQ(term.cellAt(bottom, 8).background.index, 1);
    // Scrolled away and back by a resize, the line keeps them; the columns it gains are plain.
    screen.feed("\r\n", false);
    EXPECT_EQ(term.cellAt(bottom, 9).background.index, 1);
    screen.term().resize(12, 5);
    const int line = term.scrollbackLines() + 3;
    ASSERT_EQ(term.lineText(line), QStringLiteral("ab   x"));
    EXPECT_EQ(term.cellAt(line, 6).background.index, 4);
    EXPECT_EQ(term.cellAt(line, 9).background.index, 1);
    EXPECT_EQ(term.cellAt(line, 11).background.kind, TerminalCellColor::Kind::defaultColor);
}

TEST(TerminalEmulator, NoOutputOrResizeLeavesTheCursorOffTheScreen)
{
    struct Step {
        QByteArray output;
        int columns = 0; // then a resize to columns × rows
        int rows = 0;
    };
    struct Case {
        const char* name;
        QList<Step> steps;
    } cases[] = {
        {"restore of a never-saved cursor, then one row", {{"\nx\x1b" "8", 80, 1}, {"\x1b[K"}}},
        {"scroll region below the new bottom", {{"\x1b[20;24r\x1b[22;1H", 80, 10}, {"\n\n\n\x1b[L\x1b[M\x1bM"}}},
        {"cursor saved below the new bottom", {{"\x1b[20;70H\x1b" "7", 40, 5}, {"\x1b" "8x\x1b[Ky"}}},
        {"alternate screen left after shrinking", {{"\x1b[?1049h\x1b[24;80H", 20, 3}, {"\x1b[?1049l\x1b[Kz"}}},
        {"shrink to one cell and grow back", {{"a\r\nb\r\nc", 1, 1}, {"\x1b[K\x1b" "8", 80, 24}, {"\x1b[J"}}},
    };
    for (const Case& c : cases) {
        Screen screen(80, 24, 100);
        auto& term = screen.term();
        for (const Step& step : c.steps) {
            screen.feed(step.output, false);
            if (step.columns > 0)
                term.resize(step.columns, step.rows);
            EXPECT_GE(term.cursorRow(), 0) << c.name;
            EXPECT_LT(term.cursorRow(), term.rows()) << c.name;
            EXPECT_GE(term.cursorColumn(), 0) << c.name;
            EXPECT_LT(term.cursorColumn(), term.columns()) << c.name;
        }
    }
    // A restore with nothing saved goes home with the default pen and a visible cursor.
    Screen screen(10, 4, 100);
    screen.feed("\x1b[31m\x1b[?25l\x1b[3;3Hx\x1b" "8y", false);
    EXPECT_EQ(dump(screen.term()), "y//  x/ @0,1 sb0");
    EXPECT_EQ(screen.term().cellAt(0, 0).foreground.kind, TerminalCellColor::Kind::defaultColor);
    EXPECT_TRUE(screen.term().cursorVisible());
}

TEST(TerminalEmulator, RepeatsTheLastCharacterAndNeverHangsWithoutOne)
{
    const struct {
        const char* name;
        QByteArray output;
        std::string screen;
    } cases[] = {
        {"nothing printed yet", "\x1b[b\x1b[5bok", "ok/// @0,2 sb0"},
        {"after a fast ASCII run", "ab\x1b[3b", "abbbb/// @0,5 sb0"},
        {"after a wide character", "\xed\x95\x9c\x1b[b", "\xed\x95\x9c\xed\x95\x9c/// @0,4 sb0"},
        {"up to the right edge only", "xy\x1b[99bz", "xyyyyyyyyy/z// @1,1 sb0"},
        // More arguments than the library holds: the sequence is dropped, the text after it stays.
        {"a sequence with too many arguments", "a\x1b[" + QByteArray(60, ';') + "mb", "ab/// @0,2 sb0"},
        {"too many numbered arguments", "a\x1b[" + QByteArray("1;").repeated(30) + "Kb", "ab/// @0,2 sb0"},
        {"the sequence after one with too many arguments", "a\x1b[" + QByteArray(20, ';') + "Hb\x1b[2;3Hc",
         "ab/  c// @1,3 sb0"},
    };
    for (const auto& c : cases) {
        for (bool bytewise : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.name << (bytewise ? ", byte by byte" : ""));
            Screen screen(10, 4, 100);
            screen.feed(c.output, bytewise);
            EXPECT_EQ(dump(screen.term()), c.screen);
        }
    }
}

// Every SGR form, valid or not, applied to the screen's own pen gives the cells and the pen report
// of the library reading the same sequences itself (each handed over in two pieces, which it alone
// can join).
TEST(TerminalEmulator, PenChangesAppliedHereMatchTheLibraryForEveryArgument)
{
    const QList<QByteArray> arguments = {
        "", "0", "00", "1", "3", "4", "5", "7", "9", "10", "13", "19", "21", "22", "23", "24", "25", "27", "29",
        "30", "37", "39", "40", "47", "49", "90", "97", "100", "107", "2", "6", "8", "20", "28", "53", "58", "99", "108",
        // Not a bare 38 or 48 at the end: the library then reads arguments of an earlier sequence.
        "38;5;0", "38;5;15", "38;5;16", "38;5;231", "38;5;255", "38;5;256", "38;5", "38;5;",
        "48;5;9", "48;5;244", "48;5", "38;2;1;2;3", "38;2;255;0;128", "48;2;0;0;0", "38;2;300;1;1", "38;2;1;2",
        "48;2;;;", "38;9;1", "4:3", "4:0", "38:5:100", "38:2:1:2:3", "0001", "035", "0107",
    };
    QRandomGenerator random(20261217);
    const QList<QByteArray> texts = {"ab", "\xed\x95\x9c", "\x1b" "7", "\x1b" "8", "\r\n", "\x1b[K", "x\x1b[2@"};
    for (int round = 0; round < 300; ++round) {
        QList<QByteArray> pieces;
        for (int step = random.bounded(1, 8); step > 0; --step) {
            QList<QByteArray> chosen;
            for (int count = random.bounded(1, 5); count > 0; --count)
                chosen << arguments[random.bounded(int(arguments.size()))];
            pieces << "\x1b[" + chosen.join(';') + "m";
            pieces << texts[random.bounded(int(texts.size()))];
        }
        pieces << "\x1bP$qm\x1b\\";
        std::string expected;
        QByteArray expectedReply;
        for (bool here : {false, true}) {
            SCOPED_TRACE(::testing::Message() << pieces.join().toStdString() << (here ? "" : " (library)"));
            Screen screen(10, 4, 100);
            for (const QByteArray& piece : pieces) {
                if (here || !piece.startsWith("\x1b[") || !piece.endsWith('m')) {
                    screen.feed(piece, false);
                } else {
                    screen.feed(piece.left(2), false);
                    screen.feed(piece.mid(2), false);
                }
            }
            const std::string cells = dump(screen.term()) + " " + dumpPens(screen.term());
            if (!here) {
                expected = cells;
                expectedReply = screen.handle->written;
                continue;
            }
            EXPECT_EQ(cells, expected);
            EXPECT_EQ(screen.handle->written, expectedReply);
        }
    }
}

// A child leaves a scroll region and an unfinished sequence, the panel shrinks to one row, and more
// output follows (a line feed inside the sequence scrolls): the library must never hold a region
// past the new bottom. The unfinished sequence is dropped up to its end; what follows it shows.
TEST(TerminalEmulator, AResizeInsideAnUnfinishedSequenceLeavesNoRegionPastTheBottom)
{
    const struct {
        const char* name;
        QByteArray before;
        int columns, rows;
        QByteArray after;
        QString shown; // the cursor's row at the end
    } cases[] = {
        {"title left open", "\x1b[10r\x1b]0;", 80, 1, "\n\n\x07shown", "shown"},
        {"title left open, ended by ST", "\x1b[10;20r\x1b]2;half", 20, 1, "\nmore\x1b\\\nshown", "shown"},
        {"control sequence left open", "\x1b[10r\x1b[2;", 80, 1, "3H\nshown", "shown"},
        {"device control string left open", "\x1b[5;9r\x1bP$q", 10, 2, "\n\x1b\\\r\nshown", "shown"},
        {"narrower inside a sequence", "\x1b[20;60H\x1b]0;", 10, 24, "\x07\rshown", "shown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen(80, 24, 100);
        auto& term = screen.term();
        screen.feed(c.before, false);
        term.resize(c.columns, c.rows);
        screen.feed(c.after, false);
        EXPECT_EQ(term.lineText(term.scrollbackLines() + term.cursorRow()).trimmed(), c.shown);
        EXPECT_LT(term.cursorRow(), term.rows());
        EXPECT_LT(term.cursorColumn(), term.columns());
        // The screen goes on working: lines scroll, and a region set now holds.
        screen.feed("\r\n1\r\n2\x1b[1;1r\n3", false);
        EXPECT_LT(term.cursorRow(), term.rows());
    }
}
