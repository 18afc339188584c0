#pragma once
// Follows the child's output byte for byte the way libvterm's parser reads it (ground, escape,
// control sequence, string), so the emulator knows where sequences end without asking the library.
// It reports the few sequences the emulator acts on itself, and keeps the modes that decide whether
// printable ASCII lands on the screen as it is: no insert mode, no character set other than ASCII in
// use, no protected pen, no origin mode.

#include <QtGlobal>

namespace varnel::terminal::detail {

class OutputScanner {
public:
    enum class Event { none, colorSchemeQuery, cursorRestore, repeat };

    bool atGround() const { return state_ == State::ground; }
    // The count of the last repeat sequence (CSI b), at least 1.
    int repeatCount() const { return repeatCount_; }
    // The control sequence being read has more arguments than the library can hold: it writes them
    // past its own array, so such a sequence must not reach it whole.
    bool overlongSequence() const { return overlong_; }
    // Takes one byte that is not ground-state text and says what just ended, if anything.
    Event consume(unsigned char byte);
    // Text reached the library: a single shift applies to one character only.
    void textFed() { singleShift_ = false; }
    bool plainText() const
    {
        return !insert_ && !protected_ && !origin_ && !singleShift_ && !(lineDrawing_ & (1u << gl_));
    }
    // A line feed moves down a row, or scrolls the whole screen at the bottom: no scroll region or
    // side margins may have been set, no newline mode, no double-width line anywhere.
    bool autowrap() const { return autowrap_; }
    bool plainLineFeeds() const { return plainText() && !region_ && !sideMargins_ && !newline_ && !doubleLines_; }

private:
    enum class State { ground, escape, csiLeader, csiArguments, csiIntermediate, string, escapeInString };

    Event escapeFinal(unsigned char final);
    Event csiFinal(unsigned char final);
    void control(unsigned char byte);
    void reset();

    State state_ = State::ground;
    char leader_ = 0;
    int leaderLength_ = 0;
    char intermediate_ = 0;
    int intermediateLength_ = 0;
    static constexpr int maxArguments = 16;
    int arguments_[maxArguments] = {};
    int argumentCount_ = 0;
    int repeatCount_ = 1;
    bool overlong_ = false;

    bool insert_ = false;
    bool protected_ = false;
    bool origin_ = false;
    bool singleShift_ = false;
    bool region_ = false;
    bool sideMargins_ = false;
    bool newline_ = false;
    bool doubleLines_ = false;
    bool autowrap_ = true;
    // Bit n: G<n> holds a set that maps ASCII to other characters.
    unsigned lineDrawing_ = 0;
    int gl_ = 0;
};

} // namespace varnel::terminal::detail
