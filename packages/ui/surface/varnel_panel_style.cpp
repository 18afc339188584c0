/*
 * Builds a flat card style from the panel's inputs and keeps one kit card supplied with it. The
 * input setters copy the stored inputs, alter one field and pass the copy to changed, which
 * compares, stores, restyles the card and notifies.
 */
#include "ui/surface/varnel_panel_style.h"

namespace varnel::ui {

using vexa_core::CoreColor;

vexa_core::CoreCardStyle resolveVarnelPanel(const VarnelPanelInputs& in)
{
    vexa_core::CoreCardStyle style;
    const QMarginsF& p = in.padding;
    style.padding = vexa_core::CoreEdgeInsets(p.left(), p.top(), p.right(), p.bottom());
    style.borderRadius = vexa_core::CoreBorderRadius{in.radius, in.radius, in.radius, in.radius};
    style.borderWidth = in.outlined ? 1 : 0;
    // Without an outline both the width and the colour are zeroed, so no border trace remains.
    style.borderColor = in.outlined ? CoreColor(0xFF31353C) : CoreColor(0);
    style.backgroundColor = CoreColor(in.color.rgba());
    style.boxShadow = vexa_core::CoreShadowLayers{};
    style.elevation = vexa_core::CoreCardElevation::none;
    return style;
}

VarnelPanelStyle::VarnelPanelStyle(QObject* parent) : QObject(parent) {}

void VarnelPanelStyle::setColor(const QColor& color)
{
    VarnelPanelInputs next = inputs_;
    next.color = color;
    changed(next);
}

void VarnelPanelStyle::setRadius(double radius)
{
    VarnelPanelInputs next = inputs_;
    next.radius = radius;
    changed(next);
}

void VarnelPanelStyle::setOutlined(bool outlined)
{
    VarnelPanelInputs next = inputs_;
    next.outlined = outlined;
    changed(next);
}

void VarnelPanelStyle::setPadding(const QMarginsF& padding)
{
    VarnelPanelInputs next = inputs_;
    next.padding = padding;
    changed(next);
}

void VarnelPanelStyle::setCard(vexa_kit::CardStyle* card)
{
    // Setting the same card again neither restyles nor notifies.
    if (card_ == card)
        return;
    card_ = card;
    // A null card just detaches; the inputs are kept and go to the next card. The previous card
    // keeps its last style.
    if (card_)
        card_->setStyle(resolveVarnelPanel(inputs_));
    emit inputsChanged();
}

void VarnelPanelStyle::changed(const VarnelPanelInputs& next)
{
    // Stops repeated values from restyling the card, and ends binding loops that settle on one
    // value.
    if (next == inputs_)
        return;
    inputs_ = next;
    if (card_)
        card_->setStyle(resolveVarnelPanel(inputs_));
    emit inputsChanged();
}

} // namespace varnel::ui
