/*
 * Keeps four environment values in plain fields; the overridden reads return them, and each setter
 * stores its value before it emits `changed()`, so a directly connected slot already reads the new
 * one. Old and new are not compared, so setting the same value again emits too.
 */
#pragma once
// A platform whose environment tests set by hand; every setter reports a change.

#include "vexa_kit/platform/platform_reads.h"

namespace varnel::vexa_kit {

class FakePlatformReads final : public PlatformReads {
    Q_OBJECT

public:
    using PlatformReads::PlatformReads;
    bool darkMode() const override { return dark_; }
    bool reduceMotion() const override { return reduceMotion_; }
    bool highContrast() const override { return highContrast_; }
    double devicePixelRatio() const override { return ratio_; }

    void setDarkMode(bool on) { dark_ = on; emit changed(); }
    void setReduceMotion(bool on) { reduceMotion_ = on; emit changed(); }
    void setHighContrast(bool on) { highContrast_ = on; emit changed(); }
    void setDevicePixelRatio(double ratio) { ratio_ = ratio; emit changed(); }

private:
    bool dark_ = false;
    bool reduceMotion_ = false;
    bool highContrast_ = false;
    double ratio_ = 1;
};

} // namespace varnel::vexa_kit
