/*
 * Derives one condition from another and turns conditions into text and hash values. copyWith
 * starts from the current value and lays the given changes over it, while toString, qHash and
 * PrintTo only read. Text and hash list the fields by hand, so a new field must be added to both,
 * whereas the defaulted comparison picks it up by itself.
 */
#include "vexa_core/mockup/mockup_condition.h"

#include "vexa_core/mockup/mockup_value_text.h"

#include <ostream>

namespace varnel::vexa_core {

MockupCondition MockupCondition::copyWith(const Changes& changes) const
{
    // Copying the whole value first is what carries displayZoom over, since no line below writes
    // it.
    MockupCondition copy = *this;
    copy.display = changes.display.value_or(display);
    copy.rotation = changes.rotation.value_or(rotation);
    copy.osBuild = changes.osBuild.value_or(osBuild);
    copy.sdk = changes.sdk.value_or(sdk);
    // The field is itself optional, so it is written only when a change is given; an unconditional
    // assignment would let an absent change clear it. foldAngle below follows the same rule.
    if (changes.navigation)
        copy.navigation = changes.navigation;
    copy.statusBar = QStringLiteral("visible");
    copy.windowMode = changes.windowMode.value_or(windowMode);
    if (changes.foldAngle)
        copy.foldAngle = changes.foldAngle;
    copy.splitView = changes.splitView.value_or(splitView);
    copy.innerCamera = changes.innerCamera.value_or(innerCamera);
    copy.horizontalToolbar = changes.horizontalToolbar.value_or(horizontalToolbar);
    return copy;
}

QString MockupCondition::toString() const
{
    using mockup_detail::valueText;
    return mockup_detail::recordText("MockupCondition", {{"display", valueText(display)},
                                                         {"rotation", valueText(rotation)},
                                                         {"osBuild", valueText(osBuild)},
                                                         {"sdk", valueText(sdk)},
                                                         {"displayZoom", valueText(displayZoom)},
                                                         {"navigation", valueText(navigation)},
                                                         {"statusBar", valueText(statusBar)},
                                                         {"windowMode", valueText(windowMode)},
                                                         {"foldAngle", valueText(foldAngle)},
                                                         {"splitView", valueText(splitView)},
                                                         {"innerCamera", valueText(innerCamera)},
                                                         {"horizontalToolbar", valueText(horizontalToolbar)}});
}

// Equal conditions must hash equally, so only fields that equality compares may enter. Each step
// takes the seed left by the one before, which ties every field into the final value.
size_t qHash(const MockupCondition& condition, size_t seed)
{
    seed = qHashMulti(seed, int(condition.display), int(condition.rotation), condition.osBuild, condition.sdk,
                      condition.displayZoom);
    seed = mockup_detail::hashOptional(condition.navigation, seed);
    seed = qHashMulti(seed, condition.statusBar, condition.windowMode);
    seed = mockup_detail::hashOptional(condition.foldAngle, seed);
    return qHashMulti(seed, condition.splitView, condition.innerCamera, condition.horizontalToolbar);
}

void PrintTo(const MockupCondition& condition, std::ostream* out) { *out << condition.toString().toStdString(); }

} // namespace varnel::vexa_core
