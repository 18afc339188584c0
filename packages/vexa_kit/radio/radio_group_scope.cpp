/*
 * Keeps one radio group's value, enabled flag and look, and ties each radio to it. The group
 * publishes a snapshot of its state; a link reads it, decides in follow() whether its radio takes
 * part, and registers its focus node with the group. Requests run the other way: a link calls
 * select() or moveFocus() on the group, which only asks its owner for a new value. The selection
 * shows once the owner calls setValue() and the new snapshot reaches the links.
 */
#include "vexa_kit/radio/radio_group_scope.h"

#include "vexa_kit/display/view_signal_handler.h"
#include "vexa_kit/toggle_group/toggle_group_style.h"

#include <QJsonValue>
#include <algorithm>

namespace varnel::vexa_kit {

namespace {
bool radioIsNumber(const QVariant& v)
{
    // JSON has a single number type, so an int and a double both come out as double, while the
    // string "3" stays a string.
    return QJsonValue::fromVariant(v).isDouble();
}

// The child indices from the window's root down to `item`: comparing two such paths orders items as
// they stand in the tree.
std::vector<int> radioTreePath(QQuickItem* item)
{
    // The third child of the root's first child gives {0, 2}. An ancestor's path is a prefix of
    // its descendants' paths, so it sorts before them; a null item gives an empty path.
    std::vector<int> path;
    for (QQuickItem* at = item; at && at->parentItem(); at = at->parentItem())
        path.push_back(int(at->parentItem()->childItems().indexOf(at)));
    std::reverse(path.begin(), path.end());
    return path;
}
} // namespace

bool radioValueFitsGroup(const QVariant& radioValue, const QVariant& groupValue)
{
    if (!groupValue.isValid() || groupValue.isNull())
        return true;
    if (radioIsNumber(radioValue) && radioIsNumber(groupValue))
        return true;
    return radioValue.metaType() == groupValue.metaType();
}

RadioGroupScope::RadioGroupScope(QQuickItem* parent) : QQuickItem(parent) {}

void RadioGroupScope::componentComplete()
{
    QQuickItem::componentComplete();
    form_.setFormValue(value_);
    publish();
}

void RadioGroupScope::setValue(const QVariant& value)
{
    // QVariant compares numbers across types, so int 1 equals double 1.0; the type check lets such
    // a change through.
    if (value_ == value && value_.metaType() == value.metaType())
        return;
    value_ = value;
    // Before completion the value is only stored; componentComplete() gives the form its starting
    // value.
    if (isComponentComplete())
        form_.setFormValue(value_);
    publish();
    emit valueChanged();
}

void RadioGroupScope::setGroupEnabled(bool on)
{
    if (enabled_ == on)
        return;
    enabled_ = on;
    publish();
    emit groupEnabledChanged();
}

void RadioGroupScope::setLook(RadioGroupStyle* look)
{
    if (look_ == look)
        return;
    // Without this the look being replaced would go on triggering publish().
    disconnect(lookWatch_);
    look_ = look;
    if (look_)
        lookWatch_ = connect(look_, &ResolvedStyle::valueChanged, this, &RadioGroupScope::publish);
    publish();
    emit lookChanged();
}

void RadioGroupScope::publish()
{
    // With no look set, the variant stays 0, which is RadioGroupStyle::Default, and the resolved
    // style is a default one.
    RadioGroupData data{.group = this, .value = value_, .enabled = enabled_};
    if (look_) {
        data.variant = int(look_->variant());
        data.resolved = look_->value();
    }
    published_.set(std::move(data));
}

void RadioGroupScope::select(const QVariant& value)
{
    if (!enabled_ || toggleGroupSelects(value, value_))
        return;
    // value_ is left alone here: an owner that ignores the request keeps the old selection.
    emit selectRequested(value);
}

void RadioGroupScope::registerFocus(const QVariant& value, FocusNode* node)
{
    // Removing the node first keeps one entry for each node, so registering again replaces its
    // value.
    unregisterFocus(node);
    registry_.push_back(Entry{node, value});
}

void RadioGroupScope::unregisterFocus(FocusNode* node)
{
    // Entries whose node has been destroyed go in the same sweep.
    std::erase_if(registry_, [node](const Entry& e) { return e.node == node || !e.node; });
}

void RadioGroupScope::moveFocus(int step)
{
    // The sort and the searches below dereference each node, so dead entries must go first.
    std::erase_if(registry_, [](const Entry& e) { return !e.node; });
    // Radios register as their links find the group, which is not always their order on screen; the
    // arrows follow the order in which they stand in the tree.
    std::stable_sort(registry_.begin(), registry_.end(), [](const Entry& a, const Entry& b) {
        return radioTreePath(a.node->target()) < radioTreePath(b.node->target());
    });
    const int count = int(registry_.size());
    if (count == 0)
        return;
    // Real focus outranks the selected value, since the two can differ while the owner has not
    // accepted a request.
    auto at = std::find_if(registry_.begin(), registry_.end(), [](const Entry& e) { return e.node->hasFocus(); });
    if (at == registry_.end())
        at = std::find_if(registry_.begin(), registry_.end(),
                          [this](const Entry& e) { return toggleGroupSelects(e.value, value_); });
    // From nowhere, a step forward lands on the first radio and a step back on the last.
    const int from = at != registry_.end() ? int(at - registry_.begin()) : (step > 0 ? -1 : count);
    // The second addition keeps the remainder from going negative. With 3 radios, 2 + 1 wraps to
    // 0, and 0 - 1 gives -1, then 2.
    const int target = ((from + step) % count + count) % count;
    // A disabled radio takes no focus: a move onto it leaves focus where it was.
    FocusNode* node = registry_[size_t(target)].node;
    if (node->target() && node->target()->isEnabled())
        node->requestFocus();
}

bool RadioGroupScope::handles(QObject* view, const QString& signature)
{
    return viewHandlesSignal(view, signature);
}

RadioGroupLink::RadioGroupLink(QQuickItem* parent) : QQuickItem(parent) {}

RadioGroupLink::~RadioGroupLink()
{
    // The node can outlive this link, and its entry would then stay in the group.
    if (group_ && node_)
        group_->unregisterFocus(node_);
}

void RadioGroupLink::componentComplete()
{
    QQuickItem::componentComplete();
    link_ = ScopeLink<RadioGroupDataValue>::at(this);
    if (link_)
        connect(link_, &ScopeLinkBase::changed, this, &RadioGroupLink::follow);
    // Runs without a link too, so a radio outside a group still gets its Tab stop.
    follow();
}

const RadioGroupData* RadioGroupLink::data() const
{
    // Null means the radio takes no part, even when a link exists but the value is of another
    // kind. The pointer leads into the link's own value, so callers use it at once and do not keep
    // it.
    return group_ && link_ ? &link_->value() : nullptr;
}

void RadioGroupLink::follow()
{
    RadioGroupScope* found = nullptr;
    if (link_) {
        const RadioGroupData& d = link_->value();
        if (d.group && radioValueFitsGroup(radioValue_, d.value))
            found = d.group;
    }
    if (found != group_) {
        if (group_ && node_)
            group_->unregisterFocus(node_);
        group_ = found;
    }
    // Done even when the group is the same, because the radio's value may have changed and the
    // entry holds a copy of it.
    if (group_ && node_)
        group_->registerFocus(radioValue_, node_);
    applyTabStop();
    emit stateChanged();
}

void RadioGroupLink::setRadioValue(const QVariant& value)
{
    if (radioValue_ == value && radioValue_.metaType() == value.metaType())
        return;
    radioValue_ = value;
    emit radioValueChanged();
    if (isComponentComplete())
        follow();
}

void RadioGroupLink::setRadioEnabled(bool on)
{
    if (radioEnabled_ == on)
        return;
    radioEnabled_ = on;
    emit radioEnabledChanged();
    emit stateChanged();
}

void RadioGroupLink::setFocusNode(FocusNode* node)
{
    if (node_ == node)
        return;
    // The old node has to leave the registry while node_ still names it.
    if (group_ && node_)
        group_->unregisterFocus(node_);
    disconnect(targetWatch_);
    node_ = node;
    if (node_) {
        targetWatch_ = connect(node_, &FocusNode::targetChanged, this, &RadioGroupLink::applyTabStop);
        if (group_)
            group_->registerFocus(radioValue_, node_);
    }
    applyTabStop();
    emit focusNodeChanged();
}

bool RadioGroupLink::selected() const
{
    const RadioGroupData* d = data();
    return d && toggleGroupSelects(radioValue_, d->value);
}

bool RadioGroupLink::effectiveEnabled() const
{
    const RadioGroupData* d = data();
    // Outside a group the radio's own flag decides alone.
    return radioEnabled_ && (!d || d->enabled);
}

bool RadioGroupLink::tabStop() const
{
    const RadioGroupData* d = data();
    // Once the group has a value, Tab stops only at radios that match it; until then each member
    // is a stop.
    return !d || selected() || !d->value.isValid() || d->value.isNull();
}

bool RadioGroupLink::card() const
{
    const RadioGroupData* d = data();
    return d && d->variant == RadioGroupStyle::Card;
}

RadioGroupStyle* RadioGroupLink::groupLook() const
{
    return group_ ? group_->look() : nullptr;
}

void RadioGroupLink::select()
{
    if (group_ && effectiveEnabled())
        group_->select(radioValue_);
}

bool RadioGroupLink::moveFocus(int step)
{
    if (!group_ || !effectiveEnabled())
        return false;
    group_->moveFocus(step);
    // True even if the target was disabled and focus stayed put.
    return true;
}

void RadioGroupLink::keyboardFocusChanged(bool focused)
{
    if (focused && !selected())
        select();
}

void RadioGroupLink::applyTabStop()
{
    // Dropped before the flag is set below, so the old watch does not answer this change and
    // watches do not pile up.
    disconnect(tabWatch_);
    QQuickItem* target = node_ ? node_->target() : nullptr;
    if (!target)
        return;
    // The clickable sets its own Tab stop when it is enabled or disabled; the radio's rule wins (a
    // disabled item takes no Tab focus anyway).
    target->setActiveFocusOnTab(tabStop());
    // Setting the flag inside the handler emits the signal again, but then `on` equals tabStop()
    // and the exchange ends.
    tabWatch_ = connect(target, &QQuickItem::activeFocusOnTabChanged, this, [this, target](bool on) {
        if (on != tabStop())
            target->setActiveFocusOnTab(tabStop());
    });
}

} // namespace varnel::vexa_kit
