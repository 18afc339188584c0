#pragma once
// What an icon view draws: its square size, its colour and the SVG document, resolved from the
// icon's style, the ambient icon theme and the kit theme. Size and colour come from the style, else
// the ambient icon theme, else 24 and the "on-surface" colour. The stroke is adapted to the size
// before scaling; the document is size × the theme's scaling wide and high.

#include "vexa_core/component/contracts/icon/core_icon_style.h"
#include "vexa_core/icon/icon_svg_data.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

class ThemeData;

// An icon's data as QML hands it from the icon's state to its style: the data, or none yet.
struct IconDataValue {
    Q_GADGET
    Q_PROPERTY(bool known READ known)

public:
    std::optional<vexa_core::IconSvgData> data;
    bool known() const { return data.has_value(); }
    bool operator==(const IconDataValue&) const = default;
};

struct ResolvedIcon {
    Q_GADGET
    Q_PROPERTY(double size MEMBER size)
    Q_PROPERTY(QColor color MEMBER color)
    // Empty while the data is not known.
    Q_PROPERTY(QString svg READ svgText)

public:
    double size = 0;
    QColor color;
    std::optional<QString> svg;

    QString svgText() const { return svg.value_or(QString()); }
    bool operator==(const ResolvedIcon&) const = default;
};

// The icon theme of the view's surroundings; unset fields fall through to the defaults.
struct AmbientIconTheme {
    std::optional<double> size;
    std::optional<QColor> color;
};

ResolvedIcon resolveIcon(const ThemeData& theme, const AmbientIconTheme& ambient,
                         const std::optional<vexa_core::IconSvgData>& data,
                         const std::optional<vexa_core::CoreIconStyle>& style);

// The resolved look of one `Icon`. QML passes the ambient `IconThemeScope.size` and `.color`; size
// and colour given by the icon's owner (a colour already resolved, so a literal) win over them.
class IconStyle : public ResolvedStyleOf<ResolvedIcon> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ResolvedIcon value READ value NOTIFY valueChanged)
    Q_PROPERTY(varnel::vexa_kit::IconDataValue icon READ icon WRITE setIcon)
    Q_PROPERTY(double size READ size WRITE setSize RESET resetSize)
    Q_PROPERTY(QColor color READ color WRITE setColor RESET resetColor)
    Q_PROPERTY(double ambientSize READ ambientSize WRITE setAmbientSize RESET resetAmbientSize)
    Q_PROPERTY(QColor ambientColor READ ambientColor WRITE setAmbientColor RESET resetAmbientColor)

public:
    using ResolvedStyleOf::ResolvedStyleOf;

    const IconDataValue& icon() const { return icon_; }
    void setIcon(const IconDataValue& icon) { update(icon_, icon); }
    double size() const { return style_.size.value_or(0); }
    void setSize(double size) { setStyle(style_.size, std::optional<double>(size)); }
    void resetSize() { setStyle(style_.size, std::optional<double>()); }
    QColor color() const;
    void setColor(const QColor& color);
    void resetColor() { setStyle(style_.color, std::optional<vexa_core::CoreColor>()); }
    double ambientSize() const { return ambient_.size.value_or(0); }
    void setAmbientSize(double size) { setAmbient(ambient_.size, std::optional<double>(size)); }
    void resetAmbientSize() { setAmbient(ambient_.size, std::optional<double>()); }
    QColor ambientColor() const { return ambient_.color.value_or(QColor()); }
    void setAmbientColor(const QColor& color);
    void resetAmbientColor() { setAmbient(ambient_.color, std::optional<QColor>()); }

protected:
    ResolvedIcon resolve(const ThemeData& theme) const override;

private:
    template <class T>
    void setStyle(std::optional<T>& field, const std::optional<T>& value) { update(field, value); }
    template <class T>
    void setAmbient(std::optional<T>& field, const std::optional<T>& value) { update(field, value); }

    IconDataValue icon_;
    vexa_core::CoreIconStyle style_;
    AmbientIconTheme ambient_;
};

} // namespace varnel::vexa_kit
