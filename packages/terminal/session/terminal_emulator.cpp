#include "terminal/session/terminal_emulator.h"

#include "terminal/session/output_scanner.h"
#include "terminal/session/terminal_screen.h"

#include <algorithm>
#include <bit>
#include <cstdio>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

extern "C" {
#include <vterm.h>
}

namespace varnel::terminal {

namespace {

TerminalCellColor colorOf(const VTermColor& color, bool foreground)
{
    TerminalCellColor out;
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&color) : VTERM_COLOR_IS_DEFAULT_BG(&color))
        return out;
    if (VTERM_COLOR_IS_INDEXED(&color)) {
        out.kind = TerminalCellColor::Kind::indexed;
        out.index = color.indexed.idx;
    } else if (VTERM_COLOR_IS_RGB(&color)) {
        out.kind = TerminalCellColor::Kind::rgb;
        out.rgb = qRgb(color.rgb.red, color.rgb.green, color.rgb.blue);
    }
    return out;
}

QString hex4(int channel)
{
    return QString::asprintf("%02x%02x", channel, channel);
}

QString rgbSpec(quint32 rgb)
{
    return QStringLiteral("rgb:") + hex4((rgb >> 16) & 0xFF) + u'/' + hex4((rgb >> 8) & 0xFF) + u'/' + hex4(rgb & 0xFF);
}

VTermModifier modifierOf(Qt::KeyboardModifiers modifiers)
{
    int out = VTERM_MOD_NONE;
    if (modifiers & Qt::ShiftModifier)
        out |= VTERM_MOD_SHIFT;
    if (modifiers & Qt::AltModifier)
        out |= VTERM_MOD_ALT;
    if (modifiers & Qt::ControlModifier)
        out |= VTERM_MOD_CTRL;
    return VTermModifier(out);
}

std::optional<VTermKey> keypadKey(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return VTermKey(VTERM_KEY_KP_0 + (key - Qt::Key_0));
    switch (key) {
    case Qt::Key_Asterisk: return VTERM_KEY_KP_MULT;
    case Qt::Key_Plus: return VTERM_KEY_KP_PLUS;
    case Qt::Key_Comma: return VTERM_KEY_KP_COMMA;
    case Qt::Key_Minus: return VTERM_KEY_KP_MINUS;
    case Qt::Key_Period: return VTERM_KEY_KP_PERIOD;
    case Qt::Key_Slash: return VTERM_KEY_KP_DIVIDE;
    case Qt::Key_Enter: return VTERM_KEY_KP_ENTER;
    case Qt::Key_Equal: return VTERM_KEY_KP_EQUAL;
    default: return std::nullopt;
    }
}

std::optional<VTermKey> namedKey(int key)
{
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return VTermKey(VTERM_KEY_FUNCTION(1 + key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Return: case Qt::Key_Enter: return VTERM_KEY_ENTER;
    case Qt::Key_Tab: case Qt::Key_Backtab: return VTERM_KEY_TAB;
    case Qt::Key_Backspace: return VTERM_KEY_BACKSPACE;
    case Qt::Key_Escape: return VTERM_KEY_ESCAPE;
    case Qt::Key_Up: return VTERM_KEY_UP;
    case Qt::Key_Down: return VTERM_KEY_DOWN;
    case Qt::Key_Left: return VTERM_KEY_LEFT;
    case Qt::Key_Right: return VTERM_KEY_RIGHT;
    case Qt::Key_Insert: return VTERM_KEY_INS;
    case Qt::Key_Delete: return VTERM_KEY_DEL;
    case Qt::Key_Home: return VTERM_KEY_HOME;
    case Qt::Key_End: return VTERM_KEY_END;
    case Qt::Key_PageUp: return VTERM_KEY_PAGEUP;
    case Qt::Key_PageDown: return VTERM_KEY_PAGEDOWN;
    default: return std::nullopt;
    }
}

} // namespace

struct TerminalEmulator::Impl {
    TerminalEmulator* owner = nullptr;
    VTerm* vt = nullptr;
    VTermState* state = nullptr;
    detail::TerminalScreen screen;
    detail::OutputScanner scanner;
    // The pen the library holds while changes are applied here; they often come back to it (a
    // colour, then a reset) before the library next reads it, and then it is told nothing.
    detail::ScreenPen libraryPen;
    VTermStateCallbacks stateCallbacks{};
    VTermParserCallbacks fallbacks{};

    Impl(int columns, int rows, int maxLines) : screen(columns, rows, maxLines) {}

    static Impl* of(void* user) { return static_cast<Impl*>(user); }

    static int putGlyph(VTermGlyphInfo* info, VTermPos pos, void* user)
    {
        of(user)->screen.put(pos.row, pos.col, info->chars, info->width, info->protected_cell);
        TerminalEmulator* owner = of(user)->owner;
        static_assert(VTERM_MAX_CHARS_PER_CELL == sizeof owner->lastGraphic_ / sizeof owner->lastGraphic_[0]);
        int length = 0;
        for (; length < VTERM_MAX_CHARS_PER_CELL && info->chars[length]; ++length)
            owner->lastGraphic_[length] = char32_t(info->chars[length]);
        owner->lastGraphicLength_ = length;
        return 1;
    }
    static int moveCursor(VTermPos, VTermPos, int visible, void* user)
    {
        of(user)->owner->cursorVisible_ = visible != 0;
        return 1;
    }
    static int scrollRect(VTermRect rect, int downward, int rightward, void* user)
    {
        of(user)->screen.scroll(rect, downward, rightward);
        return 1;
    }
    static int erase(VTermRect rect, int selective, void* user)
    {
        of(user)->screen.erase(rect, selective != 0);
        return 1;
    }
    static int setPenAttr(VTermAttr attr, VTermValue* value, void* user)
    {
        detail::ScreenPen& pen = of(user)->screen.pen;
        switch (attr) {
        case VTERM_ATTR_BOLD: pen.bold = value->boolean != 0; break;
        case VTERM_ATTR_UNDERLINE: pen.underline = quint16(value->number & 3); break;
        case VTERM_ATTR_ITALIC: pen.italic = value->boolean != 0; break;
        case VTERM_ATTR_BLINK: pen.blink = value->boolean != 0; break;
        case VTERM_ATTR_REVERSE: pen.reverse = value->boolean != 0; break;
        case VTERM_ATTR_STRIKE: pen.strike = value->boolean != 0; break;
        case VTERM_ATTR_FONT: pen.font = quint16(value->number & 15); break;
        case VTERM_ATTR_FOREGROUND: pen.foreground = value->color; break;
        case VTERM_ATTR_BACKGROUND: pen.background = value->color; break;
        default: return 0;
        }
        return 1;
    }
    static int setTermProp(VTermProp prop, VTermValue* value, void* user)
    {
        Impl* self = of(user);
        TerminalEmulator* owner = self->owner;
        switch (prop) {
        case VTERM_PROP_TITLE:
            if (owner->callbacks_.titleChange)
                owner->callbacks_.titleChange(QString::fromUtf8(value->string ? value->string : ""));
            break;
        case VTERM_PROP_CURSORVISIBLE:
            owner->cursorVisible_ = value->boolean != 0;
            break;
        case VTERM_PROP_MOUSE:
            owner->mouseMode_ = value->number;
            break;
        case VTERM_PROP_ALTSCREEN:
            owner->altScreen_ = value->boolean != 0;
            self->screen.setAltScreen(owner->altScreen_);
            break;
        case VTERM_PROP_REVERSE:
            self->screen.reverseVideo = value->boolean != 0;
            break;
        default:
            break;
        }
        ++owner->revision_;
        return 1;
    }
    static int bell(void*) { return 1; }
    static int resize(int rows, int columns, VTermPos* delta, void* user)
    {
        Impl* self = of(user);
        VTermPos cursor{};
        vterm_state_get_cursorpos(self->state, &cursor);
        delta->row += self->screen.resize(columns, rows, cursor.row);
        return 1;
    }
    static int setLineInfo(int row, const VTermLineInfo* now, const VTermLineInfo* before, void* user)
    {
        // A line turned double width shows only its left half; the rest is erased.
        if (now->doublewidth && !before->doublewidth) {
            detail::TerminalScreen& screen = of(user)->screen;
            screen.erase(VTermRect{row, row + 1, screen.columns() / 2, screen.columns()}, false);
        }
        return 1;
    }
    static void output(const char* bytes, size_t length, void* user)
    {
        TerminalEmulator* owner = of(user)->owner;
        if (owner->callbacks_.output)
            owner->callbacks_.output(QString::fromUtf8(bytes, qsizetype(length)));
    }
    // OSC 4 (palette entries) and OSC 10 to 19 (dynamic colours); "?" asks for the current value.
    static int osc(const char* command, size_t length, void* user)
    {
        TerminalEmulator* owner = of(user)->owner;
        const QList<QByteArray> parts = QByteArray(command, qsizetype(length)).split(';');
        bool ok = false;
        const int selector = parts.value(0).toInt(&ok);
        if (!ok || !owner->callbacks_.colorQuery)
            return 0;
        if (selector == 4) {
            for (qsizetype i = 1; i + 1 < parts.size(); i += 2) {
                if (parts[i + 1] != "?")
                    continue;
                bool indexOk = false;
                const int index = parts[i].toInt(&indexOk);
                if (auto rgb = owner->callbacks_.colorQuery(4, indexOk ? std::optional<int>(index) : std::nullopt))
                    owner->reply(QStringLiteral("\x1b]4;%1;%2\x1b\\").arg(index).arg(rgbSpec(*rgb)));
            }
            return 1;
        }
        if (selector < 10 || selector > 19)
            return 0;
        // "10;?;?" asks for 10 and 11: each further item moves to the next selector.
        for (qsizetype i = 1; i < parts.size() && selector + i - 1 <= 19; ++i) {
            if (parts[i] != "?")
                continue;
            const int current = selector + int(i) - 1;
            if (auto rgb = owner->callbacks_.colorQuery(current, std::nullopt))
                owner->reply(QStringLiteral("\x1b]%1;%2\x1b\\").arg(current).arg(rgbSpec(*rgb)));
        }
        return 1;
    }
};

TerminalEmulator::TerminalEmulator(int maxLines, Callbacks callbacks, int columns, int rows)
    : impl_(std::make_unique<Impl>(columns, rows, maxLines)), callbacks_(std::move(callbacks)), maxLines_(maxLines)
{
    impl_->owner = this;
    impl_->vt = vterm_new(rows, columns);
    vterm_set_utf8(impl_->vt, 1);
    vterm_output_set_callback(impl_->vt, &Impl::output, impl_.get());
    impl_->state = vterm_obtain_state(impl_->vt);
    VTermStateCallbacks& c = impl_->stateCallbacks;
    c.putglyph = &Impl::putGlyph;
    c.movecursor = &Impl::moveCursor;
    c.scrollrect = &Impl::scrollRect;
    c.erase = &Impl::erase;
    c.setpenattr = &Impl::setPenAttr;
    c.settermprop = &Impl::setTermProp;
    c.bell = &Impl::bell;
    c.resize = &Impl::resize;
    c.setlineinfo = &Impl::setLineInfo;
    vterm_state_set_callbacks(impl_->state, &impl_->stateCallbacks, impl_.get());
    impl_->fallbacks.osc = &Impl::osc;
    vterm_state_set_unrecognised_fallbacks(impl_->state, &impl_->fallbacks, impl_.get());
    vterm_state_reset(impl_->state, 1);
    // A restore with nothing saved goes home with the default pen and a visible cursor, rather
    // than to whatever an empty record holds.
    feed("\x1b" "7", 2);
}

TerminalEmulator::~TerminalEmulator()
{
    vterm_free(impl_->vt);
}

void TerminalEmulator::setQueryHandlers(std::function<std::optional<quint32>(int, std::optional<int>)> colorQuery,
                                        std::function<TerminalBrightness()> colorSchemeQuery)
{
    callbacks_.colorQuery = std::move(colorQuery);
    callbacks_.colorSchemeQuery = std::move(colorSchemeQuery);
}

namespace {

bool isPrintableAscii(char byte)
{
    return byte >= 0x20 && byte < 0x7f;
}

// Where the run of printable ASCII from `at` ends: sixteen bytes to a comparison where the machine
// has them, as runs of text are most of what programs write.
qsizetype endOfPrintableAscii(const char* data, qsizetype at, qsizetype size)
{
#if defined(__SSE2__)
    // Compared as signed bytes, so that everything from 0x80 up is below the lower bound.
    const __m128i belowFirst = _mm_set1_epi8(0x1f);
    const __m128i delete_ = _mm_set1_epi8(0x7f);
    for (; at + 16 <= size; at += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        const __m128i printable = _mm_and_si128(_mm_cmpgt_epi8(chunk, belowFirst), _mm_cmplt_epi8(chunk, delete_));
        if (const unsigned others = ~unsigned(_mm_movemask_epi8(printable)) & 0xFFFFu)
            return at + std::countr_zero(others);
    }
#endif
    while (at < size && isPrintableAscii(data[at]))
        ++at;
    return at;
}

// The Hangul syllable (U+AC00 to U+D7A3, two columns wide and never combining) whose UTF-8 starts at
// `at`, or 0.
char32_t hangulAt(const char* data, qsizetype at, qsizetype size)
{
    if (size - at < 3)
        return 0;
    const auto b0 = static_cast<unsigned char>(data[at]);
    const auto b1 = static_cast<unsigned char>(data[at + 1]);
    const auto b2 = static_cast<unsigned char>(data[at + 2]);
    if (b0 < 0xea || b0 > 0xed || (b1 & 0xc0) != 0x80 || (b2 & 0xc0) != 0x80)
        return 0;
    const char32_t code = char32_t((b0 & 0x0f) << 12 | (b1 & 0x3f) << 6 | (b2 & 0x3f));
    return code >= 0xac00 && code <= 0xd7a3 ? code : 0;
}

// An SGR sequence and nothing else: it changes the pen, never the cursor.
bool isPenOnly(const char* bytes, qsizetype length)
{
    if (length < 3 || bytes[0] != '\x1b' || bytes[1] != '[' || bytes[length - 1] != 'm')
        return false;
    for (qsizetype i = 2; i + 1 < length; ++i) {
        if (!((bytes[i] >= '0' && bytes[i] <= '9') || bytes[i] == ';' || bytes[i] == ':'))
            return false;
    }
    return true;
}

// How many continuation bytes libvterm's UTF-8 decoder waits for after these bytes (all 0x80 and
// up), waiting for `remaining` before them: a lead byte starts a character whether or not one was
// cut off, a stray continuation byte or 0xFE and 0xFF change nothing. Printable ASCII fed on its
// own, as it always is here, goes past the decoder and leaves it waiting.
int utf8RemainingAfter(int remaining, const char* bytes, qsizetype length)
{
    for (qsizetype i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0xc0)
            remaining = std::max(0, remaining - 1);
        else if (byte < 0xe0)
            remaining = 1;
        else if (byte < 0xf0)
            remaining = 2;
        else if (byte < 0xf8)
            remaining = 3;
        else if (byte < 0xfc)
            remaining = 4;
        else if (byte < 0xfe)
            remaining = 5;
    }
    return remaining;
}

// The length of a control sequence at the start of `bytes` that has numeric arguments only, few
// enough for the library, and ends in `m` (SGR) or `K` (erase in line); 0 for anything else,
// including a sequence cut off by the end of the write.
qsizetype plainSequenceLength(const char* bytes, qsizetype available)
{
    if (available < 3 || bytes[0] != '\x1b' || bytes[1] != '[')
        return 0;
    int separators = 0;
    for (qsizetype i = 2; i < available; ++i) {
        const char byte = bytes[i];
        if (byte >= '0' && byte <= '9')
            continue;
        if (byte == ';' || byte == ':') {
            if (++separators >= 15)
                return 0;
            continue;
        }
        return byte == 'm' || byte == 'K' ? i + 1 : 0;
    }
    return 0;
}

// The mode of an erase-in-line sequence that is nothing more (ESC [ K, or with 0, 1 or 2), or -1.
int eraseInLineMode(const char* bytes, qsizetype length)
{
    if (length < 3 || length > 4 || bytes[0] != '\x1b' || bytes[1] != '[' || bytes[length - 1] != 'K')
        return -1;
    if (length == 3)
        return 0;
    return bytes[2] >= '0' && bytes[2] <= '2' ? bytes[2] - '0' : -1;
}

} // namespace

void TerminalEmulator::write(QByteArrayView bytes)
{
    const char* data = bytes.data();
    const qsizetype size = bytes.size();
    detail::OutputScanner& scanner = impl_->scanner;
    detail::TerminalScreen& screen = impl_->screen;
    qsizetype at = 0;
    while (at < size) {
        const unsigned char byte = static_cast<unsigned char>(data[at]);
        if (byte == 0x1b && scanner.atGround()) {
            // Colour changes, and the erase to the end of the line that compilers put after each,
            // pass the scanner by: they end at ground and change none of the modes it follows.
            if (const qsizetype length = plainSequenceLength(data + at, size - at)) {
                if (data[at + length - 1] == 'm') {
                    // A pending wrap is handed over first: the library writes the last character
                    // again, which must keep the pen it was written with.
                    if (pendingCursor_ && pendingCursor_->wrapNext)
                        feedAtColumn(nullptr, 0);
                    if (!applyPen(data + at, length)) {
                        syncPen();
                        feed(data + at, length);
                    }
                    at += length;
                    continue;
                }
                // Done here on the tracked cursor, an erase costs the library neither the sequence
                // nor a cursor position.
                if (eraseInLine(eraseInLineMode(data + at, length))) {
                    at += length;
                    continue;
                }
            }
        }
        if (!scanner.atGround() || byte == 0x1b) {
            // One whole sequence (or the rest of one begun in an earlier write) goes to the library,
            // which may read its pen in it.
            syncPen();
            const qsizetype from = at;
            auto event = detail::OutputScanner::Event::none;
            qsizetype cut = -1;
            do {
                if (auto ended = scanner.consume(static_cast<unsigned char>(data[at++]));
                    ended != detail::OutputScanner::Event::none)
                    event = ended;
                if (!sequenceCancelled_ && scanner.overlongSequence()) {
                    cut = at - 1;
                    sequenceCancelled_ = true;
                }
            } while (at < size && !scanner.atGround());
            if (sequenceCancelled_) {
                // Too many arguments for the library: it gets what came before the one too many,
                // then CAN, and nothing more of this sequence.
                if (cut >= 0) {
                    feedAtColumn(data + from, cut - from);
                    feed("\x18", 1);
                }
                if (scanner.atGround())
                    sequenceCancelled_ = false;
                continue;
            }
            if (event == detail::OutputScanner::Event::repeat) {
                // The library repeats its own record of the last character, which text put on the
                // screen here never updates, and loops for ever when it has none: the sequence is
                // cancelled in the library (CAN) and the repeat is written here instead.
                feedAtColumn(data + from, at - 1 - from);
                feed("\x18", 1);
                repeatLast(scanner.repeatCount());
                continue;
            }
            // A pen change needs no cursor, unless a pending wrap is to be handed over: that repeats
            // the last character, which must keep its pen.
            if (scanner.atGround() && isPenOnly(data + from, at - from) && !(pendingCursor_ && pendingCursor_->wrapNext))
                feed(data + from, at - from);
            else
                feedAtColumn(data + from, at - from);
            if (event == detail::OutputScanner::Event::colorSchemeQuery)
                answerColorScheme();
            else if (event == detail::OutputScanner::Event::cursorRestore)
                clampCursor();
            continue;
        }
        if (isPrintableAscii(char(byte))) {
            const qsizetype end = endOfPrintableAscii(data, at + 1, size);
            // While the library's decoder holds the start of a character, whatever ends it later may
            // be a combining mark for the last character the library put: text goes to it.
            if (!scanner.plainText() || libraryUtf8Remaining_ > 0) {
                feedAtColumn(data + at, end - at);
                scanner.textFed();
                at = end;
                continue;
            }
            const bool known = knowCursor();
            if (known && pendingCursor_->wrapNext && scanner.plainLineFeeds()) {
                // The previous character filled the last column: this one starts the next row.
                lineFeed();
                pendingCursor_->col = 0;
                pendingCursor_->wrapNext = false;
                pendingCursor_->moved = true;
            }
            const bool wrapNext = known && pendingCursor_->wrapNext;
            const VTermLineInfo* line = known && !wrapNext ? vterm_state_get_lineinfo(impl_->state, pendingCursor_->row) : nullptr;
            // A run is written as it is up to the last column (which leaves a wrap pending, as the
            // library does), or short of it when the line does not wrap; a character that a combining
            // mark may follow is left to the library.
            qsizetype run = 0;
            if (line && !line->doublewidth && !line->doubleheight) {
                const int room = screen.columns() - pendingCursor_->col - (scanner.autowrap() ? 0 : 1);
                run = std::min<qsizetype>(end - at, room);
                if (at + run == end && (end == size || (static_cast<unsigned char>(data[end]) >= 0x80 && hangulAt(data, end, size) == 0)))
                    --run;
            }
            if (run > 0) {
                Position& cursor = *pendingCursor_;
                screen.putAscii(cursor.row, cursor.col, data + at, int(run));
                lastGraphic_[0] = char32_t(data[at + run - 1]);
                lastGraphicLength_ = 1;
                cursor.col += int(run);
                cursor.moved = true;
                if (cursor.col == screen.columns()) {
                    cursor.col = screen.columns() - 1;
                    cursor.wrapNext = true;
                }
                at += run;
                continue;
            }
            // At the edge the library wraps; two characters take it past the wrap.
            const qsizetype edge = std::min<qsizetype>(2, end - at);
            feedAtColumn(data + at, edge);
            scanner.textFed();
            at += edge;
            continue;
        }
        if (byte >= 0x80) {
            if (const qsizetype taken = putHangul(data, at, size)) {
                at += taken;
                continue;
            }
            qsizetype end = at + 1;
            while (end < size && static_cast<unsigned char>(data[end]) >= 0x80)
                ++end;
            feedAtColumn(data + at, end - at);
            scanner.textFed();
            libraryUtf8Remaining_ = utf8RemainingAfter(libraryUtf8Remaining_, data + at, end - at);
            at = end;
            continue;
        }
        if (byte == '\r' && scanner.plainText() && knowCursor()) {
            pendingCursor_->col = 0;
            pendingCursor_->wrapNext = false;
            pendingCursor_->moved = true;
            ++at;
            continue;
        }
        if (byte == '\n' && scanner.plainLineFeeds() && knowCursor()) {
            // Like the library: a wrap stays pending only when the line feed scrolled in place.
            if (pendingCursor_->row != screen.rows() - 1)
                pendingCursor_->wrapNext = false;
            lineFeed();
            ++at;
            continue;
        }
        scanner.consume(byte);
        feedAtColumn(data + at, 1);
        ++at;
    }
    feedAtColumn(nullptr, 0);
    ++revision_;
}


qsizetype TerminalEmulator::putHangul(const char* data, qsizetype at, qsizetype size)
{
    if (!impl_->scanner.plainText() || libraryUtf8Remaining_ > 0 || !knowCursor() || pendingCursor_->wrapNext)
        return 0;
    const VTermLineInfo* line = vterm_state_get_lineinfo(impl_->state, pendingCursor_->row);
    if (line->doublewidth || line->doubleheight)
        return 0;
    detail::TerminalScreen& screen = impl_->screen;
    Position& cursor = *pendingCursor_;
    const qsizetype from = at;
    // Short of the last two columns, a syllable neither wraps nor leaves a wrap pending, which the
    // library records differently for a wide character.
    while (cursor.col + 2 < screen.columns()) {
        const char32_t code = hangulAt(data, at, size);
        if (code == 0)
            break;
        const qsizetype next = at + 3;
        if (next == size || (static_cast<unsigned char>(data[next]) >= 0x80 && hangulAt(data, next, size) == 0))
            break;
        const uint32_t chars[VTERM_MAX_CHARS_PER_CELL] = {uint32_t(code)};
        screen.put(cursor.row, cursor.col, chars, 2, false);
        lastGraphic_[0] = code;
        lastGraphicLength_ = 1;
        cursor.col += 2;
        cursor.moved = true;
        at = next;
    }
    return at - from;
}

void TerminalEmulator::repeatLast(int count)
{
    if (lastGraphicLength_ == 0)
        return;
    // Like the library, a repeat ends at the right edge of the row.
    const QByteArray graphic = QString::fromUcs4(lastGraphic_, lastGraphicLength_).toUtf8();
    VTermPos cursor;
    vterm_state_get_cursorpos(impl_->state, &cursor);
    const int times = std::min(count, std::max(1, impl_->screen.columns() - cursor.col));
    QByteArray text;
    text.reserve(graphic.size() * times);
    for (int i = 0; i < times; ++i)
        text += graphic;
    write(QByteArrayView(text));
}

void TerminalEmulator::feed(const char* bytes, qsizetype length)
{
    if (length <= 0)
        return;
    vterm_input_write(impl_->vt, bytes, size_t(length));
}

namespace {

bool sameColor(const VTermColor& a, const VTermColor& b)
{
    if (a.type != b.type)
        return false;
    if (VTERM_COLOR_IS_INDEXED(&a))
        return a.indexed.idx == b.indexed.idx;
    return a.rgb.red == b.rgb.red && a.rgb.green == b.rgb.green && a.rgb.blue == b.rgb.blue;
}

// Equal in everything the library's pen holds.
bool samePen(const detail::ScreenPen& a, const detail::ScreenPen& b)
{
    return a.bold == b.bold && a.underline == b.underline && a.italic == b.italic && a.blink == b.blink
           && a.reverse == b.reverse && a.strike == b.strike && a.font == b.font
           && sameColor(a.foreground, b.foreground) && sameColor(a.background, b.background);
}

// An SGR argument: -1 when empty, which the library reads as a reset.
constexpr int emptyArgument = -1;

// Reads the arguments of a whole SGR sequence separated by ';' only, each empty or of at most three
// digits; 0 when it has anything else (sub-parameters, long numbers), which the library reads alone.
int sgrArguments(const char* bytes, qsizetype length, int (&values)[16])
{
    int count = 0;
    int value = emptyArgument;
    int digits = 0;
    for (qsizetype i = 2; i < length; ++i) {
        const char byte = bytes[i];
        if (byte >= '0' && byte <= '9') {
            if (++digits > 3)
                return 0;
            value = (value == emptyArgument ? 0 : value * 10) + (byte - '0');
            continue;
        }
        if ((byte != ';' && byte != 'm') || count == 16)
            return 0;
        values[count++] = value;
        value = emptyArgument;
        digits = 0;
    }
    return count;
}

// Sets `color` from the arguments after 38 or 48 (5;n or 2;r;g;b, each at most 255) and returns how
// many it took; 0 for any other form, whose odd cases the library settles.
int extendedColor(const int* values, int available, VTermColor& color)
{
    const auto inRange = [](int value) { return value >= 0 && value <= 255; };
    if (available >= 2 && values[0] == 5 && inRange(values[1])) {
        vterm_color_indexed(&color, uint8_t(values[1]));
        return 2;
    }
    if (available >= 4 && values[0] == 2 && inRange(values[1]) && inRange(values[2]) && inRange(values[3])) {
        vterm_color_rgb(&color, uint8_t(values[1]), uint8_t(values[2]), uint8_t(values[3]));
        return 4;
    }
    return 0;
}

} // namespace

bool TerminalEmulator::applyPen(const char* bytes, qsizetype length)
{
    int values[16];
    const int count = sgrArguments(bytes, length, values);
    if (count == 0)
        return false;
    // Worked out on a copy and kept only when every argument is one the library reads the same
    // way; bold does not brighten the colours in the library, nor here.
    detail::ScreenPen& current = impl_->screen.pen;
    detail::ScreenPen pen = current;
    VTermColor defaultForeground;
    VTermColor defaultBackground;
    vterm_state_get_default_colors(impl_->state, &defaultForeground, &defaultBackground);
    for (int i = 0; i < count; ++i) {
        const int arg = values[i];
        switch (arg) {
        case emptyArgument:
        case 0:
            pen.bold = 0;
            pen.underline = 0;
            pen.italic = 0;
            pen.blink = 0;
            pen.reverse = 0;
            pen.strike = 0;
            pen.font = 0;
            pen.foreground = defaultForeground;
            pen.background = defaultBackground;
            break;
        case 1: pen.bold = 1; break;
        case 3: pen.italic = 1; break;
        case 4: pen.underline = 1; break;
        case 5: pen.blink = 1; break;
        case 7: pen.reverse = 1; break;
        case 9: pen.strike = 1; break;
        case 21: pen.underline = 2; break;
        case 22: pen.bold = 0; break;
        case 23: pen.italic = 0; break;
        case 24: pen.underline = 0; break;
        case 25: pen.blink = 0; break;
        case 27: pen.reverse = 0; break;
        case 29: pen.strike = 0; break;
        case 38:
        case 48: {
            const int used = extendedColor(values + i + 1, count - i - 1, arg == 38 ? pen.foreground : pen.background);
            if (used == 0)
                return false;
            i += used;
            break;
        }
        case 39: pen.foreground = defaultForeground; break;
        case 49: pen.background = defaultBackground; break;
        default:
            if (arg >= 10 && arg <= 19)
                pen.font = quint16(arg - 10);
            else if ((arg >= 30 && arg <= 37) || (arg >= 90 && arg <= 97))
                vterm_color_indexed(&pen.foreground, uint8_t(arg >= 90 ? arg - 90 + 8 : arg - 30));
            else if ((arg >= 40 && arg <= 47) || (arg >= 100 && arg <= 107))
                vterm_color_indexed(&pen.background, uint8_t(arg >= 100 ? arg - 100 + 8 : arg - 40));
            else
                return false;
        }
    }
    // A sequence that starts with a reset makes what came before it no concern of the library's.
    const bool resets = values[0] == emptyArgument || values[0] == 0;
    if (pendingPenLength_ > 0 && !resets && pendingPenLength_ + length > qsizetype(sizeof pendingPen_))
        syncPen();
    if (pendingPenLength_ == 0 || resets) {
        if (pendingPenLength_ == 0)
            impl_->libraryPen = current;
        pendingPenLength_ = 0;
    }
    std::copy_n(bytes, length, pendingPen_ + pendingPenLength_);
    pendingPenLength_ += int(length);
    current = pen;
    return true;
}

void TerminalEmulator::syncPen()
{
    if (pendingPenLength_ == 0)
        return;
    const int length = std::exchange(pendingPenLength_, 0);
    // Changes that came back to the library's pen need not reach it.
    if (samePen(impl_->screen.pen, impl_->libraryPen))
        return;
    // Its callbacks set the screen's pen to what it already is.
    vterm_input_write(impl_->vt, pendingPen_, size_t(length));
}

void TerminalEmulator::feedAtColumn(const char* bytes, qsizetype length)
{
    // A position read from the library and not moved since is where the library has its cursor.
    if (!pendingCursor_ || !pendingCursor_->moved) {
        pendingCursor_.reset();
        feed(bytes, length);
        return;
    }
    // CUP first (with no origin mode the position is absolute), in one write with the bytes when
    // they are few.
    char buffer[64] = "\x1b[";
    int used = 2;
    auto number = [&](int value) {
        char digits[12];
        int count = 0;
        for (; value > 0; value /= 10)
            digits[count++] = char('0' + value % 10);
        while (count > 0)
            buffer[used++] = digits[--count];
    };
    number(pendingCursor_->row + 1);
    buffer[used++] = ';';
    number(pendingCursor_->col + 1);
    buffer[used++] = 'H';
    // A pending wrap cannot be set from outside: the library writes the last column's character
    // again, which leaves it pending there too.
    if (pendingCursor_->wrapNext)
        buffer[used++] = char(impl_->screen.row(pendingCursor_->row).cells[size_t(pendingCursor_->col)].ch);
    pendingCursor_.reset();
    if (length <= qsizetype(sizeof buffer) - used) {
        std::copy_n(bytes, length, buffer + used);
        feed(buffer, used + length);
    } else {
        feed(buffer, used);
        feed(bytes, length);
    }
}

bool TerminalEmulator::eraseInLine(int mode)
{
    // A pending wrap is handed to the library by writing the last column's character again, which
    // an erase here would take away first.
    if (mode < 0 || !knowCursor() || pendingCursor_->wrapNext)
        return false;
    const Position& cursor = *pendingCursor_;
    // On a double-width line the library erases to the middle of the row.
    if (vterm_state_get_lineinfo(impl_->state, cursor.row)->doublewidth)
        return false;
    // Like the library: the cursor stays.
    VTermRect rect{cursor.row, cursor.row + 1, 0, columns()};
    if (mode == 0)
        rect.start_col = cursor.col;
    else if (mode == 1)
        rect.end_col = cursor.col + 1;
    impl_->screen.erase(rect, false);
    return true;
}

void TerminalEmulator::lineFeed()
{
    // No scroll region, margins or newline mode: the bottom row scrolls the whole screen.
    detail::TerminalScreen& screen = impl_->screen;
    if (pendingCursor_->row == screen.rows() - 1) {
        screen.scroll(VTermRect{0, screen.rows(), 0, screen.columns()}, 1, 0);
    } else {
        ++pendingCursor_->row;
        pendingCursor_->moved = true;
    }
}

bool TerminalEmulator::knowCursor()
{
    if (pendingCursor_)
        return true;
    VTermPos cursor{};
    vterm_state_get_cursorpos(impl_->state, &cursor);
    // Short of the last two columns the library cannot be holding a wrap for the next character,
    // so the position alone says where the next one goes. A double-width line ends at half the row.
    if (cursor.row < 0 || cursor.row >= rows() || cursor.col < 0)
        return false;
    const int width = vterm_state_get_lineinfo(impl_->state, cursor.row)->doublewidth ? columns() / 2 : columns();
    if (cursor.col > width - 3)
        return false;
    pendingCursor_ = Position{cursor.row, cursor.col};
    return true;
}

void TerminalEmulator::clampCursor()
{
    VTermPos cursor{};
    vterm_state_get_cursorpos(impl_->state, &cursor);
    if (cursor.row >= 0 && cursor.row < rows() && cursor.col >= 0 && cursor.col < columns())
        return;
    // A status report the library takes for a reply: it does nothing but the library's own
    // clamping of the cursor to the screen.
    feed("\x1b[0n", 4);
}

void TerminalEmulator::answerColorScheme()
{
    if (!callbacks_.colorSchemeQuery)
        return;
    const bool dark = callbacks_.colorSchemeQuery() == TerminalBrightness::dark;
    reply(dark ? QStringLiteral("\x1b[?997;1n") : QStringLiteral("\x1b[?997;2n"));
}

void TerminalEmulator::reply(const QString& text)
{
    if (callbacks_.output)
        callbacks_.output(text);
}

void TerminalEmulator::resize(int columns, int rows, int pixelWidth, int pixelHeight)
{
    if (columns < 1 || rows < 1)
        return;
    if (columns != this->columns() || rows != this->rows()) {
        const bool shorter = rows < this->rows();
        const bool narrower = columns < this->columns();
        vterm_set_size(impl_->vt, rows, columns);
        if (shorter || narrower)
            settleAfterResize(shorter);
        ++revision_;
    }
    if (callbacks_.resize)
        callbacks_.resize(columns, rows, pixelWidth, pixelHeight);
}

void TerminalEmulator::settleAfterResize(bool shorter)
{
    // What the library holds must fit the new grid before the child's next byte, which may be a
    // control inside a string or a sequence still open (a line feed there scrolls): the settling
    // sequences cannot wait for its end, nor go inside it. So an open sequence is cancelled in the
    // library (CAN) and the rest of it dropped as it comes.
    if (!impl_->scanner.atGround() && !sequenceCancelled_) {
        feed("\x18", 1);
        sequenceCancelled_ = true;
    }
    if (shorter) {
        // The library keeps a scroll region's top where it was, and a top at or below the new bottom
        // would have it scroll a negative height. The region is reset, as other terminals do on a
        // resize (programs set theirs again when told of the new size), and the cursor put back.
        VTermPos cursor{};
        vterm_state_get_cursorpos(impl_->state, &cursor);
        char sequence[32];
        const int length = std::snprintf(sequence, sizeof sequence, "\x1b[r\x1b[%d;%dH",
                                         std::clamp(cursor.row, 0, rows() - 1) + 1,
                                         std::clamp(cursor.col, 0, columns() - 1) + 1);
        feed(sequence, length);
    }
    clampCursor();
}

int TerminalEmulator::columns() const
{
    return impl_->screen.columns();
}

int TerminalEmulator::rows() const
{
    return impl_->screen.rows();
}

int TerminalEmulator::scrollbackLines() const
{
    return impl_->screen.scrollbackLines();
}

TerminalCell TerminalEmulator::cellAt(int line, int column) const
{
    if (line < 0 || line >= totalLines())
        return {};
    const detail::ScreenRow& row = impl_->screen.line(line);
    if (column < 0 || column >= row.width())
        return {};
    const detail::ScreenCell& raw = row.cell(column);
    TerminalCell cell;
    if (raw.ch != 0 && raw.ch != detail::wideTail) {
        cell.text = QString::fromUcs4(&raw.ch, 1);
        if (raw.pen.combined) {
            const std::u32string marks = row.marksAt(column);
            cell.text += QString::fromUcs4(marks.data(), qsizetype(marks.size()));
        }
    }
    const bool wide = column + 1 < row.width() && row.cell(column + 1).ch == detail::wideTail;
    cell.width = wide ? 2 : 1;
    cell.foreground = colorOf(raw.pen.foreground, true);
    cell.background = colorOf(raw.pen.background, false);
    cell.bold = raw.pen.bold;
    cell.italic = raw.pen.italic;
    cell.underline = raw.pen.underline != 0;
    cell.reverse = bool(raw.pen.reverse) != impl_->screen.reverseVideo;
    cell.strike = raw.pen.strike;
    return cell;
}

QString TerminalEmulator::lineText(int line) const
{
    if (line < 0 || line >= totalLines())
        return {};
    const detail::ScreenRow& row = impl_->screen.line(line);
    QString out;
    const int width = row.width();
    for (int c = 0; c < width; ++c) {
        const detail::ScreenCell& cell = row.cell(c);
        if (cell.ch == 0 || cell.ch == detail::wideTail) {
            out += u' ';
            continue;
        }
        out += QString::fromUcs4(&cell.ch, 1);
        if (cell.pen.combined) {
            const std::u32string marks = row.marksAt(c);
            out += QString::fromUcs4(marks.data(), qsizetype(marks.size()));
        }
        if (c + 1 < width && row.cell(c + 1).ch == detail::wideTail)
            ++c;
    }
    while (out.endsWith(u' '))
        out.chop(1);
    return out;
}

QString TerminalEmulator::text() const
{
    QStringList lines;
    for (int l = 0; l < totalLines(); ++l)
        lines.append(lineText(l));
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.join(u'\n');
}

// Clamped as well: on a double-width line of a one-column screen the library's own clamping leaves
// the column at -1.
int TerminalEmulator::cursorRow() const
{
    VTermPos pos{};
    vterm_state_get_cursorpos(impl_->state, &pos);
    return std::clamp(pos.row, 0, rows() - 1);
}

int TerminalEmulator::cursorColumn() const
{
    VTermPos pos{};
    vterm_state_get_cursorpos(impl_->state, &pos);
    return std::clamp(pos.col, 0, columns() - 1);
}

bool TerminalEmulator::keyInput(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    // Super belongs to the application's own shortcuts.
    if (modifiers & Qt::MetaModifier)
        return false;
    const VTermModifier mod = modifierOf(modifiers);
    if (modifiers & Qt::KeypadModifier) {
        if (auto keypad = keypadKey(key)) {
            vterm_keyboard_key(impl_->vt, *keypad, mod);
            return true;
        }
    }
    if (auto named = namedKey(key)) {
        // Shift+Tab arrives as Backtab; libvterm encodes it from Tab with Shift.
        const VTermModifier effective = key == Qt::Key_Backtab ? VTermModifier(mod | VTERM_MOD_SHIFT) : mod;
        vterm_keyboard_key(impl_->vt, *named, effective);
        return true;
    }
    // Control and Alt combinations are encoded from the key, not from the text the platform made
    // of them (which is already a control character, or nothing).
    if ((modifiers & (Qt::ControlModifier | Qt::AltModifier)) && key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) {
        uint32_t code = uint32_t(key);
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            code = (modifiers & Qt::ShiftModifier) && !(modifiers & Qt::ControlModifier) ? code : code + ('a' - 'A');
        else if (!text.isEmpty() && text.at(0).unicode() >= 0x20)
            code = text.at(0).unicode();
        // Shift is part of the character already, except with Ctrl where it selects the CSI u form.
        const VTermModifier effective = (modifiers & Qt::ControlModifier) ? mod : VTermModifier(mod & ~VTERM_MOD_SHIFT);
        vterm_keyboard_unichar(impl_->vt, code, effective);
        return true;
    }
    if (text.isEmpty())
        return false;
    bool sent = false;
    for (char32_t code : text.toUcs4()) {
        if (code < 0x20 || code == 0x7F)
            continue;
        vterm_keyboard_unichar(impl_->vt, code, VTermModifier(mod & ~VTERM_MOD_SHIFT));
        sent = true;
    }
    return sent;
}

void TerminalEmulator::paste(const QString& text)
{
    vterm_keyboard_start_paste(impl_->vt);
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\r")).replace(u'\n', u'\r');
    reply(normalised);
    vterm_keyboard_end_paste(impl_->vt);
}

void TerminalEmulator::mouseButton(int row, int column, int button, bool pressed, Qt::KeyboardModifiers modifiers)
{
    vterm_mouse_move(impl_->vt, row, column, modifierOf(modifiers));
    vterm_mouse_button(impl_->vt, button, pressed, modifierOf(modifiers));
}

void TerminalEmulator::mouseMove(int row, int column, Qt::KeyboardModifiers modifiers)
{
    vterm_mouse_move(impl_->vt, row, column, modifierOf(modifiers));
}

} // namespace varnel::terminal
