#pragma once
// The banner's resolved style for QML, in the theme, glass depth and direction where it is
// declared. It restyles the kit button it is given as the action (`action`): the banner's action
// style for the button's variant, with the button's own style merged over it.

#include "vexa_kit/layout_surface/banner_resolver.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace varnel::vexa_kit {

class BannerStyle : public ResolvedStyleOf<ResolvedBanner> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ResolvedBanner value READ value NOTIFY valueChanged)
    Q_PROPERTY(Variant variant READ variant WRITE setVariant NOTIFY inputsChanged)
    Q_PROPERTY(Emphasis emphasis READ emphasis WRITE setEmphasis NOTIFY inputsChanged)
    Q_PROPERTY(QQuickItem* action READ action WRITE setAction NOTIFY inputsChanged)

public:
    // In the design core's order.
    enum Variant { Neutral, Info, Success, Warning, Destructive };
    Q_ENUM(Variant)
    enum Emphasis { Weak, Solid };
    Q_ENUM(Emphasis)

    explicit BannerStyle(QObject* parent = nullptr);
    ~BannerStyle() override;

    Variant variant() const { return variant_; }
    void setVariant(Variant variant);
    Emphasis emphasis() const { return emphasis_; }
    void setEmphasis(Emphasis emphasis);
    QQuickItem* action() const { return action_; }
    void setAction(QQuickItem* action);
    void setStyle(const std::optional<vexa_core::CoreBannerStyle>& style) { update(style_, style); }
    // The style object of a Banner view; null for anything else.
    static BannerStyle* of(QQuickItem* banner);

signals:
    void inputsChanged();

protected:
    ResolvedBanner resolve(const ThemeData& theme) const override;

private:
    void handOver();

    Variant variant_ = Neutral;
    Emphasis emphasis_ = Weak;
    QPointer<QQuickItem> action_;
    // The action's own style, taken when it is handed over.
    std::shared_ptr<const vexa_core::CoreButtonStyle> actionOwn_;
    std::optional<vexa_core::CoreBannerStyle> style_;
};

} // namespace varnel::vexa_kit
