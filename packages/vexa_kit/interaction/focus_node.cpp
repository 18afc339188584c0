/*
 * Ties a focus handle to the item that currently stands for it. Requests go straight to that item
 * or wait as a flag until setTarget brings one, and noteFocus signals only when the answer differs
 * from the last one reported.
 */
#include "vexa_kit/interaction/focus_node.h"

namespace varnel::vexa_kit {

void FocusNode::setTarget(QQuickItem* target)
{
    if (target == target_)
        return;
    // Without this, the former item's focus changes would still reach noteFocus.
    disconnect(followFocus_);
    target_ = target;
    if (target_)
        followFocus_ = connect(target_, &QQuickItem::activeFocusChanged, this, &FocusNode::noteFocus);
    emit targetChanged();
    // The null test comes first, so clearing the target leaves a waiting request in place for the
    // next item.
    if (target_ && std::exchange(pendingRequest_, false))
        target_->forceActiveFocus(Qt::OtherFocusReason);
    noteFocus();
}

void FocusNode::requestFocus()
{
    if (!target_) {
        pendingRequest_ = true;
        return;
    }
    target_->forceActiveFocus(Qt::OtherFocusReason);
}

void FocusNode::unfocus()
{
    pendingRequest_ = false;
    if (target_ && target_->hasActiveFocus())
        target_->setFocus(false, Qt::OtherFocusReason);
}

void FocusNode::noteFocus()
{
    const bool now = hasFocus();
    if (now == hadFocus_)
        return;
    hadFocus_ = now;
    emit hasFocusChanged();
}

FocusNodeLink::~FocusNodeLink()
{
    release();
}

void FocusNodeLink::setNode(FocusNode* node)
{
    if (node == node_)
        return;
    release();
    node_ = node;
    if (node_ && item_)
        node_->setTarget(item_);
    emit nodeChanged();
}

void FocusNodeLink::setItem(QQuickItem* item)
{
    if (item == item_)
        return;
    release();
    item_ = item;
    if (node_ && item_)
        node_->setTarget(item_);
    emit itemChanged();
}

void FocusNodeLink::release()
{
    // The node may have been given another item since; clearing it then would detach a target this
    // link did not set.
    if (node_ && item_ && node_->target() == item_)
        node_->setTarget(nullptr);
}

} // namespace varnel::vexa_kit
