#pragma once
// The outlined container's resolved style for QML: the resolver's result for the theme where it is
// declared, the surface role, and the glass depth and reduced-motion flag of the item it sits in;
// and the cast shadows at the fade progress of the surrounding fade.

#include "vexa_kit/surface/box_shadow_list.h"
#include "vexa_kit/surface/outlined_container_style.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class OutlinedContainerStyle : public ResolvedStyleOf<ResolvedOutlinedContainer> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ResolvedOutlinedContainer value READ value NOTIFY valueChanged)
    Q_PROPERTY(Role role READ role WRITE setRole NOTIFY inputsChanged)
    // The fade progress the surface draws (1 without a fade).
    Q_PROPERTY(double fadeProgress READ fadeProgress WRITE setFadeProgress NOTIFY inputsChanged)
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
    BoxShadowList castShadows() const;

signals:
    void inputsChanged();
    void castShadowsChanged();

protected:
    ResolvedOutlinedContainer resolve(const ThemeData& theme) const override;

private:
    Role role_ = Content;
    double fadeProgress_ = 1;
    std::optional<vexa_core::CoreOutlinedContainerStyle> style_;
};

} // namespace varnel::vexa_kit
