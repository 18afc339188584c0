#pragma once
// The emulator a session drives: libvterm's parser and state machine over a screen and scrollback of
// our own, the answers to colour and colour-scheme queries (which libvterm leaves to its host), and
// the key, paste and mouse encoders. Runs of printable ASCII and Hangul syllables go straight into
// the screen's rows, and colour and attribute changes into the screen's own pen; the library sees
// the rest. No reflow: a resize cuts or pads lines as they are.

#include "terminal/session/varnel_xterm_theme.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <Qt>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::terminal {

struct TerminalCellColor {
    enum class Kind { defaultColor, indexed, rgb };
    Kind kind = Kind::defaultColor;
    int index = 0;
    QRgb rgb = 0;
};

struct TerminalCell {
    QString text; // empty for a blank cell
    int width = 1; // 2 for the first cell of a wide character
    TerminalCellColor foreground;
    TerminalCellColor background;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool reverse = false;
    bool strike = false;
};

class TerminalEmulator {
public:
    struct Callbacks {
        // Text the terminal sends to the child: typed keys and replies to queries.
        std::function<void(const QString&)> output;
        std::function<void(int columns, int rows, int pixelWidth, int pixelHeight)> resize;
        std::function<void(const QString&)> titleChange;
        std::function<std::optional<quint32>(int selector, std::optional<int> index)> colorQuery;
        std::function<TerminalBrightness()> colorSchemeQuery;
    };

    TerminalEmulator(int maxLines, Callbacks callbacks, int columns = 80, int rows = 24);
    ~TerminalEmulator();
    TerminalEmulator(const TerminalEmulator&) = delete;
    TerminalEmulator& operator=(const TerminalEmulator&) = delete;

    void setQueryHandlers(std::function<std::optional<quint32>(int, std::optional<int>)> colorQuery,
                          std::function<TerminalBrightness()> colorSchemeQuery);

    // Feeds the child's output: UTF-8 bytes as the child wrote them (a character may be split across
    // calls), or text.
    void write(QByteArrayView bytes);
    void write(const QString& text) { write(QByteArrayView(text.toUtf8())); }
    // Changes the grid and reports it through the resize callback; sizes below 1 are ignored.
    void resize(int columns, int rows, int pixelWidth = 0, int pixelHeight = 0);

    int columns() const;
    int rows() const;
    int maxLines() const { return maxLines_; }
    // Lines that scrolled off the top, oldest first; at most maxLines.
    int scrollbackLines() const;
    // Line l of the whole buffer: scrollback lines first, then the screen's rows.
    int totalLines() const { return scrollbackLines() + rows(); }
    TerminalCell cellAt(int line, int column) const;
    // The line's characters without trailing blanks.
    QString lineText(int line) const;
    // Every line of the buffer, trailing blank lines left out.
    QString text() const;

    int cursorRow() const;
    int cursorColumn() const;
    bool cursorVisible() const { return cursorVisible_; }
    bool mouseReporting() const { return mouseMode_ != 0; }
    bool altScreen() const { return altScreen_; }

    // Encodes a key for the child. False when the emulator leaves the event to the application
    // (Super held, or a key it has no encoding for).
    bool keyInput(int key, Qt::KeyboardModifiers modifiers, const QString& text);
    // Sends pasted text, bracketed when the child asked for bracketed paste.
    void paste(const QString& text);
    // Mouse reports in screen cells; `button` 1 left, 2 middle, 3 right, 4/5 wheel up/down.
    void mouseButton(int row, int column, int button, bool pressed, Qt::KeyboardModifiers modifiers);
    void mouseMove(int row, int column, Qt::KeyboardModifiers modifiers);

    // Increases whenever what is shown may have changed.
    quint64 revision() const { return revision_; }

    struct Impl;

private:
    void feed(const char* bytes, qsizetype length);
    // Writes the last character again, as a repeat sequence asks, up to the right edge.
    void repeatLast(int count);
    void answerColorScheme();
    void reply(const QString& text);
    // Feeds bytes after giving the library the cursor position reached by what was handled
    // directly, if any.
    void feedAtColumn(const char* bytes, qsizetype length);
    // Whether the cursor is tracked here, starting to track it when the library's position is
    // enough to know it.
    bool knowCursor();
    // Erase in line (mode 0, 1 or 2) on the tracked cursor; false when it is left to the library.
    bool eraseInLine(int mode);
    // A line feed on the tracked cursor, when nothing but the whole screen can scroll.
    void lineFeed();
    // Puts the Hangul syllables from `at` on the tracked cursor's row, short of its last two columns
    // and of the last one before anything a combining mark may be; the bytes taken, 0 for none.
    qsizetype putHangul(const char* data, qsizetype at, qsizetype size);
    // A whole SGR sequence of the attributes, colours and resets the library knows, applied to the
    // screen's pen here and kept to be handed on later; false when it is left to the library.
    bool applyPen(const char* bytes, qsizetype length);
    // Gives the library the pen changes applied here since it last had the pen: it reads its pen
    // only inside sequences (saving the cursor, reporting the pen, changing it in forms left to it).
    void syncPen();
    // Puts the cursor back on the screen when the library has left it outside.
    void clampCursor();
    // After a resize that shrank the screen: the scroll region reset when it lost rows, and the
    // cursor put back on it.
    void settleAfterResize(bool shorter);

    std::unique_ptr<Impl> impl_;
    Callbacks callbacks_;
    int maxLines_;
    bool cursorVisible_ = true;
    int mouseMode_ = 0;
    bool altScreen_ = false;
    quint64 revision_ = 0;
    // Set while the cursor is tracked here: ASCII, carriage returns and line feeds handled directly
    // move it without the library knowing, until the next thing it is given.
    struct Position {
        int row = 0;
        int col = 0;
        // The last column is written and the next character goes to the next row.
        bool wrapNext = false;
        // Moved here since it was read from the library, which then needs a position first.
        bool moved = false;
    };
    std::optional<Position> pendingCursor_;
    // The last character put on the screen with its combining marks: what a repeat sequence
    // repeats. Kept as code points, so putting a character costs no allocation.
    char32_t lastGraphic_[6] = {};
    int lastGraphicLength_ = 0;
    // The SGR sequences applied here that the library has not seen yet, from the last reset on. The
    // library gets them as they came, so it ends with the pen, and the colour forms it reports,
    // that it would have had.
    char pendingPen_[256] = {};
    int pendingPenLength_ = 0;
    // The control sequence being read was cut off from the library (too many arguments, or a
    // resize that could not wait for its end).
    bool sequenceCancelled_ = false;
    // Continuation bytes the library's UTF-8 decoder still waits for: until they come, printable
    // ASCII goes to the library, so a combining mark they end in finds the character it follows.
    int libraryUtf8Remaining_ = 0;
    friend struct Impl;
};

} // namespace varnel::terminal
