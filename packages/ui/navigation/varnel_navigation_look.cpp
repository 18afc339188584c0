#include "ui/navigation/varnel_navigation_look.h"

#include "vexa_kit/display/badge_look.h"
#include "vexa_kit/display/divider_look.h"
#include "vexa_kit/tabs/sidebar_section_look.h"

namespace varnel::ui {

namespace {

// Keeps `target` in `slot` and hands it `record` when it is the kit style it should be; false when
// the slot held it already.
template <class KitStyle, class Record>
bool handNavigationRecordTo(QPointer<QObject>& slot, QObject* target, const Record& record)
{
    if (slot == target)
        return false;
    slot = target;
    if (auto* kit = qobject_cast<KitStyle*>(target))
        kit->setStyle(record);
    return true;
}

} // namespace

void VarnelNavigationLook::setBadge(QObject* badge)
{
    if (handNavigationRecordTo<vexa_kit::BadgeStyle>(badge_, badge, varnelNavigationCountStyle()))
        emit targetsChanged();
}

void VarnelNavigationLook::setHeading(QObject* heading)
{
    if (handNavigationRecordTo<vexa_kit::SidebarSectionStyle>(heading_, heading, varnelNavigationSectionStyle()))
        emit targetsChanged();
}

void VarnelNavigationLook::setRule(QObject* rule)
{
    if (handNavigationRecordTo<vexa_kit::DividerStyle>(rule_, rule, varnelNavigationRuleStyle()))
        emit targetsChanged();
}

} // namespace varnel::ui
