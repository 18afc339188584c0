#pragma once
// The app bar's resolved style for QML, in the theme and glass depth where it is declared; a caller's
// style record comes from C++ (`setStyle`). `titleVisibility` and `titleBlurSigma` apply the route
// title's rules with the reduced-motion flag of the bar.

#include "vexa_kit/progress/app_bar_style.h"
#include "vexa_kit/display/display_style.h"

#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class AppBarStyle : public DisplayStyleOf<ResolvedAppBar> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ResolvedAppBar value READ value NOTIFY valueChanged)
    Q_PROPERTY(Variant variant READ variant WRITE setVariant NOTIFY inputsChanged)
    // The route title's strongest blur, which bounds how far it spreads past the title.
    Q_PROPERTY(double titleMaxBlurSigma READ titleMaxBlurSigma CONSTANT)

public:
    // In the design core's order.
    enum Variant { Standard, Compact, Medium, Dense, Prominent };
    Q_ENUM(Variant)

    explicit AppBarStyle(QObject* parent = nullptr) : DisplayStyleOf(parent) {}
    Variant variant() const { return variant_; }
    void setVariant(Variant value) { setInput(variant_, value); }
    void setStyle(const std::optional<vexa_core::CoreAppBarStyle>& style) { update(style_, style); }

    // `primary` and `secondary`: the route transition's values, undefined outside a route.
    Q_INVOKABLE double titleVisibility(const QVariant& primary, const QVariant& secondary) const;
    Q_INVOKABLE double titleBlurSigma(const QVariant& primary, const QVariant& secondary) const;
    static double titleMaxBlurSigma() { return appBarTitleMaxBlurSigma; }

signals:
    void inputsChanged();

protected:
    void announceInputs() override { emit inputsChanged(); }
    ResolvedAppBar resolve(const ThemeData& theme) const override;

private:
    Variant variant_ = Standard;
    std::optional<vexa_core::CoreAppBarStyle> style_;
};

} // namespace varnel::vexa_kit
