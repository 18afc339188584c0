/*
 * Keeps one forge surface alive for the current document and hands it the style, focus,
 * diagnostics, tokens, reveal and frame inputs. The setters store what they get before passing it
 * to a surface that exists, so rebuildSurface can replay everything on a new one. The editor style
 * is derived only once colours have arrived, and until then page keys pass through untouched.
 * While focus is inside the view, a filter on the window turns Page Up and Page Down into caret
 * moves made directly on the controller.
 */
#include "editor/view/varnel_editor_view.h"

#include "editor/view/varnel_code_view.h"

#include <QKeyEvent>
#include <QQuickWindow>
#include <cmath>

namespace varnel::editor {

VarnelEditorView::VarnelEditorView(QQuickItem* parent)
    : QQuickItem(parent)
    , ownFocus_(new QQuickItem(this))
{
    ownFocus_->setFlag(ItemIsFocusScope);
    ownFocus_->setObjectName(QStringLiteral("varnel.editor.view.focus"));
    // A view made inside a window gets no scene change for it.
    watchWindow(window());
}

VarnelEditorView::~VarnelEditorView()
{
    watchWindow(nullptr);
}

// focusItem_ is a guarded pointer, so once an outside item is destroyed this answers with the
// view's own item again.
QQuickItem* VarnelEditorView::focusItem() const
{
    return focusItem_ ? focusItem_.data() : ownFocus_;
}

void VarnelEditorView::setController(LineEditingController* controller)
{
    // Setting the same controller again must not rebuild, or the surface would be thrown away with
    // its scroll position.
    if (controller == controller_)
        return;
    controller_ = controller;
    rebuildSurface();
}

void VarnelEditorView::setColorScheme(const vexa_core::ResolvedColorScheme& colors)
{
    colors_ = colors;
    rebuildStyle();
}

void VarnelEditorView::setSyntaxScheme(const VarnelSyntaxScheme& scheme)
{
    scheme_ = scheme;
    rebuildStyle();
}

void VarnelEditorView::setHighlightModes(const VarnelHighlightModes& modes)
{
    modes_ = modes;
    rebuildStyle();
}

void VarnelEditorView::setFocusItem(QQuickItem* item)
{
    focusItem_ = item;
    if (surface_)
        surface_->setShellFocusItem(focusItem());
}

void VarnelEditorView::setRevealRequest(EditorDocument* document)
{
    reveal_ = document;
    if (surface_)
        surface_->setRevealRequest(document);
}

void VarnelEditorView::setDiagnostics(const VarnelGutterDiagnostics& diagnostics)
{
    diagnostics_ = diagnostics;
    if (surface_)
        surface_->setDiagnostics(diagnostics);
}

void VarnelEditorView::setTokenSink(VarnelSemanticTokenSink* sink, const QString& key)
{
    tokenSink_ = sink;
    tokenKey_ = key;
    if (surface_)
        surface_->setTokenSink(sink, key);
}

void VarnelEditorView::setFrameScheduler(vexa_kit::FrameScheduler* scheduler)
{
    frames_ = scheduler;
    if (surface_)
        surface_->setFrameScheduler(scheduler);
}

void VarnelEditorView::rebuildStyle()
{
    // Scheme and modes set before the colours just wait in their fields; the first colours bring
    // all three to the surface together.
    if (!colors_)
        return;
    style_ = VarnelEditorTheme::toEditorStyle(*colors_, modes_, scheme_);
    if (surface_) {
        surface_->setSyntaxScheme(scheme_);
        surface_->setStyle(*style_);
        surface_->setHighlightModes(modes_);
    }
}

void VarnelEditorView::rebuildSurface()
{
    // Another document gets a fresh surface, with nothing carried over from the last one.
    delete surface_;
    // The setters test this pointer, so it has to be null before the early return for a missing
    // controller.
    surface_ = nullptr;
    if (!controller_)
        return;
    surface_ = new VarnelForgeSurface(this);
    surface_->setSize(size());
    // This comes before setRevealRequest, which can register a callback at once on whichever
    // scheduler the surface then holds.
    if (frames_)
        surface_->setFrameScheduler(frames_);
    surface_->setSyntaxScheme(scheme_);
    if (style_)
        surface_->setStyle(*style_);
    surface_->setHighlightModes(modes_);
    surface_->setShellFocusItem(focusItem());
    surface_->setController(controller_);
    surface_->setTokenSink(tokenSink_, tokenKey_);
    surface_->setDiagnostics(diagnostics_);
    surface_->setRevealRequest(reveal_);
}

void VarnelEditorView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    viewportHeight_ = newGeometry.height();
    if (surface_)
        surface_->setSize(newGeometry.size());
}

void VarnelEditorView::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    // The window is null when the item leaves its scene, which takes the filter off.
    if (change == ItemSceneChange)
        watchWindow(value.window);
}

// Taking the filter off the old window first keeps page keys of a window the view has left from
// moving this caret.
void VarnelEditorView::watchWindow(QQuickWindow* window)
{
    if (window_)
        window_->removeEventFilter(this);
    window_ = window;
    if (window_)
        window_->installEventFilter(this);
}

bool VarnelEditorView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || watched != window_ || !style_ || !controller_)
        return false;
    QQuickItem* focused = window_->activeFocusItem();
    QQuickItem* scope = focusItem();
    // isAncestorOf does not count an item as its own ancestor, so the focus item itself is
    // compared separately.
    const bool inside = focused && (focused == scope || scope->isAncestorOf(focused) ||
                                    (surface_ && surface_->isAncestorOf(focused)));
    if (!inside)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Shift is absent here because it extends the selection; the other modifiers leave the key to
    // shortcuts.
    if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier))
        return false;
    if (key->key() != Qt::Key_PageUp && key->key() != Qt::Key_PageDown)
        return false;
    movePage(*controller_, key->key() == Qt::Key_PageDown, key->modifiers() & Qt::ShiftModifier,
             style_->lineHeightFactor, viewportHeight_);
    // Returning true ends delivery, so the focused item does not page a second time.
    return true;
}

void VarnelEditorView::movePage(LineEditingController& controller, bool down, bool extend, double lineHeightFactor,
                                double viewportHeight)
{
    const double lineHeight = lineHeightFactor * 13;
    // The small addend keeps a quotient that rounding left just under a whole number from losing a
    // line. With a factor of 1.5 a line is 19.5 high, so a viewport of 400 gives 20 lines.
    const int perPage = std::isfinite(viewportHeight) && lineHeight > 0
                            ? std::max(int(std::floor(viewportHeight / lineHeight + 1e-9)), 1)
                            : 1;
    const LineSelection selection = controller.selection();
    const int lineCount = controller.lines().count();
    const int target = std::clamp(selection.extent.line + (down ? perPage : -perPage), 0, lineCount - 1);
    // The column is cut to the target line's length and not remembered: from column 40 onto a line
    // of 10 characters the caret lands at 10, and the next page starts from there.
    const LinePosition to{target, std::min(selection.extent.column, int(controller.lines().at(target).size()))};
    controller.setSelection(extend ? LineSelection{selection.base, to, selection.affinity}
                                   : LineSelection{to, to, TextAffinity::downstream});
    controller.makeCaretVisible();
}

} // namespace varnel::editor
