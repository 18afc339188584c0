#pragma once
// The outlined container's resolved style for QML: the resolver's result for the theme where it is
// declared, the surface role, and the glass depth and reduced-motion flag of the item it sits in;
// `shown`, the result on its way to each new value over the resolved duration and curve; and the
// cast shadows at the fade progress of the surrounding fade.

#include "base/clock.h"
#include "vexa_kit/surface/box_shadow_list.h"
#include "vexa_kit/surface/outlined_container_style.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class AnimatedValueBuilder;
class FrameScheduler;

class OutlinedContainerStyle : public ResolvedStyleOf<ResolvedOutlinedContainer> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ResolvedOutlinedContainer value READ value NOTIFY valueChanged)
    Q_PROPERTY(Role role READ role WRITE setRole NOTIFY inputsChanged)
    // The fade progress the surface draws (1 without a fade).
    Q_PROPERTY(double fadeProgress READ fadeProgress WRITE setFadeProgress NOTIFY inputsChanged)
    Q_PROPERTY(varnel::vexa_kit::ResolvedOutlinedContainer shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(varnel::vexa_kit::BoxShadowList castShadows READ castShadows NOTIFY castShadowsChanged)

public:
    enum Role { Content, Functional };
    Q_ENUM(Role)

    explicit OutlinedContainerStyle(QObject* parent = nullptr);

    Role role() const { return role_; }
    void setRole(Role role);
    double fadeProgress() const { return fadeProgress_; }
    void setFadeProgress(double progress);
    // The caller's style record; C++ owners set it (a control's resolver builds it).
    void setStyle(const std::optional<vexa_core::CoreOutlinedContainerStyle>& style);
    ResolvedOutlinedContainer shown() const;
    BoxShadowList castShadows() const;

    // Not owned; must outlive the style. Defaults: the engine's services.
    void setFrameScheduler(FrameScheduler* scheduler);
    void setClock(const varnel::Clock* clock);
    void componentComplete() override;

signals:
    void inputsChanged();
    void shownChanged();
    void castShadowsChanged();

protected:
    ResolvedOutlinedContainer resolve(const ThemeData& theme) const override;

private:
    Role role_ = Content;
    double fadeProgress_ = 1;
    std::optional<vexa_core::CoreOutlinedContainerStyle> style_;
    AnimatedValueBuilder* motion_;
};

// Fill, border, radii, padding, size and shadows blended at t (colours per channel, shadow lists
// element by element, extra shadows grown or shrunk); everything else is `b`'s.
ResolvedOutlinedContainer lerpOutlinedContainer(const ResolvedOutlinedContainer& a, const ResolvedOutlinedContainer& b,
                                                double t);

} // namespace varnel::vexa_kit
