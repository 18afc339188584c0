#pragma once
// The desktop's answers: the pixel ratio of the primary screen. Qt 6.4 exposes no colour scheme,
// contrast or reduce-motion setting, so those read as off until the desktop's own settings are
// wired in.

#include "vexa_kit/platform/platform_reads.h"

namespace varnel::vexa_kit {

class DesktopPlatformReads final : public PlatformReads {
    Q_OBJECT

public:
    explicit DesktopPlatformReads(QObject* parent = nullptr);
    bool darkMode() const override { return false; }
    bool reduceMotion() const override { return false; }
    bool highContrast() const override { return false; }
    double devicePixelRatio() const override;
};

} // namespace varnel::vexa_kit
