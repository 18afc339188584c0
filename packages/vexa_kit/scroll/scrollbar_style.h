#pragma once
// The kit scrollbar's look: a slim pill thumb that grows thicker and more opaque, inside its resting
// footprint, while the pointer is over the bar or drags the thumb. `resolveScrollbar` gives both
// looks; `scrollbarThumbAt` blends them at the hover animation's progress.

#include "vexa_kit/theme/resolved_style.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/scrollbar/core_scrollbar_style.h"
#include "vexa_core/component/contracts/scrollbar/scrollbar_visibility.h"

#include <QColor>
#include <QEasingCurve>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <optional>

namespace varnel::vexa_kit {

// Lengths in logical pixels, already scaled.
struct ResolvedScrollbar {
    Q_GADGET
    Q_PROPERTY(QColor thumbColor MEMBER thumbColor)
    Q_PROPERTY(QColor activeThumbColor MEMBER activeThumbColor)
    Q_PROPERTY(double radius MEMBER radius)
    Q_PROPERTY(double thickness MEMBER thickness)
    Q_PROPERTY(double activeThickness MEMBER activeThickness)
    Q_PROPERTY(double inset MEMBER inset)
    Q_PROPERTY(double activeInset MEMBER activeInset)
    Q_PROPERTY(double minThumbLength MEMBER minThumbLength)
    Q_PROPERTY(QColor trackColor MEMBER trackColor)
    Q_PROPERTY(int hoverMs READ hoverMs)
    Q_PROPERTY(QEasingCurve hoverCurve MEMBER hoverCurve)
    // The thumb stays this long after the last scroll, then fades out over fadeMs.
    Q_PROPERTY(int fadeDelayMs READ fadeDelayMs)
    Q_PROPERTY(int fadeMs READ fadeMs)
    // Thickness plus both insets: the bar's width across, whatever the hover state.
    Q_PROPERTY(double footprint READ footprint)
    Q_PROPERTY(bool drawsThumb MEMBER drawsThumb)
    Q_PROPERTY(bool alwaysShown MEMBER alwaysShown)

public:
    QColor thumbColor;
    QColor activeThumbColor;
    double radius = 0;
    double thickness = 0;
    double activeThickness = 0;
    double inset = 0;
    double activeInset = 0;
    std::chrono::milliseconds hoverDuration{0};
    QEasingCurve hoverCurve;
    double minThumbLength = 0;
    QColor trackColor;
    bool drawsThumb = true;
    bool alwaysShown = false;

    int hoverMs() const { return int(hoverDuration.count()); }
    static int fadeDelayMs() { return 600; }
    static int fadeMs() { return 300; }
    double footprint() const { return thickness + 2 * inset; }
    bool operator==(const ResolvedScrollbar&) const = default;
};

// The thumb at one point of the hover blend.
struct ScrollbarThumb {
    Q_GADGET
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(double thickness MEMBER thickness)
    Q_PROPERTY(double crossInset MEMBER crossInset)

public:
    QColor color;
    double thickness = 0;
    double crossInset = 0;
    bool operator==(const ScrollbarThumb&) const = default;
};

ResolvedScrollbar resolveScrollbar(const ThemeData& theme, const std::optional<vexa_core::CoreScrollbarStyle>& style,
                                   vexa_core::CoreScrollbarVisibility visibility, bool reducedMotion);

// t = 0 is the resting thumb, 1 the active one.
ScrollbarThumb scrollbarThumbAt(const ResolvedScrollbar& scrollbar, double t);

class ScrollbarStyle : public ResolvedStyleOf<ResolvedScrollbar> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ResolvedScrollbar value READ value NOTIFY valueChanged)
    Q_PROPERTY(Visibility visibility READ visibility WRITE setVisibility NOTIFY visibilityChanged)

public:
    // In the order of vexa_core::CoreScrollbarVisibility.
    enum Visibility { Auto, Always, Thin, Hidden };
    Q_ENUM(Visibility)

    using ResolvedStyleOf::ResolvedStyleOf;

    Visibility visibility() const { return visibility_; }
    void setVisibility(Visibility visibility);
    // The caller's style; C++ owners set it.
    void setStyle(const std::optional<vexa_core::CoreScrollbarStyle>& style) { update(style_, style); }

    // Takes the value as an argument so that a binding over it follows the value too.
    Q_INVOKABLE varnel::vexa_kit::ScrollbarThumb thumbAt(const varnel::vexa_kit::ResolvedScrollbar& value, double t) const
    {
        return scrollbarThumbAt(value, t);
    }

signals:
    void visibilityChanged();

protected:
    ResolvedScrollbar resolve(const ThemeData& theme) const override;

private:
    Visibility visibility_ = Auto;
    std::optional<vexa_core::CoreScrollbarStyle> style_;
};

} // namespace varnel::vexa_kit
