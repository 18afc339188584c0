#include "terminal/session/terminal_emulator.h"

#include <deque>
#include <vector>

extern "C" {
#include <vterm.h>
}

namespace varnel::terminal {

namespace {

// libvterm answers the status reports it knows and drops the rest, so the colour-scheme report
// (CSI ? 996 n) never reaches its fallbacks; the emulator spots it in the byte stream itself.
constexpr char schemeQuery[] = "\x1b[?996n";
constexpr int schemeQueryLength = sizeof(schemeQuery) - 1;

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
    VTermScreen* screen = nullptr;
    VTermState* state = nullptr;
    std::deque<std::vector<VTermScreenCell>> scrollback;
    VTermScreenCallbacks screenCallbacks{};
    VTermParserCallbacks fallbacks{};

    static Impl* of(void* user) { return static_cast<Impl*>(user); }

    static int damage(VTermRect, void* user)
    {
        ++of(user)->owner->revision_;
        return 1;
    }
    static int moveCursor(VTermPos, VTermPos, int visible, void* user)
    {
        of(user)->owner->cursorVisible_ = visible != 0;
        ++of(user)->owner->revision_;
        return 1;
    }
    static int setTermProp(VTermProp prop, VTermValue* value, void* user)
    {
        TerminalEmulator* owner = of(user)->owner;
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
            break;
        default:
            break;
        }
        ++owner->revision_;
        return 1;
    }
    static int pushLine(int columns, const VTermScreenCell* cells, void* user)
    {
        Impl* self = of(user);
        if (self->owner->maxLines_ <= 0)
            return 1;
        self->scrollback.emplace_back(cells, cells + columns);
        while (int(self->scrollback.size()) > self->owner->maxLines_)
            self->scrollback.pop_front();
        return 1;
    }
    static int popLine(int columns, VTermScreenCell* cells, void* user)
    {
        Impl* self = of(user);
        if (self->scrollback.empty())
            return 0;
        const auto& line = self->scrollback.back();
        VTermScreenCell blank{};
        blank.width = 1;
        for (int c = 0; c < columns; ++c)
            cells[c] = c < int(line.size()) ? line[size_t(c)] : blank;
        self->scrollback.pop_back();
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
    : impl_(std::make_unique<Impl>()), callbacks_(std::move(callbacks)), maxLines_(maxLines)
{
    impl_->owner = this;
    impl_->vt = vterm_new(rows, columns);
    vterm_set_utf8(impl_->vt, 1);
    vterm_output_set_callback(impl_->vt, &Impl::output, impl_.get());
    impl_->screen = vterm_obtain_screen(impl_->vt);
    impl_->state = vterm_obtain_state(impl_->vt);
    impl_->screenCallbacks.damage = &Impl::damage;
    impl_->screenCallbacks.movecursor = &Impl::moveCursor;
    impl_->screenCallbacks.settermprop = &Impl::setTermProp;
    impl_->screenCallbacks.sb_pushline = &Impl::pushLine;
    impl_->screenCallbacks.sb_popline = &Impl::popLine;
    vterm_screen_set_callbacks(impl_->screen, &impl_->screenCallbacks, impl_.get());
    impl_->fallbacks.osc = &Impl::osc;
    vterm_screen_set_unrecognised_fallbacks(impl_->screen, &impl_->fallbacks, impl_.get());
    vterm_screen_enable_altscreen(impl_->screen, 1);
    vterm_screen_set_damage_merge(impl_->screen, VTERM_DAMAGE_SCROLL);
    vterm_screen_reset(impl_->screen, 1);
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

void TerminalEmulator::write(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    const char* data = bytes.constData();
    qsizetype from = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = data[i];
        if (c == schemeQuery[schemeMatch_]) {
            if (++schemeMatch_ == schemeQueryLength) {
                schemeMatch_ = 0;
                feed(data + from, i + 1 - from);
                from = i + 1;
                answerColorScheme();
            }
        } else {
            schemeMatch_ = c == schemeQuery[0] ? 1 : 0;
        }
    }
    feed(data + from, bytes.size() - from);
    vterm_screen_flush_damage(impl_->screen);
}

void TerminalEmulator::feed(const char* bytes, qsizetype length)
{
    if (length > 0)
        vterm_input_write(impl_->vt, bytes, size_t(length));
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
        vterm_set_size(impl_->vt, rows, columns);
        vterm_screen_flush_damage(impl_->screen);
        ++revision_;
    }
    if (callbacks_.resize)
        callbacks_.resize(columns, rows, pixelWidth, pixelHeight);
}

int TerminalEmulator::columns() const
{
    int rows = 0, columns = 0;
    vterm_get_size(impl_->vt, &rows, &columns);
    return columns;
}

int TerminalEmulator::rows() const
{
    int rows = 0, columns = 0;
    vterm_get_size(impl_->vt, &rows, &columns);
    return rows;
}

int TerminalEmulator::scrollbackLines() const
{
    return int(impl_->scrollback.size());
}

TerminalCell TerminalEmulator::cellAt(int line, int column) const
{
    VTermScreenCell raw{};
    const int back = scrollbackLines();
    if (line < back) {
        const auto& stored = impl_->scrollback[size_t(line)];
        if (column < 0 || column >= int(stored.size()))
            return {};
        raw = stored[size_t(column)];
    } else {
        if (!vterm_screen_get_cell(impl_->screen, VTermPos{line - back, column}, &raw))
            return {};
    }
    TerminalCell cell;
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && raw.chars[i] && raw.chars[i] != uint32_t(-1); ++i) {
        const char32_t code = raw.chars[i];
        cell.text += QString::fromUcs4(&code, 1);
    }
    cell.width = raw.width;
    cell.foreground = colorOf(raw.fg, true);
    cell.background = colorOf(raw.bg, false);
    cell.bold = raw.attrs.bold;
    cell.italic = raw.attrs.italic;
    cell.underline = raw.attrs.underline != 0;
    cell.reverse = raw.attrs.reverse;
    cell.strike = raw.attrs.strike;
    return cell;
}

QString TerminalEmulator::lineText(int line) const
{
    QString out;
    const int width = line < scrollbackLines() ? int(impl_->scrollback[size_t(line)].size()) : columns();
    for (int c = 0; c < width; ++c) {
        const TerminalCell cell = cellAt(line, c);
        out += cell.text.isEmpty() ? QStringLiteral(" ") : cell.text;
        if (cell.width > 1)
            c += cell.width - 1;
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

int TerminalEmulator::cursorRow() const
{
    VTermPos pos{};
    vterm_state_get_cursorpos(impl_->state, &pos);
    return pos.row;
}

int TerminalEmulator::cursorColumn() const
{
    VTermPos pos{};
    vterm_state_get_cursorpos(impl_->state, &pos);
    return pos.col;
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
