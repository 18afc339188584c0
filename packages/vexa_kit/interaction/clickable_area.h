#pragma once
// The input surface of the kit's Clickable view (qml/Clickable.qml): it takes pointer, hover, key
// and focus events, hands them to a ClickableController, and reports through the signals of its
// `view` (the QML view's `pressed`, `doublePressed`, `pressedChange`, `hover`, `keyboardFocus`,
// `tapCancel`), a callback counting as given when that signal has a handler. It also resolves the
// press feedback and focus ring the view draws, and shows the click or forbidden cursor.

#include "vexa_kit/interaction/focus_highlight.h"
#include "vexa_kit/interaction/focus_outline.h"
#include "vexa_kit/motion/reduced_motion_scope.h"
#include "vexa_kit/theme/theme.h"

#include <QEasingCurve>
#include <QPointF>
#include <QPointer>
#include <QVariant>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

namespace varnel::vexa_kit {

class ClickableController;

struct ClickableLook {
    Q_GADGET
    Q_PROPERTY(double scale MEMBER scale)
    Q_PROPERTY(double offsetX MEMBER offsetX)
    Q_PROPERTY(double offsetY MEMBER offsetY)
    Q_PROPERTY(double disabledOpacity MEMBER disabledOpacity)
    Q_PROPERTY(int pressDurationMs MEMBER pressDurationMs)
    Q_PROPERTY(QEasingCurve curve MEMBER curve)

public:
    double scale = 1;
    double offsetX = 0;
    double offsetY = 0;
    double disabledOpacity = 0.5;
    int pressDurationMs = 0;
    QEasingCurve curve;

    bool operator==(const ClickableLook&) const = default;
};

// A host's own press feedback, in place of the theme's default.
struct ClickablePressStyle {
    Q_GADGET
    Q_PROPERTY(double pressedScale MEMBER pressedScale)
    Q_PROPERTY(QPointF pressedOffset MEMBER pressedOffset)
    Q_PROPERTY(double disabledOpacity MEMBER disabledOpacity)
    Q_PROPERTY(int pressDurationMs MEMBER pressDurationMs)

public:
    double pressedScale = 1;
    QPointF pressedOffset;
    double disabledOpacity = 1;
    int pressDurationMs = 0;

    bool operator==(const ClickablePressStyle&) const = default;
};

class ClickableArea : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* view READ view WRITE setView NOTIFY viewChanged)
    // The clickable's own switch (the view's `enabled`); the area itself stays enabled so that a
    // disabled clickable still shows its forbidden cursor.
    Q_PROPERTY(bool interactive READ interactive WRITE setInteractive NOTIFY stateChanged)
    Q_PROPERTY(bool enableFeedback READ enableFeedback WRITE setEnableFeedback NOTIFY stateChanged)
    Q_PROPERTY(bool offsetOnHover READ offsetOnHover WRITE setOffsetOnHover NOTIFY stateChanged)
    Q_PROPERTY(bool isPressed READ isPressed NOTIFY stateChanged)
    Q_PROPERTY(bool isHovered READ isHovered NOTIFY stateChanged)
    Q_PROPERTY(bool isFocusHighlighted READ isFocusHighlighted NOTIFY stateChanged)
    Q_PROPERTY(varnel::vexa_kit::ClickableLook look READ look NOTIFY stateChanged)
    Q_PROPERTY(varnel::vexa_kit::FocusOutlineLook focusOutline READ focusOutline NOTIFY stateChanged)
    // The view has a press handler, so presses are recognised (known once the area is complete).
    Q_PROPERTY(bool handlesPress READ handlesPress NOTIFY handlesPressChanged)
    // A ClickablePressStyle, or undefined for the theme's default.
    Q_PROPERTY(QVariant pressStyle READ pressStyleValue WRITE setPressStyleValue NOTIFY stateChanged)

public:
    explicit ClickableArea(QQuickItem* parent = nullptr);
    ~ClickableArea() override;

    QObject* view() const { return view_; }
    void setView(QObject* view);
    bool interactive() const;
    void setInteractive(bool on);
    bool enableFeedback() const { return enableFeedback_; }
    void setEnableFeedback(bool on);
    bool offsetOnHover() const { return offsetOnHover_; }
    void setOffsetOnHover(bool on);
    bool isPressed() const;
    bool isHovered() const;
    bool isFocusHighlighted() const;
    ClickableLook look() const;
    FocusOutlineLook focusOutline() const { return focusOutline_; }
    bool handlesPress() const { return handlesPress_; }
    const std::optional<ClickablePressStyle>& pressStyle() const { return pressStyle_; }
    void setPressStyle(const std::optional<ClickablePressStyle>& style);
    QVariant pressStyleValue() const;
    void setPressStyleValue(const QVariant& value);

    ClickableController& controller() { return *controller_; }

signals:
    void viewChanged();
    void stateChanged();
    void handlesPressChanged();

protected:
    void componentComplete() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void resolveLook();
    void installHandlers();
    void updateFocusHighlight();
    bool viewHandles(const char* signal) const;
    void emitOnView(const char* name, std::optional<bool> flag = std::nullopt);

    std::unique_ptr<ClickableController> controller_;
    QPointer<QObject> view_;
    bool enableFeedback_ = true;
    bool offsetOnHover_ = false;
    bool releasing_ = false;
    FocusOutlineLook focusOutline_;
    std::optional<ClickablePressStyle> pressStyle_;
    bool handlesPress_ = false;
    QPointer<ScopeLink<ThemeValue>> theme_;
    QPointer<ScopeLink<ReducedMotionValue>> reducedMotion_;
    QPointer<const FocusHighlight> highlight_;
};

} // namespace varnel::vexa_kit
