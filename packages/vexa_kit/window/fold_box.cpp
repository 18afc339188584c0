#include "vexa_kit/window/fold_box.h"

#include "vexa_kit/window/fold_scope.h"

#include <cmath>

namespace varnel::vexa_kit {

namespace {

bool foldBoxNear(const QRectF& a, const QRectF& b)
{
    return std::abs(a.left() - b.left()) < 0.5 && std::abs(a.top() - b.top()) < 0.5
           && std::abs(a.right() - b.right()) < 0.5 && std::abs(a.bottom() - b.bottom()) < 0.5;
}

} // namespace

FoldBox::FoldBox(QQuickItem* parent) : QQuickItem(parent)
{
    if (parent)
        follow();
}

FoldBox::~FoldBox()
{
    disconnect(aboveChanges_);
}

void FoldBox::componentComplete()
{
    QQuickItem::componentComplete();
    if (!above_)
        follow();
}

void FoldBox::follow()
{
    above_ = ScopeLink<MediaDataValue>::at(this);
    if (above_)
        aboveChanges_ = connect(above_, &ScopeLinkBase::changed, this, &FoldBox::rebuild);
    rebuild();
}

const std::optional<MediaData>& FoldBox::media() const
{
    static const std::optional<MediaData> none;
    return above_ ? above_->value() : none;
}

void FoldBox::rebuild()
{
    layout_ = FoldScope::ofMedia(media());
    if (layout_.segments().size() < 2) {
        rect_.reset();
    } else {
        mediaSize_ = media()->size;
        rect_ = measure().value_or(QRectF(QPointF(), mediaSize_));
        polish(); // the check after layout
    }
    ++rebuilds_;
    built();
    emit rebuilt();
}

std::optional<QRectF> FoldBox::measure() const
{
    // Not placed in any tree yet: nothing to measure against.
    if (!parentItem())
        return std::nullopt;
    return FoldScope::rectOf(const_cast<FoldBox*>(this), mediaSize_);
}

void FoldBox::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Its own place is known at once; an ancestor that moves is caught by the check after layout.
    if (rect_)
        rebuild();
}

void FoldBox::updatePolish()
{
    QQuickItem::updatePolish();
    if (!rect_)
        return;
    const std::optional<QRectF> measured = measure();
    if (measured && !foldBoxNear(*measured, *rect_)) {
        // A box whose place keeps changing stops being rebuilt after three tries in a row.
        if (retries_ >= 3)
            return;
        ++retries_;
        rebuild();
        return;
    }
    retries_ = 0;
}

} // namespace varnel::vexa_kit
