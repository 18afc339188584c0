/*
 * Exposes the island to QML as one value property that is resolved from a theme and a few inputs.
 * Setters route each change through a shared helper, which updates the base class and then
 * signals; `resolve` turns the inputs into the look.
 */
#pragma once
// The status island of a plain foldable screen for QML, resolved in the theme where it is declared:
// the camera dot (cover only), the clock and the indicator glyphs, and the insets the island takes
// from its screen. Without an island for that screen `present` is false and the insets are zero.

#include "vexa_kit/media/media_data.h"
#include "vexa_kit/mockup/mockup_foldable_style.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QFont>
#include <QPainterPath>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

// QML cannot read std::optional members directly, so optional parts become a flag with a plain
// value beside it. Check the flag first, because an absent part still has an empty rect or path.
struct MockupFoldIslandLook {
    Q_GADGET
    Q_PROPERTY(bool present MEMBER present)
    Q_PROPERTY(varnel::vexa_kit::MediaPadding insets MEMBER insets)
    Q_PROPERTY(bool hasCamera MEMBER hasCamera)
    Q_PROPERTY(QRectF camera MEMBER camera)
    Q_PROPERTY(QColor cameraColor MEMBER cameraColor)
    Q_PROPERTY(QRectF clock MEMBER clock)
    Q_PROPERTY(QString clockText MEMBER clockText)
    Q_PROPERTY(QFont clockFont MEMBER clockFont)
    Q_PROPERTY(QColor clockColor MEMBER clockColor)
    Q_PROPERTY(bool hasIndicator MEMBER hasIndicator)
    Q_PROPERTY(QRectF indicator MEMBER indicator)
    Q_PROPERTY(QPainterPath indicatorPath MEMBER indicatorPath)
    Q_PROPERTY(QColor indicatorColor MEMBER indicatorColor)
    Q_PROPERTY(QPainterPath indicatorDotsPath MEMBER indicatorDotsPath)
    Q_PROPERTY(QColor indicatorDotsColor MEMBER indicatorDotsColor)

public:
    bool present = false;
    MediaPadding insets;
    bool hasCamera = false;
    QRectF camera;
    QColor cameraColor;
    QRectF clock;
    QString clockText;
    QFont clockFont;
    QColor clockColor;
    bool hasIndicator = false;
    QRectF indicator;
    QPainterPath indicatorPath;
    QColor indicatorColor;
    QPainterPath indicatorDotsPath;
    QColor indicatorDotsColor;
    // Compares member by member, so a new member joins the comparison by itself but needs its own
    // equality operator.
    bool operator==(const MockupFoldIslandLook&) const = default;
};

MockupFoldIslandLook mockupFoldIslandLookOf(const std::optional<ResolvedMockupFoldableIsland>& island);

class MockupFoldIslandStyle : public ResolvedStyleOf<MockupFoldIslandLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::MockupFoldIslandLook value READ value NOTIFY valueChanged)
    Q_PROPERTY(bool cover READ cover WRITE setCover NOTIFY inputsChanged)
    Q_PROPERTY(double modelWidth READ width WRITE setWidth NOTIFY inputsChanged)

public:
    explicit MockupFoldIslandStyle(QObject* parent = nullptr) : ResolvedStyleOf(parent) {}
    bool cover() const { return cover_; }
    void setCover(bool cover) { set(cover_, cover); }
    double width() const { return width_; }
    void setWidth(double width) { set(width_, width); }
    // Has no QML property, so the style is set from C++; it still emits `inputsChanged`.
    void setStyle(const std::optional<vexa_core::CoreMockupFoldableStyle>& style) { set(style_, style); }

signals:
    void inputsChanged();

protected:
    MockupFoldIslandLook resolve(const ThemeData& theme) const override;

private:
    // An unchanged value returns early, which keeps bindings from looping. The signal comes last
    // so that listeners read the new input.
    template <class T>
    void set(T& input, const T& value)
    {
        if (input == value)
            return;
        update(input, value);
        emit inputsChanged();
    }

    bool cover_ = false;
    double width_ = 360;
    std::optional<vexa_core::CoreMockupFoldableStyle> style_;
};

} // namespace varnel::vexa_kit

// Must stand outside the namespace and after the full struct, because the macro specialises a
// global Qt template.
Q_DECLARE_METATYPE(varnel::vexa_kit::MockupFoldIslandLook)
