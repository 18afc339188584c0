#pragma once
// The theme controller's resolved style for QML (ThemeControllerStyle: disc sizes, spacing, cell
// width, label styles) and the bridge that hands a swatch's outlined container its tile record
// (ThemeSwatchTile: selected, highlighted or at rest).

#include "vexa_kit/surface/outlined_container_look.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace varnel::vexa_core {
struct CoreThemeOption;
class ResolvedColorScheme;
}

namespace varnel::vexa_kit {

struct ThemeControllerLook {
    Q_GADGET
    Q_PROPERTY(double discSize MEMBER discSize)
    Q_PROPERTY(double pressedDiscSize MEMBER pressedDiscSize)
    Q_PROPERTY(double spacing MEMBER spacing)
    Q_PROPERTY(double minCellWidth MEMBER minCellWidth)
    Q_PROPERTY(double discRadius MEMBER discRadius)
    Q_PROPERTY(QFont labelFont MEMBER labelFont)
    Q_PROPERTY(QColor labelColor MEMBER labelColor)
    Q_PROPERTY(QColor selectedLabelColor MEMBER selectedLabelColor)
    Q_PROPERTY(double labelGap MEMBER labelGap)

public:
    double discSize = 0;
    double pressedDiscSize = 0;
    double spacing = 0;
    double minCellWidth = 0;
    double discRadius = 0;
    QFont labelFont;
    QColor labelColor;
    QColor selectedLabelColor;
    double labelGap = 0;
    // The scheme the options' colours resolve against.
    std::shared_ptr<const vexa_core::ResolvedColorScheme> scheme;

    bool operator==(const ThemeControllerLook& other) const;
};

class ThemeControllerStyle : public ResolvedStyleOf<ThemeControllerLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ThemeControllerLook value READ value NOTIFY valueChanged)
    Q_PROPERTY(Size size READ size WRITE setSize NOTIFY sizeChanged)

public:
    enum Size { Sm, Md, Lg };
    Q_ENUM(Size)

    explicit ThemeControllerStyle(QObject* parent = nullptr);

    Size size() const { return size_; }
    void setSize(Size size);

    // An option's colour in the scheme of `look` (pass the style's value, so a binding follows the
    // theme): a token name ("primary", "surface-container") or a colour.
    Q_INVOKABLE QColor colorOf(const QVariant& color, const varnel::vexa_kit::ThemeControllerLook& look) const;
    // An option as the QML view takes it: {label, primaryColor, surfaceColor}, token colours by name.
    static QVariantMap optionValue(const vexa_core::CoreThemeOption& option);

signals:
    void sizeChanged();

protected:
    ThemeControllerLook resolve(const ThemeData& theme) const override;

private:
    Size size_ = Md;
};

// The tile record resolved for the theme where the bridge sits; compared by its record.
struct ThemeTileRecord {
    std::shared_ptr<const vexa_core::CoreOutlinedContainerStyle> style;
    bool operator==(const ThemeTileRecord& other) const;
};

class ThemeSwatchTile : public ResolvedStyleOf<ThemeTileRecord> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::OutlinedContainerStyle* target READ target WRITE setTarget NOTIFY inputsChanged)
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY inputsChanged)
    Q_PROPERTY(varnel::vexa_kit::ThemeControllerStyle::Size size READ size WRITE setSize NOTIFY inputsChanged)

public:
    enum Kind { Rest, Highlight, Selected };
    Q_ENUM(Kind)

    explicit ThemeSwatchTile(QObject* parent = nullptr);

    OutlinedContainerStyle* target() const { return target_; }
    void setTarget(OutlinedContainerStyle* target);
    Kind kind() const { return kind_; }
    void setKind(Kind kind);
    ThemeControllerStyle::Size size() const { return size_; }
    void setSize(ThemeControllerStyle::Size size);

signals:
    void inputsChanged();

protected:
    ThemeTileRecord resolve(const ThemeData& theme) const override;

private:
    void apply();

    QPointer<OutlinedContainerStyle> target_;
    Kind kind_ = Rest;
    ThemeControllerStyle::Size size_ = ThemeControllerStyle::Md;
};

} // namespace varnel::vexa_kit
