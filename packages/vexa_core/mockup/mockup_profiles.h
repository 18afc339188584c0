#pragma once
// The catalogue of measured device profiles. Each profile is built once on first use and then
// shared by every caller; nothing changes it afterwards.

#include "vexa_core/mockup/mockup_profile.h"

#include <QList>
#include <QStringView>

namespace varnel::vexa_core {

class MockupProfiles {
public:
    // All eight profiles: iPhone 15 Pro, iPhone 18 Pro Max, iPhone Duo, Galaxy Z Fold7, Galaxy Z
    // Flip7, Galaxy Z Flip8, Pixel 8, Galaxy S24.
    static const QList<MockupProfile>& models();

    static const MockupProfile& iphone15Pro();
    static const MockupProfile& iphone18ProMax();
    static const MockupProfile& iphoneDuo();
    static const MockupProfile& galaxyZFold7();
    static const MockupProfile& galaxyZFlip7();
    static const MockupProfile& galaxyZFlip8();
    static const MockupProfile& pixel8();
    static const MockupProfile& galaxyS24();

    // The first profile of `models` with exactly this id (case-sensitive); a StateError ("No
    // element") when there is none: callers pass ids taken from `models`.
    static const MockupProfile& byId(QStringView id);
};

} // namespace varnel::vexa_core
