/*
 * Paints a terminal session's text grid in a Qt Quick item and turns keys, mouse and wheel into
 * terminal input, selection or scrolling. Font metrics fix the cell size, cell and item size fix
 * the grid handed to the terminal, and painting and hit testing share that geometry. Selection
 * ends are stored as buffer lines, with scrollback first and the live screen after it, while mouse
 * reports use rows of the visible screen. The session is held weakly and may be absent, so code
 * that uses it checks first. A new session gets the current colours and grid size when it is set.
 */
#include "terminal_app/view/varnel_xterm_view.h"

#include "ui/theme/varnel_fonts.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QCursor>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <cmath>

namespace varnel::terminal_app {

using terminal::TerminalEmulator;
using terminal::TerminalCell;

namespace {

// Until a scheme is handed over (a view outside any theme), a dark scheme close to the design's default.
constexpr TerminalSchemeColors fallbackScheme{0xFF1E1F22, 0xFFE6E6E6, 0xFF4C8DFF, 0xFFE5A50A};

// The program installs the bundled fonts at its start; a view made without it (a test, a tool) adds
// them here, through the same install, so no face is registered twice.
void loadShippedFonts()
{
    // A function-local static is initialised once, so later calls add no further install.
    static const int installed = ui::VarnelFonts::install();
    Q_UNUSED(installed);
}

int buttonNumber(Qt::MouseButton button)
{
    // Left, middle and right become 1, 2 and 3; wheelEvent() sends 4 and 5 in the same numbering.
    return button == Qt::LeftButton ? 1 : button == Qt::MiddleButton ? 2 : 3;
}

// Shift keeps selection available while the child has asked for mouse reports.
bool reportsMouse(const TerminalEmulator& terminal, Qt::KeyboardModifiers modifiers)
{
    return terminal.mouseReporting() && !(modifiers & Qt::ShiftModifier);
}

} // namespace

// No session exists yet, so the fitGrid() inside updateFont() returns at once and the theme is
// only stored; setSession() hands over both later.
VarnelXtermView::VarnelXtermView(QQuickItem* parent) : QQuickPaintedItem(parent), scheme_(fallbackScheme)
{
    setFlag(ItemIsFocusScope);
    setFlag(ItemAcceptsInputMethod);
    setActiveFocusOnTab(true);
    setAcceptedMouseButtons(Qt::AllButtons);
    setCursor(Qt::IBeamCursor);
    // Holds only as long as paint() fills the whole bounding rectangle first, which it does even
    // without a session.
    setOpaquePainting(true);
    updateFont();
    theme_ = varnelXtermTheme(VarnelTerminalPalette(scheme_));
}

QFont VarnelXtermView::terminalFont(qreal size)
{
    // Must run before the families are looked up, or the bundled faces might not be found.
    loadShippedFonts();
    QFont font(QStringLiteral("D2Coding"));
    font.setFamilies({QStringLiteral("D2Coding"), QStringLiteral("Geist Mono"), QStringLiteral("Pretendard"),
                      QStringLiteral("D2CodingLigature Nerd Font Mono"), QStringLiteral("Symbols Nerd Font Mono"),
                      QStringLiteral("MesloLGLDZ Nerd Font Mono"), QStringLiteral("MesloLGS NF"),
                      QStringLiteral("JetBrainsMono Nerd Font Mono"), QStringLiteral("Hack Nerd Font Mono"),
                      QStringLiteral("monospace")});
    font.setStyleHint(QFont::Monospace);
    // The glyph size is a whole pixel, while updateFont() takes the cell height from the unrounded
    // size: 13.4 gives 13-pixel glyphs in a cell of ceil(16.08) = 17.
    font.setPixelSize(int(std::lround(size)));
    // Glyph positions come from the grid, so kerning and ligatures must not shift them.
    font.setKerning(false);
    return font;
}

void VarnelXtermView::updateFont()
{
    font_ = terminalFont(fontSize_);
    const QFontMetricsF metrics(font_);
    // One advance of "M" serves as the width of every column. The height is rounded up to whole
    // pixels: 13 * 1.2 = 15.6 gives 16. It must be set before fitGrid(), which divides by it.
    cellSize_ = QSizeF(metrics.horizontalAdvance(u'M'), std::ceil(fontSize_ * lineHeight));
    fitGrid();
    update();
}

void VarnelXtermView::setSession(VarnelXtermSession* session)
{
    if (session_ == session)
        return;
    // Without this the previous session, if still alive, would go on triggering repaints here.
    disconnect(screenConnection_);
    session_ = session;
    // Scroll offset and selection are positions in the old session's buffer and mean nothing in
    // the new one.
    scrollOffset_ = 0;
    selectionAnchor_.reset();
    selectionHead_.reset();
    if (session_)
        screenConnection_ = connect(session_, &VarnelXtermSession::screenChanged, this, [this] { update(); });
    applyTheme();
    fitGrid();
    emit sessionChanged();
    update();
}

void VarnelXtermView::setFontSize(qreal size)
{
    // Zero and negative sizes are ignored without a signal, so the cell size is not computed from
    // them.
    if (qFuzzyCompare(fontSize_, size) || size <= 0)
        return;
    fontSize_ = size;
    updateFont();
    emit fontSizeChanged();
}

void VarnelXtermView::setAutofocus(bool on)
{
    if (autofocus_ == on)
        return;
    autofocus_ = on;
    // A hidden view does not grab focus here; itemChange() does it once the view is shown.
    // Switching the property off leaves the present focus alone.
    if (autofocus_ && isVisible())
        forceActiveFocus();
    emit autofocusChanged();
}

void VarnelXtermView::setSearchText(const QString& text)
{
    if (searchText_ == text)
        return;
    // Only stored here; paint() searches the visible lines on each repaint, so the matches follow
    // new output and scrolling.
    searchText_ = text;
    emit searchChanged();
    update();
}

void VarnelXtermView::setSchemeColors(const TerminalSchemeColors& scheme)
{
    scheme_ = scheme;
    // The theme is derived afresh from the scheme, and theme_ has to be replaced before
    // applyTheme() passes it on.
    theme_ = varnelXtermTheme(VarnelTerminalPalette(scheme_));
    applyTheme();
    update();
}

void VarnelXtermView::applyTheme()
{
    if (session_)
        session_->updateTheme(theme_);
}

void VarnelXtermView::fitGrid()
{
    if (!session_ || cellSize_.isEmpty())
        return;
    // The margin is taken off both sides and partial cells are dropped: a height of 600 with
    // 16-pixel cells gives (600 - 8) / 16 = 37 rows.
    const int columns = int((width() - 2 * horizontalMargin) / cellSize_.width());
    const int rows = int((height() - 2 * verticalMargin) / cellSize_.height());
    // An item not yet laid out or collapsed keeps the terminal's last size instead of shrinking it
    // to nothing.
    if (columns < 1 || rows < 1)
        return;
    auto& terminal = session_->terminal();
    // Resizes smaller than a cell usually leave both counts unchanged and do not reach the
    // terminal.
    if (columns != terminal.columns() || rows != terminal.rows())
        terminal.resize(columns, rows, int(width()), int(height()));
}

void VarnelXtermView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    fitGrid();
}

void VarnelXtermView::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickPaintedItem::itemChange(change, value);
    // A pane shown again (the bottom pane's key) shows a view that was kept alive: it takes the
    // keys then too, as a new one does when it enters the window.
    const bool entered = change == ItemSceneChange ? value.window != nullptr : change == ItemVisibleHasChanged && value.boolValue;
    // An item that enters a window while hidden fails the visibility test and gets its focus on
    // the later visibility change.
    if (entered && autofocus_ && window() && isVisible())
        forceActiveFocus();
}

int VarnelXtermView::firstVisibleLine() const
{
    if (!session_)
        return 0;
    const auto& terminal = session_->terminal();
    return std::max(0, terminal.scrollbackLines() - scrollOffset_);
}

VarnelXtermView::CellPos VarnelXtermView::cellAt(QPointF point) const
{
    const int row = int(std::floor((point.y() - verticalMargin) / cellSize_.height()));
    const int column = int(std::floor((point.x() - horizontalMargin) / cellSize_.width()));
    const int rows = session_ ? session_->terminal().rows() : 1;
    const int columns = session_ ? session_->terminal().columns() : 1;
    return {firstVisibleLine() + std::clamp(row, 0, rows - 1), std::clamp(column, 0, columns - 1)};
}

bool VarnelXtermView::inSelection(int line, int column) const
{
    // A click without a drag leaves both ends on the same cell and highlights nothing.
    if (!selectionAnchor_ || !selectionHead_ || *selectionAnchor_ == *selectionHead_)
        return false;
    const CellPos from = std::min(*selectionAnchor_, *selectionHead_);
    const CellPos to = std::max(*selectionAnchor_, *selectionHead_);
    const CellPos here{line, column};
    return from <= here && here <= to;
}

QString VarnelXtermView::selectedText() const
{
    if (!session_ || !selectionAnchor_ || !selectionHead_)
        return {};
    const CellPos from = std::min(*selectionAnchor_, *selectionHead_);
    const CellPos to = std::max(*selectionAnchor_, *selectionHead_);
    QStringList lines;
    for (int line = from.line; line <= to.line; ++line) {
        const QString text = session_->terminal().lineText(line);
        const int start = line == from.line ? from.column : 0;
        // The end is exclusive, hence the + 1 that keeps the last selected cell. A line shorter
        // than the start column adds an empty string, so its line break survives in the result.
        const int end = line == to.line ? to.column + 1 : int(text.size());
        lines << text.mid(start, std::max(0, end - start));
    }
    return lines.join(u'\n');
}

void VarnelXtermView::copySelection()
{
    if (const QString text = selectedText(); !text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void VarnelXtermView::pasteClipboard()
{
    if (session_)
        session_->terminal().paste(QGuiApplication::clipboard()->text());
}

QColor VarnelXtermView::colorOf(const TerminalCellColor& color, bool foreground) const
{
    switch (color.kind) {
    case TerminalCellColor::Kind::indexed:
        return QColor::fromRgba(theme_.indexed(color.index));
    case TerminalCellColor::Kind::rgb:
        // Direct colours are made opaque, whatever the top byte holds; palette and default colours
        // keep their alpha.
        return QColor::fromRgb(color.rgb);
    case TerminalCellColor::Kind::defaultColor:
        break;
    }
    return QColor::fromRgba(foreground ? theme_.foreground : theme_.background);
}

void VarnelXtermView::paint(QPainter* painter)
{
    painter->fillRect(boundingRect(), QColor::fromRgba(theme_.background));
    if (!session_)
        return;
    const auto& terminal = session_->terminal();
    const int first = firstVisibleLine();
    const qreal cw = cellSize_.width();
    const qreal ch = cellSize_.height();
    const QFontMetricsF metrics(font_);
    // Centres the font's height in the taller cell: a cell of 16, a height of 15 and an ascent of
    // 12 put the baseline at 0.5 + 12 = 12.5.
    const qreal baseline = (ch - metrics.height()) / 2 + metrics.ascent();
    QFont bold = font_;
    bold.setBold(true);
    QFont italic = font_;
    italic.setItalic(true);

    for (int row = 0; row < terminal.rows(); ++row) {
        const int line = first + row;
        if (line >= terminal.totalLines())
            break;
        const qreal y = verticalMargin + row * ch;
        QList<std::pair<int, int>> hits;
        if (!searchText_.isEmpty()) {
            const QString text = terminal.lineText(line);
            // Restarting one character after each match also finds overlapping ones: "aa" in "aaa"
            // gives the half-open ranges 0-2 and 1-3.
            for (qsizetype at = text.indexOf(searchText_, 0, Qt::CaseInsensitive); at >= 0;
                 at = text.indexOf(searchText_, at + 1, Qt::CaseInsensitive))
                hits.append({int(at), int(at + searchText_.size())});
        }
        for (int column = 0; column < terminal.columns(); ++column) {
            const TerminalCell cell = terminal.cellAt(line, column);
            const qreal x = horizontalMargin + column * cw;
            const QRectF box(x, y, cw * std::max(1, cell.width), ch);
            QColor fg = colorOf(cell.foreground, true);
            QColor bg = colorOf(cell.background, false);
            // Bold text in one of the first eight palette colours uses the bright counterpart.
            // This comes before the swap below, so in reverse video the bright colour becomes the
            // background.
            if (cell.bold && cell.foreground.kind == TerminalCellColor::Kind::indexed && cell.foreground.index < 8)
                fg = QColor::fromRgba(theme_.bright[size_t(cell.foreground.index)]);
            if (cell.reverse)
                std::swap(fg, bg);
            const bool hit = std::any_of(hits.cbegin(), hits.cend(), [column](auto range) {
                return column >= range.first && column < range.second;
            });
            // Later steps win: a search hit replaces the cell's own or reversed colours, and the
            // cursor replaces a hit.
            if (hit) {
                bg = QColor::fromRgba(theme_.searchHitBackground);
                fg = QColor::fromRgba(theme_.searchHitForeground);
            }
            // The cursor row counts from the top of the live screen, so it matches a painted row
            // only when the view is not scrolled back.
            const bool cursorHere = scrollOffset_ == 0 && terminal.cursorVisible() && row == terminal.cursorRow()
                && column == terminal.cursorColumn() && line >= terminal.scrollbackLines();
            if (cursorHere) {
                bg = QColor::fromRgba(theme_.cursor);
                fg = QColor::fromRgba(theme_.background);
            }
            if (bg.rgba() != theme_.background)
                painter->fillRect(box, bg);
            // Painted after the cell background and before the glyph, so the text stays on top in
            // its own colour.
            if (inSelection(line, column))
                painter->fillRect(box, QColor::fromRgba(theme_.selection));
            // Blank cells need no glyph, but underline and strike below are still drawn for them.
            if (!cell.text.isEmpty() && cell.text != QStringLiteral(" ")) {
                painter->setFont(cell.bold ? bold : (cell.italic ? italic : font_));
                painter->setPen(fg);
                painter->drawText(QPointF(x, y + baseline), cell.text);
            }
            if (cell.underline)
                painter->fillRect(QRectF(x, y + ch - 1, box.width(), 1), fg);
            if (cell.strike)
                painter->fillRect(QRectF(x, y + ch / 2, box.width(), 1), fg);
            // Skips the columns a wide cell covers: width 2 at column 10 continues at column 12,
            // so nothing is painted over its right half.
            if (cell.width > 1)
                column += cell.width - 1;
        }
    }
}

void VarnelXtermView::keyPressEvent(QKeyEvent* event)
{
    if (!session_) {
        event->ignore();
        return;
    }
    const auto modifiers = event->modifiers();
    const bool ctrlShift = (modifiers & Qt::ControlModifier) && (modifiers & Qt::ShiftModifier) && !(modifiers & Qt::MetaModifier);
    // Copy and paste are tested before keyInput(), which would otherwise be offered these keys.
    if (ctrlShift && event->key() == Qt::Key_C) {
        copySelection();
        return;
    }
    if (ctrlShift && event->key() == Qt::Key_V) {
        pasteClipboard();
        return;
    }
    // A key the terminal takes brings the view back to the live screen and drops the selection.
    // One it declines is ignored, so it can travel on to other items.
    if (session_->terminal().keyInput(event->key(), modifiers, event->text())) {
        scrollOffset_ = 0;
        selectionAnchor_.reset();
        selectionHead_.reset();
        event->accept();
        update();
    } else {
        event->ignore();
    }
}

void VarnelXtermView::mousePressEvent(QMouseEvent* event)
{
    forceActiveFocus(Qt::MouseFocusReason);
    if (!session_)
        return;
    const CellPos at = cellAt(event->position());
    auto& terminal = session_->terminal();
    if (reportsMouse(terminal, event->modifiers())) {
        // cellAt() returns a buffer line; subtracting the first visible line turns it back into a
        // screen row.
        terminal.mouseButton(at.line - firstVisibleLine(), at.column, buttonNumber(event->button()), true, event->modifiers());
        return;
    }
    selectionAnchor_ = at;
    selectionHead_ = at;
    update();
}

void VarnelXtermView::mouseMoveEvent(QMouseEvent* event)
{
    if (!session_)
        return;
    const CellPos at = cellAt(event->position());
    auto& terminal = session_->terminal();
    if (reportsMouse(terminal, event->modifiers())) {
        terminal.mouseMove(at.line - firstVisibleLine(), at.column, event->modifiers());
        return;
    }
    // A key taken during the drag clears the anchor, and the selection then stops following the
    // mouse.
    if (selectionAnchor_) {
        selectionHead_ = at;
        update();
    }
}

void VarnelXtermView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!session_)
        return;
    auto& terminal = session_->terminal();
    // A local selection needs nothing on release; its ends stay as the last move left them.
    if (reportsMouse(terminal, event->modifiers())) {
        const CellPos at = cellAt(event->position());
        terminal.mouseButton(at.line - firstVisibleLine(), at.column, buttonNumber(event->button()), false, event->modifiers());
    }
}

void VarnelXtermView::wheelEvent(QWheelEvent* event)
{
    if (!session_)
        return;
    auto& terminal = session_->terminal();
    // A usual wheel notch of 120 gives three steps.
    const int steps = event->angleDelta().y() / 40;
    if (steps == 0)
        return;
    if (terminal.mouseReporting()) {
        const CellPos at = cellAt(event->position());
        // Each step is sent as a separate press of button 4 (up) or 5 (down), with no release.
        for (int i = 0; i < std::abs(steps); ++i)
            terminal.mouseButton(at.line - firstVisibleLine(), at.column, steps > 0 ? 4 : 5, true, event->modifiers());
        return;
    }
    // Positive steps go back into the scrollback, at most to its oldest line; 0 is the live
    // screen.
    scrollOffset_ = std::clamp(scrollOffset_ + steps, 0, terminal.scrollbackLines());
    update();
}

} // namespace varnel::terminal_app
