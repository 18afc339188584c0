/*
 * Draws the text a controller holds and turns keys, input-method events, mouse and wheel into
 * edits, selection changes and scrolling. The view keeps no text of its own: an edit goes to the
 * controller and comes back through its signals, which renumber the highlights and the cached line
 * layouts and ask for a polish and a repaint. Polishing and painting lay out the visible lines
 * plus a margin, and the same layouts serve hit testing, caret geometry and the widest line seen
 * so far, which bounds horizontal scrolling. A cached layout is reused as it stands, so a change
 * of text, font or token colours has to drop it.
 */
#include "editor/view/varnel_code_view.h"

#include "editor/theme/varnel_syntax_role.h"
#include "editor/view/varnel_code_clipboard.h"
#include "editor/view/varnel_code_moves.h"
#include "editor/view/varnel_code_undo_redo.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleHints>
#include <cmath>

namespace varnel::editor {

namespace {

// Space on each side of the gutter's labels, and between the divider and the text.
constexpr double kCodeGutterPadding = 12;
// Counted by ensureCaretVisible too, so that the whole bar scrolls into view and not just its left
// edge.
constexpr double kCodeCaretWidth = 2;
// Wheel notches scroll this many lines.
constexpr int kCodeWheelLines = 3;

// The highlight class whose colour a semantic token's role takes; roles the grammars never mark
// borrow the class of the nearest kind.
QString semanticTokenClass(VarnelSyntaxRole role)
{
    using R = VarnelSyntaxRole;
    // These roles are settled before the theme's table is looked at. An event, for instance, takes
    // the colour of "property" whatever class the table might give it.
    switch (role) {
    case R::method: return QStringLiteral("function");
    case R::macro: return QStringLiteral("meta");
    case R::modifier: return QStringLiteral("keyword");
    case R::event:
    case R::enumMember: return QStringLiteral("property");
    case R::enumType:
    case R::interface:
    case R::struct_: return QStringLiteral("class");
    case R::typeParameter: return QStringLiteral("type");
    default: break;
    }
    // Where several classes share a role, the first in the table's order wins.
    for (const auto& [cls, classRole] : VarnelEditorTheme::highlightClasses())
        if (classRole == role)
            return cls;
    // A role without a class ends as an ordinary failed lookup in tokenColor if the theme has no
    // such entry, and the grammar's colour then stays.
    return {};
}

} // namespace

// Held by pointer in the map because a QTextLayout can't be copied. That also lets onLinesReplaced
// move a finished layout to a new line number without laying it out again.
struct VarnelCodeView::LineLayout {
    QTextLayout layout;
};

VarnelCodeView::VarnelCodeView(QQuickItem* parent)
    : QQuickPaintedItem(parent)
    , clipboard_(&VarnelCodeClipboard::system())
    , bindings_(varnelDefaultCodeKeyBindings())
    , shownBindings_(bindings_)
    , clock_(&SystemClock::instance())
{
    // The lambda reads controller_ at the time of the call, so the model follows setController
    // without being rebuilt. It does not check for null; setController resets the model to zero
    // lines when there is no controller.
    highlights_ = std::make_unique<VarnelHighlightModel>([this](int line) { return controller_->line(line); });
    connect(highlights_.get(), &VarnelHighlightModel::linesSettled, this, &VarnelCodeView::onLinesSettled);
    setFlag(ItemAcceptsInputMethod);
    setFlag(ItemIsFocusScope, false);
    setAcceptedMouseButtons(Qt::LeftButton);
    setActiveFocusOnTab(true);
    // Opaque painting obliges paint to fill the whole item. setStyle works this out again from the
    // alpha of the background.
    setOpaquePainting(true);
    blinkTimer_.setInterval(kBlinkMs);
    // A tick just asks for a repaint. Whether the caret shows is worked out from the clock in
    // caretShown, so a late or lost tick can't put the blinking out of phase.
    connect(&blinkTimer_, &QTimer::timeout, this, [this] { refresh(); });
    refreshFont();
}

VarnelCodeView::~VarnelCodeView() = default;

void VarnelCodeView::setController(VarnelCodeController* controller)
{
    if (controller == controller_)
        return;
    // Without this the old controller would go on renumbering layouts that now belong to the new
    // one's text. The model's own connection is not in the list and stays.
    for (const auto& connection : std::as_const(controllerConnections_))
        disconnect(connection);
    controllerConnections_.clear();
    controller_ = controller;
    // Set directly rather than through the setters, which would clamp and emit while the switch is
    // half done. The signals go out at the end, once the controller and the highlights agree.
    scrollY_ = scrollX_ = widestLine_ = reportedWidth_ = 0;
    dropLayouts();
    if (controller_) {
        controllerConnections_ = {
            connect(controller_, &VarnelCodeController::linesReplaced, this, &VarnelCodeView::onLinesReplaced),
            connect(controller_, &VarnelCodeController::changed, this, [this] { refresh(); }),
            connect(controller_, &VarnelCodeController::diagnosticsChanged, this, [this] { refresh(); }),
            connect(controller_, &VarnelCodeController::semanticTokensChanged, this,
                    [this] {
                        // Token colours are part of a layout's formats, so a repaint alone would
                        // show the old ones. Diagnostics are drawn afresh in paint and need no
                        // drop.
                        dropLayouts();
                        refresh();
                    }),
            connect(controller_, &VarnelCodeController::scrollToLineRequested, this, &VarnelCodeView::scrollToLine),
        };
        highlights_->reset(controller_->lineCount());
    } else {
        highlights_->reset(0);
    }
    Q_EMIT contentHeightChanged();
    Q_EMIT contentYChanged();
    Q_EMIT contentXChanged();
    refresh();
}

void VarnelCodeView::setKeyBindings(QList<VarnelCodeKeyBinding> bindings)
{
    // The full list is kept beside the filtered one, so that leaving read-only mode brings the
    // editing keys back.
    bindings_ = std::move(bindings);
    shownBindings_ = readOnly_ ? varnelReadOnlyCodeKeyBindings(bindings_) : bindings_;
}

void VarnelCodeView::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    // Filters the shown bindings again for the new mode. The parameter is taken by value, so
    // passing the member hands over a copy, and moving that back loses nothing.
    setKeyBindings(bindings_);
    // Ends a composition in progress, since inputMethodEvent returns early in this mode and would
    // leave the range marked. This call names no text to remove.
    if (readOnly_ && controller_ && controller_->composing().first >= 0)
        controller_->setComposing(-1, -1);
}

void VarnelCodeView::setStyle(const VarnelEditorStyle& style)
{
    style_ = style;
    // A clear background lets what lies under the view show (a band behind the selected lines).
    setOpaquePainting(!style_.backgroundColor.isValid() || style_.backgroundColor.alpha() == 255);
    // Font and grammar come before the layouts are dropped and anything is measured again, so that
    // new layouts are built from the new style.
    refreshFont();
    refreshGrammar();
    dropLayouts();
    Q_EMIT contentHeightChanged();
    // A smaller line height can leave the offset past the end. With 100 lines in a view 400 high
    // and no scrolling past the end, 20 pixels a line allow an offset of 1600, but 18 allow 1400.
    clampScroll();
    refresh();
}

// The line height comes from the style's size and factor and not from the font's weight, so the
// content height stays and needs no signal.
void VarnelCodeView::setFontWeight(QFont::Weight weight)
{
    fontWeight_ = weight;
    refreshFont();
    dropLayouts();
    refresh();
}

void VarnelCodeView::setLanguage(const QString& languageId)
{
    language_ = languageId;
    // Layouts are not dropped here. As the model settles lines under the new grammar,
    // onLinesSettled drops theirs.
    refreshGrammar();
    refresh();
}

void VarnelCodeView::setDiagnosticColors(QColor error, QColor warning)
{
    // Read while painting and held in no layout, so a repaint is enough.
    errorColor_ = error;
    warningColor_ = warning;
    refresh();
}

// The function gets one-based line numbers. It is called for the visible lines both to draw them
// and to measure the gutter, which hit testing and caret geometry do as well, so it should be
// cheap.
void VarnelCodeView::setGutterLabels(std::function<QString(int)> labels)
{
    gutterLabels_ = std::move(labels);
    refresh();
}

void VarnelCodeView::setClock(const varnel::Clock* clock)
{
    // Null goes back to the system clock. The blink has to restart, because a start time taken
    // from one clock means nothing on another.
    clock_ = clock ? clock : &SystemClock::instance();
    restartBlink();
}

void VarnelCodeView::refreshFont()
{
    QFont font;
    QStringList families;
    if (!style_.fontFamily.isEmpty())
        families.append(style_.fontFamily);
    // Families are tried in order: the style's own, its fallback, then the platform's monospace.
    families.append(style_.fontFamilyFallback);
    families.append(QStringLiteral("monospace"));
    font.setFamilies(families);
    font.setStyleHint(QFont::Monospace);
    // QFont takes whole, positive pixel sizes: 13.6 becomes 14, and 0 is raised to 1.
    font.setPixelSize(std::max(1, int(std::lround(style_.fontSize))));
    font.setWeight(fontWeight_);
    font_ = font;
    gutterFont_ = font;
    // A gutter size of zero or less means the gutter uses the text's size.
    if (style_.gutterFontSize > 0)
        gutterFont_.setPixelSize(std::max(1, int(std::lround(style_.gutterFontSize))));
}

void VarnelCodeView::refreshGrammar()
{
    std::optional<VarnelHighlightGrammar> grammar;
    if (style_.codeTheme && !style_.codeTheme->languages.isEmpty()) {
        const VarnelHighlightModes& modes = style_.codeTheme->languages;
        // A language the theme has no modes for borrows the first entry of the map. The test for
        // an empty map above is what makes first() valid; without a theme or modes the model gets
        // no grammar.
        grammar = modes.contains(language_) ? modes.value(language_) : modes.first();
    }
    highlights_->setGrammar(grammar);
}

// Rounded to whole pixels, so that 13 times 1.5 gives 20 and not 19.5. All lines share this
// height, and painting, hit testing and scrolling all rely on a line's top being its number times
// it.
double VarnelCodeView::lineHeight() const
{
    return std::round(style_.fontSize * style_.lineHeightFactor);
}

double VarnelCodeView::contentHeight() const
{
    return controller_ ? controller_->lineCount() * lineHeight() : 0;
}

// An estimate until the longest line has been laid out: widestLine_ grows as lines are measured,
// and setController takes it back to zero.
double VarnelCodeView::contentWidth() const
{
    return textLeft() + widestLine_ + style_.textInset;
}

void VarnelCodeView::refresh()
{
    polish();
    update();
}

// Measures before the frame is painted and reports a new width from here, not from paint, which Qt
// Quick may run on the render thread. The last reported value is kept apart, so growth found
// during painting is still noticed at the next polish.
void VarnelCodeView::updatePolish()
{
    if (!controller_)
        return;
    layoutVisible();
    if (widestLine_ != reportedWidth_) {
        reportedWidth_ = widestLine_;
        Q_EMIT contentWidthChanged();
    }
}

// With lines of 20 in a view of 400, 30 lines make 600 and allow an offset of 200, or 580 with
// scrolling past the end, which puts the last line at the top. Ten lines fit and allow 0, unless
// both flags are set: then 180.
double VarnelCodeView::maxScrollY() const
{
    const double content = contentHeight();
    if (scrollPastEnd_ && scrollPastEndWhenShorter_)
        return std::max(0.0, content - lineHeight());
    if (content <= height())
        return 0;
    return content - height() + (scrollPastEnd_ ? height() - lineHeight() : 0);
}

void VarnelCodeView::setScrollPastEnd(bool scrollPastEnd, bool evenWhenShorter)
{
    scrollPastEnd_ = scrollPastEnd;
    scrollPastEndWhenShorter_ = evenWhenShorter;
    clampScroll();
}

void VarnelCodeView::setScrollY(double y)
{
    y = std::clamp(y, 0.0, maxScrollY());
    // Compared after clamping, so pushing against an end emits nothing, and a handler that writes
    // the same value back does not loop.
    if (y == scrollY_)
        return;
    scrollY_ = y;
    Q_EMIT contentYChanged();
    refresh();
}

void VarnelCodeView::setScrollX(double x)
{
    const double textWidth = width() - textLeft();
    // In a view 500 wide with the text starting at 60, a widest line of 600 and an inset of 10
    // allow 170. The outer max covers text narrower than the view, where the limit would be
    // negative and clamp's bounds would cross.
    x = std::clamp(x, 0.0, std::max(0.0, widestLine_ + style_.textInset - textWidth));
    if (x == scrollX_)
        return;
    scrollX_ = x;
    Q_EMIT contentXChanged();
    refresh();
}

void VarnelCodeView::clampScroll()
{
    setScrollY(scrollY_);
    setScrollX(scrollX_);
}

// Takes a zero-based line and brings it to the top of the view, or as near as the scroll limit
// allows.
void VarnelCodeView::scrollToLine(int line)
{
    setScrollY(line * lineHeight());
}

void VarnelCodeView::ensureCaretVisible()
{
    if (!controller_)
        return;
    const VarnelCodePosition caret = controller_->positionOf(controller_->selection().extent);
    const double lh = lineHeight();
    const double top = caret.line * lh;
    // Moves by the least amount that shows the whole line: up to its top, or down until its bottom
    // meets the view's.
    if (top < scrollY_)
        setScrollY(top);
    else if (top + lh > scrollY_ + height())
        setScrollY(top + lh - height());
    const double x = layoutOf(caret.line).layout.lineAt(0).cursorToX(caret.character);
    const double textWidth = width() - textLeft();
    // The caret's line may have just grown and not been measured by a polish yet. Without this,
    // setScrollX would clamp to the old width and could leave the caret out of sight.
    widestLine_ = std::max(widestLine_, layoutOf(caret.line).layout.lineAt(0).naturalTextWidth());
    if (x < scrollX_)
        setScrollX(x);
    else if (x + kCodeCaretWidth > scrollX_ + textWidth - style_.textInset)
        setScrollX(x + kCodeCaretWidth - textWidth + style_.textInset);
}

// Both ends are included, as are lines cut by the view's edge. With lines of 20, an offset of 50
// and a height of 100 it gives 2 to 7. Without a controller the last line is -1, so that loops
// over the range do not run. The clamps need a controller with at least one line.
std::pair<int, int> VarnelCodeView::visibleLines() const
{
    if (!controller_)
        return {0, -1};
    const double lh = lineHeight();
    const int first = std::clamp(int(scrollY_ / lh), 0, controller_->lineCount() - 1);
    const int last = std::clamp(int((scrollY_ + height()) / lh), first, controller_->lineCount() - 1);
    return {first, last};
}

// Fills the cache on demand although it is const. The reference stays good while other lines are
// added, but not past the drop or pruning of this line. The controller must be set.
VarnelCodeView::LineLayout& VarnelCodeView::layoutOf(int line) const
{
    auto found = layouts_.find(line);
    if (found != layouts_.end())
        return *found->second;
    auto entry = std::make_unique<LineLayout>();
    QTextLayout& layout = entry->layout;
    layout.setText(controller_->line(line));
    layout.setFont(font_);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(QFontMetricsF(font_).horizontalAdvance(u' ') * 4);
    layout.setTextOption(option);
    QList<QTextLayout::FormatRange> formats;
    if (style_.codeTheme) {
        const VarnelHighlightTheme& theme = style_.codeTheme->theme;
        const auto addFormat = [&](int start, int length, const QColor& color) {
            QTextCharFormat format;
            format.setForeground(color);
            formats.append({start, length, format});
        };
        // A class the theme does not list adds no format.
        for (const VarnelHighlightSpan& span : highlights_->spans(line)) {
            const auto style = theme.constFind(span.cls);
            if (style != theme.cend())
                addFormat(span.start, span.length, style->color);
        }
        // Semantic tokens are laid over the grammar's classes: later ranges win.
        for (const VarnelCodeSemanticToken& token : controller_->semanticTokens()) {
            // The whole token list is walked for each line laid out, which the cache keeps to once
            // per layout.
            if (token.line != line)
                continue;
            const QColor color = tokenColor(token.typeName);
            if (color.isValid())
                addFormat(token.start, token.length, color);
        }
    }
    layout.setFormats(formats);
    layout.beginLayout();
    QTextLine textLine = layout.createLine();
    // A width beyond any real line, together with the missing wrap, keeps the text in the single
    // line created here. Callers depend on that when they ask for lineAt(0).
    textLine.setLineWidth(1e6);
    textLine.setPosition({0, 0});
    layout.endLayout();
    return *layouts_.emplace(line, std::move(entry)).first->second;
}

// An invalid colour tells layoutOf to leave the grammar's colour alone. It comes back for a name
// that maps to no role, for a style without a code theme, and for a class the theme lacks.
QColor VarnelCodeView::tokenColor(const QString& typeName) const
{
    const std::optional<VarnelSyntaxRole> role = syntaxRoleOfLspName(typeName);
    if (!role || !style_.codeTheme)
        return {};
    const auto style = style_.codeTheme->theme.constFind(semanticTokenClass(*role));
    return style != style_.codeTheme->theme.cend() ? style->color : QColor();
}

// Keeps the cache to the visible lines and their margin, so its size follows the view and not the
// document. Lines dropped here still count in widestLine_.
void VarnelCodeView::layoutVisible()
{
    const auto [first, last] = visibleLines();
    const int from = std::max(0, first - kLayoutMargin);
    // An empty range stays empty here, which also avoids asking a missing controller for its line
    // count.
    const int to = last < 0 ? -1 : std::min(controller_->lineCount() - 1, last + kLayoutMargin);
    for (auto it = layouts_.begin(); it != layouts_.end();)
        it = it->first < from || it->first > to ? layouts_.erase(it) : std::next(it);
    for (int line = from; line <= to; ++line)
        widestLine_ = std::max(widestLine_, layoutOf(line).layout.lineAt(0).naturalTextWidth());
}

// Reports the cache as it is, margin lines included, in ascending order since the map is sorted;
// nothing is laid out for it.
QList<int> VarnelCodeView::laidOutLines() const
{
    QList<int> lines;
    for (const auto& [line, layout] : layouts_)
        lines.append(line);
    return lines;
}

void VarnelCodeView::dropLayouts()
{
    layouts_.clear();
}

void VarnelCodeView::onLinesReplaced(int first, int removed, int inserted)
{
    // The highlights are renumbered first, since the clamping and repainting below may lay out
    // lines and read their spans.
    highlights_->replaceLines(first, removed, inserted);
    std::map<int, std::unique_ptr<LineLayout>> kept;
    for (auto& [line, layout] : layouts_) {
        if (line < first)
            kept.emplace(line, std::move(layout));
        else if (line >= first + removed)
            kept.emplace(line - removed + inserted, std::move(layout));
    }
    layouts_ = std::move(kept);
    if (removed != inserted) {
        Q_EMIT contentHeightChanged();
        clampScroll();
    }
    refresh();
}

// Settled lines have new spans, so their layouts are dropped and built again when next needed. A
// repaint is asked for when something was dropped and the range touches the visible lines; margin
// lines can wait.
void VarnelCodeView::onLinesSettled(int first, int last)
{
    bool dropped = false;
    for (auto it = layouts_.lower_bound(first); it != layouts_.end() && it->first <= last;) {
        it = layouts_.erase(it);
        dropped = true;
    }
    const auto [firstVisible, lastVisible] = visibleLines();
    if (dropped && first <= lastVisible && last >= firstVisible)
        refresh();
}

double VarnelCodeView::gutterWidth() const
{
    const QFontMetricsF metrics(gutterFont_);
    const int digits = controller_ ? int(QString::number(controller_->lineCount()).size()) : 1;
    // Room for at least two digits keeps the text from shifting when the document goes from 9
    // lines to 10. It shifts from 99 to 100.
    double labelWidth = metrics.horizontalAdvance(QString(std::max(2, digits), u'0'));
    if (gutterLabels_ && controller_) {
        const auto [first, last] = visibleLines();
        // Custom labels are measured for the visible lines alone, so the gutter may change its
        // width while scrolling.
        for (int line = first; line <= last; ++line)
            labelWidth = std::max(labelWidth, metrics.horizontalAdvance(gutterLabels_(line + 1)));
    }
    return std::max(style_.gutterMinWidth, std::ceil(labelWidth + 2 * kCodeGutterPadding));
}

double VarnelCodeView::textLeft() const
{
    return gutterWidth() + style_.textInset;
}

int VarnelCodeView::offsetAt(QPointF point) const
{
    if (!controller_)
        return 0;
    const int line = std::clamp(int(std::floor((point.y() + scrollY_) / lineHeight())), 0, controller_->lineCount() - 1);
    const double x = point.x() - textLeft() + scrollX_;
    const int column = x <= 0 ? 0 : layoutOf(line).layout.lineAt(0).xToCursor(x);
    return controller_->lineStart(line) + column;
}

// In the item's coordinates, with both scroll offsets taken off, so the result may lie outside the
// view.
QRectF VarnelCodeView::caretRect(int offset) const
{
    if (!controller_)
        return {};
    const VarnelCodePosition at = controller_->positionOf(offset);
    const double x = textLeft() - scrollX_ + layoutOf(at.line).layout.lineAt(0).cursorToX(at.character);
    return {x, at.line * lineHeight() - scrollY_, kCodeCaretWidth, lineHeight()};
}

// Counts whole blink intervals since the last restart: the first shows the caret, the second hides
// it, and so on. Without focus it stays hidden.
bool VarnelCodeView::caretShown() const
{
    if (!hasActiveFocus())
        return false;
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(clock_->now() - blinkStart_).count();
    return (elapsed / kBlinkMs) % 2 == 0;
}

// Begins a fresh shown phase, so that the caret is visible right after a key or a click.
void VarnelCodeView::restartBlink()
{
    blinkStart_ = clock_->now();
    refresh();
}

void VarnelCodeView::paint(QPainter* painter)
{
    const QColor background = style_.backgroundColor.isValid() ? style_.backgroundColor : QColor(Qt::white);
    if (background.alpha() > 0)
        painter->fillRect(boundingRect(), background);
    if (!controller_ || width() <= 0 || height() <= 0)
        return;
    // Does its own layout pass instead of trusting that a polish came first; lines already cached
    // cost a lookup.
    layoutVisible();
    const double lh = lineHeight();
    const auto [first, last] = visibleLines();
    const double gutter = gutterWidth();
    const double left = gutter + style_.textInset - scrollX_;
    const QFontMetricsF metrics(font_);
    const double textTop = (lh - metrics.height()) / 2;
    const VarnelCodeSelection& selection = controller_->selection();
    const VarnelCodePosition selStart = controller_->positionOf(selection.start());
    const VarnelCodePosition selEnd = controller_->positionOf(selection.end());
    const VarnelCodePosition caret = controller_->positionOf(selection.extent);
    // Without a composition the start is -1, and the two positions below go unused because the
    // loop tests for it.
    const auto [composeStart, composeEnd] = controller_->composing();
    const VarnelCodePosition composeFrom = controller_->positionOf(composeStart);
    const VarnelCodePosition composeTo = controller_->positionOf(composeEnd);

    painter->save();
    painter->setClipRect(QRectF(gutter, 0, width() - gutter, height()));
    painter->setPen(style_.textColor.isValid() ? style_.textColor : QColor(Qt::black));
    const double spaceWidth = metrics.horizontalAdvance(u' ');
    // Order matters within a line: the caret line's band, then the selection, then the text, then
    // the underlines, each over what came before.
    for (int line = first; line <= last; ++line) {
        const double y = line * lh - scrollY_;
        const QTextLine textLine = layoutOf(line).layout.lineAt(0);
        if (line == caret.line && style_.highlightColor.isValid())
            painter->fillRect(QRectF(gutter, y, width() - gutter, lh), style_.highlightColor);
        if (!selection.isCollapsed() && line >= selStart.line && line <= selEnd.line) {
            const double x0 = line == selStart.line ? textLine.cursorToX(selStart.character) : 0;
            // A selected line break shows as a space's width past the line's end.
            const double x1 = line == selEnd.line ? textLine.cursorToX(selEnd.character)
                                                  : textLine.naturalTextWidth() + spaceWidth;
            painter->fillRect(QRectF(left + x0, y, x1 - x0, lh), style_.selectionColor);
        }
        layoutOf(line).layout.draw(painter, QPointF(left, y + textTop));

        const double underlineY = y + textTop + metrics.ascent() + metrics.descent() * 0.6;
        if (composeStart >= 0 && line >= composeFrom.line && line <= composeTo.line) {
            const double x0 = line == composeFrom.line ? textLine.cursorToX(composeFrom.character) : 0;
            const double x1 = line == composeTo.line ? textLine.cursorToX(composeTo.character) : textLine.naturalTextWidth();
            painter->setPen(QPen(style_.textColor, 1));
            painter->drawLine(QPointF(left + x0, underlineY), QPointF(left + x1, underlineY));
        }
        for (const VarnelCodeDiagnostic& diagnostic : controller_->diagnostics()) {
            if (line < diagnostic.start.line || line > diagnostic.end.line)
                continue;
            const double x0 = line == diagnostic.start.line ? textLine.cursorToX(diagnostic.start.character) : 0;
            double x1 = line == diagnostic.end.line ? textLine.cursorToX(diagnostic.end.character)
                                                    : textLine.naturalTextWidth();
            // A mark on an empty range still shows as one cell.
            x1 = std::max(x1, x0 + spaceWidth);
            // A wave under the range, its period one cell.
            QPainterPath wave;
            const double amplitude = 1.5;
            wave.moveTo(left + x0, underlineY);
            // Half a cell per stroke, down and up in turn. With a cell of 8 and a range from 0 to
            // 18 the points fall at 4, 8, 12, 16 and 18, the last stroke being cut short at the
            // range's end.
            for (double x = x0, step = spaceWidth / 2; x < x1; x += step)
                wave.lineTo(left + std::min(x + step, x1),
                            underlineY + (int((x - x0) / step) % 2 == 0 ? amplitude : -amplitude));
            // Severity 1 takes the error colour; the others share the warning colour.
            painter->setPen(QPen(diagnostic.severity == 1 ? errorColor_ : warningColor_, 1));
            painter->setBrush(Qt::NoBrush);
            painter->drawPath(wave);
        }
    }
    if (caretShown() && caret.line >= first && caret.line <= last)
        painter->fillRect(caretRect(selection.extent), style_.cursorColor);
    // Lifts the clip, which begins at the gutter's right edge and would hide everything drawn
    // below.
    painter->restore();

    // The gutter over everything the text scrolled under it.
    painter->fillRect(QRectF(0, 0, gutter, height()), style_.gutterBackgroundColor);
    painter->setPen(QPen(style_.dividerColor, 1));
    // The half pixel centres the one-pixel line on a pixel column, keeping it sharp.
    painter->drawLine(QPointF(gutter - 0.5, 0), QPointF(gutter - 0.5, height()));
    painter->setFont(gutterFont_);
    for (int line = first; line <= last; ++line) {
        const QString label = gutterLabels_ ? gutterLabels_(line + 1) : QString::number(line + 1);
        painter->setPen(line == caret.line ? style_.textColor : style_.hintTextColor);
        const QRectF cell(0, line * lh - scrollY_, gutter - kCodeGutterPadding, lh);
        painter->drawText(cell, Qt::AlignRight | Qt::AlignVCenter, label);
    }
}

void VarnelCodeView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width())
        dropLayouts();
    // A larger view lowers the greatest offset, so the old one may now lie past the end.
    clampScroll();
}

void VarnelCodeView::focusInEvent(QFocusEvent* event)
{
    QQuickPaintedItem::focusInEvent(event);
    // The timer runs while the view has focus, so an unfocused view is not repainted for a caret
    // it does not show.
    blinkTimer_.start();
    restartBlink();
}

void VarnelCodeView::focusOutEvent(QFocusEvent* event)
{
    QQuickPaintedItem::focusOutEvent(event);
    blinkTimer_.stop();
    refresh();
}

void VarnelCodeView::replaceSelection(const QString& text)
{
    // Copied, because the replacement changes the controller's selection. With a bare caret the
    // range is empty and the text is inserted. Callers have to check for a controller and for
    // read-only mode beforehand.
    const VarnelCodeSelection selection = controller_->selection();
    controller_->replaceRange(selection.start(), selection.end(), text);
}

// The base is the end that stays put and the extent is where the caret goes, so the extent may be
// the smaller one.
void VarnelCodeView::selectRange(int base, int extent)
{
    controller_->setSelection({base, extent, base != extent, VarnelCodeAffinity::downstream});
}

void VarnelCodeView::perform(VarnelCodeAction action, bool extend)
{
    using A = VarnelCodeAction;
    const VarnelCodeSelection selection = controller_->selection();
    if (VarnelCodeMoves::isMove(action)) {
        // The goal column holds while the selection is still the one the last move left. If a
        // click, an edit or the owner changed it since, the next vertical move starts from the
        // caret's own column.
        if (selection != goalSelection_)
            goalColumn_ = -1;
        const VarnelCodeMove move = VarnelCodeMoves::apply(*controller_, selection, action, extend, goalColumn_);
        goalColumn_ = move.goalColumn;
        controller_->setSelection(move.selection);
        // Read back from the controller, so that the next comparison is with what it really holds.
        goalSelection_ = controller_->selection();
    } else {
        goalColumn_ = -1;
        switch (action) {
        case A::backspace:
        case A::deleteForward: {
            if (!selection.isCollapsed()) {
                replaceSelection({});
                break;
            }
            int unused = -1;
            // The same target as a caret move, so a surrogate pair goes as a whole. At the
            // document's ends the target is the caret itself and nothing is deleted.
            const int to = VarnelCodeMoves::target(
                *controller_, selection.extent, action == A::backspace ? A::moveLeft : A::moveRight, unused);
            if (to != selection.extent)
                controller_->replaceRange(selection.extent, to, {});
            break;
        }
        case A::newline: replaceSelection(QStringLiteral("\n")); break;
        // Two spaces, the indent of the languages the editor mostly holds.
        case A::tab: replaceSelection(QStringLiteral("  ")); break;
        case A::selectAll: controller_->setSelection({0, controller_->length()}); break;
        case A::copy:
        case A::cut:
            // With nothing selected, copy and cut leave the clipboard as it was.
            if (selection.isCollapsed())
                break;
            clipboard_->setText(controller_->textBetween(selection.start(), selection.end()));
            if (action == A::cut)
                replaceSelection({});
            break;
        case A::paste: {
            const QString text = clipboard_->text();
            // An empty clipboard must not delete the selection, which replacing it with empty text
            // would do.
            if (!text.isEmpty())
                replaceSelection(text);
            break;
        }
        case A::undo:
            // The owner of the history may be unset; the key then does nothing, though
            // keyPressEvent still accepts it.
            if (undoRedo_ && undoRedo_->canUndo())
                undoRedo_->undo();
            break;
        case A::redo:
            if (undoRedo_ && undoRedo_->canRedo())
                undoRedo_->redo();
            break;
        default: break;
        }
    }
    // Runs for each action, copying included, so a caret scrolled out of sight comes back into
    // view.
    restartBlink();
    ensureCaretVisible();
}

void VarnelCodeView::keyPressEvent(QKeyEvent* event)
{
    if (!controller_) {
        event->ignore();
        return;
    }
    // The keypad flag is masked out, so that keys on the keypad match the same bindings as the
    // others.
    const QKeyCombination pressed(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key()));
    for (const VarnelCodeKeyBinding& binding : std::as_const(shownBindings_)) {
        if (binding.key == pressed) {
            // The first matching binding decides. One bound to no action still takes the key,
            // which keeps it from being typed or passed on.
            if (binding.action != VarnelCodeAction::none)
                perform(binding.action, binding.extend);
            event->accept();
            return;
        }
    }
    const QString text = event->text();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Control characters such as Escape's fail the print test and are ignored, so items around the
    // view may handle them.
    if (!command && !text.isEmpty() && text.at(0).isPrint()) {
        // Taken, so that nothing around the view types it either.
        if (readOnly_) {
            event->accept();
            return;
        }
        goalColumn_ = -1;
        replaceSelection(text);
        restartBlink();
        ensureCaretVisible();
        event->accept();
        return;
    }
    event->ignore();
}

void VarnelCodeView::inputMethodEvent(QInputMethodEvent* event)
{
    if (!controller_) {
        event->ignore();
        return;
    }
    if (readOnly_) {
        event->accept();
        return;
    }
    const auto [composeStart, composeEnd] = controller_->composing();
    const VarnelCodeSelection selection = controller_->selection();
    // A running composition is what gets replaced; the selection is used when there is none. With
    // the caret at 10, a preedit of two letters makes the range 10 to 12, one of three then
    // replaces 10 to 12 and makes it 10 to 13, and a one-letter commit replaces that and ends at
    // 11.
    int start = composeStart >= 0 ? composeStart : selection.start();
    int end = composeStart >= 0 ? composeEnd : selection.end();
    const QString commit = event->commitString();
    const QString preedit = event->preeditString();
    // The second case is a composition called off: no commit and no preedit, so the composing text
    // is removed.
    if (!commit.isEmpty() || (preedit.isEmpty() && composeStart >= 0)) {
        // The committed text replaces the composing text in one step.
        controller_->replaceRange(start, end, commit);
        // An event may carry both texts, and the new preedit then goes right after the committed
        // one.
        start = end = start + int(commit.size());
    }
    if (!preedit.isEmpty()) {
        // Without a cursor attribute the caret stands at the end of the preedit.
        int cursor = int(preedit.size());
        for (const QInputMethodEvent::Attribute& attribute : event->attributes())
            if (attribute.type == QInputMethodEvent::Cursor)
                cursor = std::clamp(attribute.start, 0, int(preedit.size()));
        controller_->replaceRange(start, end, preedit, VarnelCodeSelection::caret(start + cursor));
        // Set after the replacement, since the range refers to the text that now holds the
        // preedit.
        controller_->setComposing(start, start + int(preedit.size()));
    }
    restartBlink();
    ensureCaretVisible();
    event->accept();
}

QVariant VarnelCodeView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (!controller_)
        return QQuickPaintedItem::inputMethodQuery(query);
    const VarnelCodeSelection& selection = controller_->selection();
    const VarnelCodePosition caret = controller_->positionOf(selection.extent);
    const VarnelCodePosition anchor = controller_->positionOf(selection.base);
    switch (query) {
    case Qt::ImEnabled: return !readOnly_;
    case Qt::ImReadOnly: return readOnly_;
    case Qt::ImCursorRectangle: return caretRect(selection.extent);
    case Qt::ImFont: return font_;
    // One line stands for the whole surroundings, which is why the positions given here are
    // columns and not document offsets.
    case Qt::ImSurroundingText: return controller_->line(caret.line);
    case Qt::ImCursorPosition: return caret.character;
    // The anchor as a column of the caret's line: the surrounding text is that line.
    case Qt::ImAnchorPosition:
        return anchor.line == caret.line ? anchor.character
                                         : (anchor.line < caret.line ? 0 : int(controller_->line(caret.line).size()));
    case Qt::ImCurrentSelection: return controller_->textBetween(selection.start(), selection.end());
    case Qt::ImHints: return int(Qt::ImhMultiLine | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    default: return QQuickPaintedItem::inputMethodQuery(query);
    }
}

// Selects from the span the drag began with to the unit under the pointer, so the starting word or
// line stays selected in both directions. From a word at 10 to 15, dragging to one at 20 to 24
// selects 10 to 24; going back to one at 2 to 6 sets the base to 15 and the extent to 2.
void VarnelCodeView::extendDrag(int offset)
{
    const auto [originStart, originEnd] = dragOrigin_;
    std::pair<int, int> at{offset, offset};
    if (dragUnit_ == DragUnit::word) {
        at = VarnelCodeMoves::wordAt(*controller_, offset);
    } else if (dragUnit_ == DragUnit::line) {
        const int line = controller_->positionOf(offset).line;
        // A line's span takes in its break by ending at the next line's start; the last line ends
        // with the document.
        at = {controller_->lineStart(line),
              line + 1 < controller_->lineCount() ? controller_->lineStart(line + 1) : controller_->length()};
    }
    if (at.first < originStart)
        selectRange(originEnd, at.first);
    else
        selectRange(originStart, std::max(at.second, originEnd));
}

void VarnelCodeView::mousePressEvent(QMouseEvent* event)
{
    if (!controller_ || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    forceActiveFocus(Qt::MouseFocusReason);
    const int offset = offsetAt(event->position());
    const ulong interval = ulong(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    // Qt reports the third click as a plain press, so it is told by its time and distance from the
    // last double click. Zero means there was none.
    const bool tripleClick = lastDoubleClick_ != 0 && event->timestamp() - lastDoubleClick_ <= interval &&
                             (event->position() - lastDoubleClickAt_).manhattanLength() <= 4;
    // Cleared at every press, so a fourth click places the caret again.
    lastDoubleClick_ = 0;
    if (tripleClick) {
        dragUnit_ = DragUnit::line;
        const int line = controller_->positionOf(offset).line;
        // Starts from an empty span at the line's start, lets extendDrag select the line, and then
        // takes the result as the origin. For a line from 40 to 61 the origin goes from 40, 40 to
        // 40, 61.
        dragOrigin_ = {controller_->lineStart(line), controller_->lineStart(line)};
        extendDrag(offset);
        dragOrigin_ = {controller_->selection().start(), controller_->selection().end()};
    } else if (event->modifiers() & Qt::ShiftModifier) {
        dragUnit_ = DragUnit::character;
        // The selection's base becomes the origin, so that dragging on after a Shift click keeps
        // the same fixed end.
        const int base = controller_->selection().base;
        dragOrigin_ = {base, base};
        selectRange(base, offset);
    } else {
        dragUnit_ = DragUnit::character;
        dragOrigin_ = {offset, offset};
        controller_->setSelection(VarnelCodeSelection::caret(offset));
    }
    goalColumn_ = -1;
    dragging_ = true;
    restartBlink();
    event->accept();
}

void VarnelCodeView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!controller_ || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const auto word = VarnelCodeMoves::wordAt(*controller_, offsetAt(event->position()));
    dragUnit_ = DragUnit::word;
    dragOrigin_ = word;
    selectRange(word.first, word.second);
    // At least 1, since mousePressEvent reads 0 as no double click.
    lastDoubleClick_ = std::max<ulong>(1, event->timestamp());
    lastDoubleClickAt_ = event->position();
    dragging_ = true;
    event->accept();
}

void VarnelCodeView::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_ || !controller_) {
        event->ignore();
        return;
    }
    extendDrag(offsetAt(event->position()));
    // Scrolls along when the pointer is dragged past an edge, one step for each move event.
    ensureCaretVisible();
    event->accept();
}

void VarnelCodeView::mouseReleaseEvent(QMouseEvent* event)
{
    dragging_ = false;
    event->accept();
}

void VarnelCodeView::wheelEvent(QWheelEvent* event)
{
    const QPoint pixels = event->pixelDelta();
    // A notch is 120 units of angle, so with lines of 20 pixels one notch gives 60. Devices that
    // report pixels are followed exactly instead.
    const QPointF steps = QPointF(event->angleDelta()) / 120.0 * kCodeWheelLines * lineHeight();
    QPointF delta = pixels.isNull() ? steps : QPointF(pixels);
    // Shift swaps the axes, so that a plain wheel scrolls sideways.
    if (event->modifiers() & Qt::ShiftModifier)
        delta = {delta.y(), delta.x()};
    setScrollY(scrollY_ - delta.y());
    setScrollX(scrollX_ - delta.x());
    event->accept();
}

} // namespace varnel::editor
