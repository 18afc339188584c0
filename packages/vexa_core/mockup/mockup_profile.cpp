/*
 * Finds a model's display data, works out how a display is turned for a given hold, and gives the
 * model its text and hash. The lookups scan the display list and only read the profile. The text
 * and the hash both go through the fields that the defaulted comparison uses.
 */
#include "vexa_core/mockup/mockup_profile.h"

#include "vexa_core/mockup/mockup_value_text.h"

#include <ostream>

namespace varnel::vexa_core {

const MockupDisplaySpec* MockupProfile::displaySpec(MockupDisplay display) const
{
    // The result points into this profile's own list, so it is valid only while the profile lives
    // and its display list stays unchanged.
    for (const auto& [entryDisplay, spec] : displays)
        if (entryDisplay == display)
            return &spec;
    return nullptr;
}

MockupRotation MockupProfile::rotationFor(const MockupCondition& condition, MockupDisplay display) const
{
    if (display == condition.display || innerQuarterTurns == 0)
        return condition.rotation;
    // The stored offset runs from cover to inner, so asking for the cover from a condition that
    // names the inner display goes back by the same amount. An offset of 1 gives +1 one way and -1
    // the other; the sum is passed on unwrapped.
    const int turns = display == MockupDisplay::inner ? innerQuarterTurns : -innerQuarterTurns;
    return mockupRotationOfQuarterTurns(mockupQuarterTurns(condition.rotation) + turns);
}

QString MockupProfile::toString() const
{
    using mockup_detail::valueText;
    return mockup_detail::recordText("MockupProfile", {{"id", valueText(id)},
                                                       {"name", valueText(name)},
                                                       {"platform", valueText(platform)},
                                                       {"kind", valueText(kind)},
                                                       {"displays", valueText(displays)},
                                                       {"defaultCondition", valueText(defaultCondition)},
                                                       {"captures", valueText(captures)},
                                                       {"foldThreshold", valueText(foldThreshold)},
                                                       {"foldCamera", valueText(foldCamera)},
                                                       {"partialFoldAngle", valueText(partialFoldAngle)},
                                                       {"clamshell", valueText(clamshell)},
                                                       {"sideButtons", valueText(sideButtons)},
                                                       {"innerQuarterTurns", valueText(innerQuarterTurns)}});
}

// Equal profiles must hash alike, so only fields the comparison reads may go in. The seed is
// chained through each step, which makes the order of displays and captures count.
size_t qHash(const MockupProfile& profile, size_t seed)
{
    seed = qHashMulti(seed, profile.id, profile.name, int(profile.platform), int(profile.kind));
    for (const auto& [display, spec] : profile.displays)
        seed = qHashMulti(seed, int(display), spec);
    seed = qHashMulti(seed, profile.defaultCondition);
    seed = qHashRange(profile.captures.begin(), profile.captures.end(), seed);
    seed = qHashMulti(seed, profile.foldThreshold);
    seed = mockup_detail::hashOptional(profile.foldCamera, seed);
    return qHashMulti(seed, profile.partialFoldAngle, profile.clamshell, profile.sideButtons, profile.innerQuarterTurns);
}

void PrintTo(const MockupProfile& profile, std::ostream* out) { *out << profile.toString().toStdString(); }

} // namespace varnel::vexa_core
