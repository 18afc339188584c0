/*
 * Runs each byte it is given through a state machine that finds where escape sequences, control
 * sequences and strings begin and end. State carries over between calls, so a sequence may be
 * split across writes. When a final byte arrives, the machine goes back to ground first and then
 * hands over to the escape or control sequence handler, which updates the mode flags behind
 * plainText() and plainLineFeeds() and may return an event. Text at ground changes nothing here,
 * so the emulator can skip these calls for it, but it must call textFed() once a character has
 * used up a single shift.
 */
#include "terminal/session/output_scanner.h"

#include <algorithm>

namespace varnel::terminal::detail {

namespace {

// Marks an argument with no digits, which must stay distinct from an explicit 0: a bare CSI r
// clears the region flag, CSI 0 r sets it.
constexpr int missing = -1;

bool isIntermediate(unsigned char byte)
{
    return byte >= 0x20 && byte <= 0x2f;
}

} // namespace

// Restores the modes only. Autowrap is the one that starts out on; the parser's own fields stay as
// they are.
void OutputScanner::reset()
{
    insert_ = false;
    protected_ = false;
    origin_ = false;
    singleShift_ = false;
    region_ = false;
    sideMargins_ = false;
    newline_ = false;
    doubleLines_ = false;
    autowrap_ = true;
    lineDrawing_ = 0;
    gl_ = 0;
}

// Shift out and shift in choose G1 or G0 as the set in use; plainText() then tests that set's bit
// in lineDrawing_.
void OutputScanner::control(unsigned char byte)
{
    if (byte == 0x0e)
        gl_ = 1;
    else if (byte == 0x0f)
        gl_ = 0;
}

OutputScanner::Event OutputScanner::consume(unsigned char byte)
{
    if (byte == 0x00 || byte == 0x7f)
        return Event::none;
    if (byte == 0x18 || byte == 0x1a) {
        state_ = State::ground;
        return Event::none;
    }
    if (byte == 0x1b) {
        // A new sequence begins: the last one's surplus of arguments is no concern of this one.
        overlong_ = false;
        intermediateLength_ = 0;
        // Inside a string, ESC may be the first half of the terminator ESC \, so the string is
        // remembered until the next byte decides.
        state_ = state_ == State::string ? State::escapeInString : State::escape;
        return Event::none;
    }
    if (byte < 0x20 && !(byte == 0x07 && state_ == State::string)) {
        // Controls act even in the middle of a sequence, which goes on afterwards.
        control(byte);
        return Event::none;
    }

    switch (state_) {
    case State::ground:
        return Event::none;
    case State::string:
        if (byte == 0x07)
            state_ = State::ground;
        return Event::none;
    case State::escapeInString:
        if (byte == '\\') {
            state_ = State::ground;
            return Event::none;
        }
        // Anything but a backslash abandons the string, and this same byte is read as the one
        // after ESC.
        state_ = State::escape;
        [[fallthrough]];
    case State::escape:
        if (byte == 'P' || byte == ']') {
            state_ = State::string;
        } else if (byte == '[') {
            leaderLength_ = 0;
            leader_ = 0;
            state_ = State::csiLeader;
        } else if (isIntermediate(byte)) {
            // Only the first intermediate is kept, but the count goes on so that the handlers can
            // turn down sequences with several.
            if (intermediateLength_++ == 0)
                intermediate_ = char(byte);
        } else if (intermediateLength_ == 0 && byte >= 0x40 && byte < 0x60) {
            // A C1 control written as ESC and a letter; SS2 and SS3 shift one character.
            if (byte == 'N' || byte == 'O')
                singleShift_ = true;
            state_ = State::ground;
        } else if (byte >= 0x30 && byte < 0x7f) {
            state_ = State::ground;
            return escapeFinal(byte);
        }
        return Event::none;
    case State::csiLeader:
        if (byte >= 0x3c && byte <= 0x3f) {
            if (leaderLength_++ == 0)
                leader_ = char(byte);
            return Event::none;
        }
        argumentCount_ = 0;
        arguments_[0] = missing;
        overlong_ = false;
        state_ = State::csiArguments;
        [[fallthrough]];
    case State::csiArguments:
        if (byte >= '0' && byte <= '9') {
            int& argument = arguments_[argumentCount_];
            // The cap keeps the next step within int: 1048576 * 10 + 9 is 10485769. The digits of
            // 12 take the value from missing to 1, then 12.
            argument = std::min((argument == missing ? 0 : argument) * 10 + (byte - '0'), 1 << 20);
            return Event::none;
        }
        if (byte == ';' || byte == ':') {
            // While arguments are read, argumentCount_ is the index of the current one. The 16th
            // separator would need index 16, so the last slot is reused and the sequence marked
            // overlong.
            if (argumentCount_ < maxArguments - 1)
                ++argumentCount_;
            else
                overlong_ = true;
            arguments_[argumentCount_] = missing;
            return Event::none;
        }
        // Turns the index into a count: 1;2 ends at index 1 and gives 2, and an empty list gives
        // 1.
        ++argumentCount_;
        // ESC ( [ also gets here, with the parenthesis still counted as an intermediate.
        intermediateLength_ = 0;
        state_ = State::csiIntermediate;
        [[fallthrough]];
    case State::csiIntermediate:
        if (isIntermediate(byte)) {
            if (intermediateLength_++ == 0)
                intermediate_ = char(byte);
            return Event::none;
        }
        state_ = State::ground;
        if (byte >= 0x40 && byte <= 0x7e)
            return csiFinal(byte);
        return Event::none;
    }
    return Event::none;
}

OutputScanner::Event OutputScanner::escapeFinal(unsigned char final)
{
    // The intermediates ( ) * + name G0 to G3, so ) gives bit 1. Finals other than B, 0 and A
    // leave the bit as it was.
    if (intermediateLength_ == 1 && intermediate_ >= '(' && intermediate_ <= '+') {
        const unsigned bit = 1u << (intermediate_ - '(');
        if (final == 'B')
            lineDrawing_ &= ~bit;
        else if (final == '0' || final == 'A')
            lineDrawing_ |= bit;
        return Event::none;
    }
    // Only reset() clears this flag, so a single such line turns plainLineFeeds() off until ESC c.
    if (intermediateLength_ == 1 && intermediate_ == '#' && (final == '3' || final == '4' || final == '6'))
        doubleLines_ = true;
    if (intermediateLength_ != 0)
        return Event::none;
    switch (final) {
    case '8':
        return Event::cursorRestore;
    case 'c':
        reset();
        break;
    case 'n':
        gl_ = 2;
        break;
    case 'o':
        gl_ = 3;
        break;
    default:
        break;
    }
    return Event::none;
}

OutputScanner::Event OutputScanner::csiFinal(unsigned char final)
{
    if (leaderLength_ > 1 || intermediateLength_ > 1)
        return Event::none;
    const char intermediate = intermediateLength_ ? intermediate_ : 0;
    if (intermediate == '"' && leader_ == 0 && final == 'q') {
        // An absent argument counts as 0 and ends protection, as 2 does; other values leave it
        // unchanged.
        const int value = arguments_[0];
        if (value == 1 || value == 0 || value == 2 || value == missing)
            protected_ = value == 1;
        return Event::none;
    }
    if (intermediate != 0)
        return Event::none;
    if (leader_ == 0 && final == 'b') {
        const int count = arguments_[0];
        repeatCount_ = count == missing || count < 1 ? 1 : count;
        return Event::repeat;
    }
    // Modes are set and reset one at a time: libvterm reads the first argument only.
    const bool set = final == 'h';
    if (leader_ == 0 && (final == 'h' || final == 'l')) {
        if (arguments_[0] == 4)
            insert_ = set;
        else if (arguments_[0] == 20)
            newline_ = set;
    } else if (leader_ == 0 && final == 'r') {
        // Any region counts, even one that spans the screen; only a bare reset clears it.
        region_ = !(argumentCount_ == 1 && arguments_[0] == missing);
    } else if (leader_ == '?' && (final == 'h' || final == 'l')) {
        // Resetting any private mode, even ?25l, reports cursorRestore. That costs little, as
        // clampCursor() feeds nothing while the cursor is on the screen.
        if (arguments_[0] == 6)
            origin_ = set;
        else if (arguments_[0] == 69)
            sideMargins_ = set;
        else if (arguments_[0] == 7)
            autowrap_ = set;
        // Leaving the alternate screen (1049) or mode 1048 restores a saved cursor.
        if (!set)
            return Event::cursorRestore;
    } else if (leader_ == '?' && final == 'n' && argumentCount_ == 1 && arguments_[0] == 996) {
        return Event::colorSchemeQuery;
    }
    return Event::none;
}

} // namespace varnel::terminal::detail
