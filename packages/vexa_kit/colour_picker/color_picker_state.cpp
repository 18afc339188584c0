/*
 * Holds two colours, the shown buffer and the committed one, each a hex with a flag for no colour.
 * Drafts touch the buffer alone; commit writes both, reports the colour and records it. When the
 * popover opens or closes, the committed pair is copied back into the buffer, unless apply has
 * just saved. The store of recent colours is found through the item tree, and mounted_ holds off
 * commits, drafts and store lookups before completion and during teardown.
 */
#include "vexa_kit/colour_picker/color_picker_state.h"

#include "vexa_kit/overlay/recent_colors_scope.h"
#include "vexa_kit/theme/scope_tree.h"

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/contracts/color_picker/core_color_math.h"

#include <QQuickWindow>

namespace varnel::vexa_kit {

using namespace vexa_core;

ColorPickerState::ColorPickerState(QObject* parent)
    : QObject(parent), controller_(new PopoverController(this))
{
    connect(controller_, &PopoverController::openChanged, this, &ColorPickerState::handlePopoverStateChange);
}

ColorPickerState::~ColorPickerState()
{
    // Cleared first, so a commit or store lookup that arrives during teardown does nothing.
    mounted_ = false;
    if (RecentColorsStorage* recent = store(); recent && listener_ != 0)
        recent->removeListener(listener_);
    // Cut before dispose, so a popover that closes there cannot call back into a half-destroyed
    // state.
    disconnect(controller_, nullptr, this, nullptr);
    controller_->dispose();
}

void ColorPickerState::componentComplete()
{
    hexBuffer_ = committedHex_ = colorToHex(value_);
    // With alpha 0 the hex is still kept, but the flag makes shownHex empty.
    emptyBuffer_ = emptyCommitted_ = value_.alpha() == 0;
    mounted_ = true;
    emit bufferChanged();
    emit shownHexChanged();
    emit committedChanged();
    item_ = qobject_cast<QQuickItem*>(parent());
    if (item_) {
        // Taken out of a tree, the picker looks again only after the event: it may be a scope above
        // that is being taken down, its store already gone.
        const auto moved = [this](QObject* to) {
            if (to)
                findStore();
            else
                QMetaObject::invokeMethod(this, &ColorPickerState::findStore, Qt::QueuedConnection);
        };
        // A move within one window changes only the parent, so both signals are needed.
        connect(item_, &QQuickItem::windowChanged, this, [moved](QQuickWindow* window) { moved(window); });
        connect(item_, &QQuickItem::parentChanged, this, [moved](QQuickItem* parent) { moved(parent); });
    }
    findStore();
}

QString ColorPickerState::colorToHex(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return rgbToHex(rgb.red(), rgb.green(), rgb.blue());
}

QColor ColorPickerState::hexToColor(const QString& hex)
{
    const ColorPickerRgb rgb = hexToRgb(hex);
    return QColor(rgb.r, rgb.g, rgb.b);
}

void ColorPickerState::setValue(const QColor& value)
{
    if (value == value_)
        return;
    value_ = value;
    emit valueChanged();
    // Before completion the value is only stored; componentComplete puts it in the buffer.
    if (mounted_)
        setBuffer(colorToHex(value), value.alpha() == 0);
}

RecentColorsStorage* ColorPickerState::store() const
{
    return scope_ ? scope_->store() : nullptr;
}

void ColorPickerState::commit(const QString& hex)
{
    if (!mounted_)
        return;
    // Both pairs are set before the signal, so a listener reads the new colour.
    setCommitted(hex, false);
    setBuffer(hex, false);
    emit committed(hexToColor(hex));
    // A listener may have taken the picker down.
    if (!mounted_)
        return;
    if (RecentColorsStorage* recent = store(); recent && isValidHexColor(hex))
        recent->addHistory(CoreColor::fromHex(hex));
}

void ColorPickerState::typeHex(const QString& text)
{
    const QString hex = text.startsWith(QLatin1Char('#')) ? text : QLatin1Char('#') + text;
    if (isValidHexColor(hex))
        commit(normalizeHexColor(hex));
}

void ColorPickerState::draft(const QString& hex)
{
    if (mounted_)
        setBuffer(hex, false);
}

void ColorPickerState::apply(const QString& hex)
{
    commit(hex);
    // Must be set before close, as handlePopoverStateChange looks at it when the popover reports
    // closing.
    applied_ = true;
    controller_->close();
}

void ColorPickerState::cancel()
{
    controller_->close();
}

void ColorPickerState::setBuffer(const QString& hex, bool empty)
{
    // Taken before the change: going from no colour to the same hex alters only the flag, yet the
    // shown text goes from empty to that hex.
    const QString shown = shownHex();
    if (hex == hexBuffer_ && empty == emptyBuffer_)
        return;
    hexBuffer_ = hex;
    emptyBuffer_ = empty;
    emit bufferChanged();
    if (shownHex() != shown)
        emit shownHexChanged();
}

void ColorPickerState::setCommitted(const QString& hex, bool empty)
{
    if (hex == committedHex_ && empty == emptyCommitted_)
        return;
    committedHex_ = hex;
    emptyCommitted_ = empty;
    emit committedChanged();
}

void ColorPickerState::handlePopoverStateChange()
{
    const bool open = controller_->isOpen();
    if (!wasOpen_ && open) {
        setBuffer(committedHex_, emptyCommitted_);
    } else if (wasOpen_ && !open) {
        // Only Save keeps what the panel drafted.
        if (!std::exchange(applied_, false))
            setBuffer(committedHex_, emptyCommitted_);
    }
    wasOpen_ = open;
}

void ColorPickerState::findStore()
{
    if (!mounted_)
        return;
    listenTo(item_ ? ScopeTree::nearestOf<RecentColorsScope>(item_) : nullptr);
}

void ColorPickerState::listenTo(RecentColorsScope* scope)
{
    // A scope that went away took its store, and the listener with it.
    const bool gone = listener_ != 0 && !scope_;
    // The gone test matters when no new scope is found either: null equals null, but the stale
    // listener id must still be cleared and the change announced.
    if (scope == scope_ && !gone)
        return;
    // store() still answers for the old scope here, so this must come before scope_ changes.
    if (RecentColorsStorage* old = store(); old && listener_ != 0)
        old->removeListener(listener_);
    listener_ = 0;
    scope_ = scope;
    if (RecentColorsStorage* recent = store()) {
        // The store may outlive the picker, so the listener holds a weak pointer and does nothing
        // once it is null.
        QPointer<ColorPickerState> self = this;
        listener_ = recent->addListener([self] {
            if (self && self->mounted_) {
                ++self->recentRevision_;
                emit self->recentColorsChanged();
            }
        });
    }
    emit recentStoreChanged();
}

} // namespace varnel::vexa_kit
