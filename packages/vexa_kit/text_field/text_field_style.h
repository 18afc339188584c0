#pragma once
// The text field's resolved style for QML: resolveTextField for the theme where it is declared and the
// glass depth of the item it sits in, the field's flags, size and variant, and the caller's record
// (set from C++); `value` is that result for the present states.

#include "vexa_kit/form/text_look.h"
#include "vexa_kit/interaction/focus_outline.h"
#include "vexa_kit/surface/surface_corners.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QFont>
#include <QMarginsF>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>

// The style records' header is more than moc can read, so it stays out of this one.
namespace varnel::vexa_core {
struct CoreTextFieldStyle;
}

namespace varnel::vexa_kit {

struct ResolvedTextField;
struct TextFieldStates;

// Insets as QML reads them (Qt 6.4 gives QMarginsF no properties there).
struct TextFieldInsets {
    Q_GADGET
    Q_PROPERTY(double left MEMBER left)
    Q_PROPERTY(double top MEMBER top)
    Q_PROPERTY(double right MEMBER right)
    Q_PROPERTY(double bottom MEMBER bottom)

public:
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    static TextFieldInsets of(const QMarginsF& margins)
    {
        return {margins.left(), margins.top(), margins.right(), margins.bottom()};
    }
    bool operator==(const TextFieldInsets&) const = default;
};

struct TextFieldLook {
    Q_GADGET
    Q_PROPERTY(QColor fill MEMBER fill)
    Q_PROPERTY(QColor borderColor MEMBER borderColor)
    Q_PROPERTY(double borderWidth MEMBER borderWidth)
    Q_PROPERTY(double radius MEMBER radius)
    Q_PROPERTY(varnel::vexa_kit::SurfaceCorners corners MEMBER corners)
    Q_PROPERTY(bool hasFront MEMBER hasFront)
    Q_PROPERTY(QColor frontColor MEMBER frontColor)
    Q_PROPERTY(double frontWidth MEMBER frontWidth)
    // The front border's inside: it draws a border only.
    Q_PROPERTY(QColor frontFill MEMBER frontFill)
    Q_PROPERTY(bool glass MEMBER glass)
    Q_PROPERTY(QVariant blur MEMBER blur)
    Q_PROPERTY(QVariant sheen MEMBER sheen)
    Q_PROPERTY(varnel::vexa_kit::TextLook value MEMBER value)
    Q_PROPERTY(varnel::vexa_kit::TextLook placeholder MEMBER placeholder)
    Q_PROPERTY(varnel::vexa_kit::TextLook affix MEMBER affix)
    Q_PROPERTY(varnel::vexa_kit::TextLook error MEMBER error)
    Q_PROPERTY(double prefixIconSize MEMBER prefixIconSize)
    Q_PROPERTY(QColor prefixIconColor MEMBER prefixIconColor)
    Q_PROPERTY(double suffixIconSize MEMBER suffixIconSize)
    Q_PROPERTY(QColor suffixIconColor MEMBER suffixIconColor)
    Q_PROPERTY(QColor cursorColor MEMBER cursorColor)
    Q_PROPERTY(QColor selectionColor MEMBER selectionColor)
    Q_PROPERTY(double cursorWidth MEMBER cursorWidth)
    Q_PROPERTY(double cursorRadius MEMBER cursorRadius)
    // Half the platform's cursor flash time: how long the caret stays on, and off.
    Q_PROPERTY(int cursorBlinkMs MEMBER cursorBlinkMs)
    Q_PROPERTY(double minBoxHeight MEMBER minBoxHeight)
    Q_PROPERTY(double maxBoxHeight MEMBER maxBoxHeight)
    Q_PROPERTY(varnel::vexa_kit::TextFieldInsets padding MEMBER padding)
    Q_PROPERTY(varnel::vexa_kit::TextFieldInsets labelPadding MEMBER labelPadding)
    Q_PROPERTY(varnel::vexa_kit::TextFieldInsets messagePadding MEMBER messagePadding)
    Q_PROPERTY(double gap MEMBER gap)
    Q_PROPERTY(varnel::vexa_kit::FocusOutlineLook focusOutline MEMBER focusOutline)
    // Qt's horizontal alignment flags for the text.
    Q_PROPERTY(int textAlign MEMBER textAlign)
    // Centred text stands the cursor's width and 1 off the left edge, so the cursor never clips.
    Q_PROPERTY(double centredInset MEMBER centredInset)
    Q_PROPERTY(QVariant labelRecord MEMBER labelRecord)

public:
    QColor fill;
    QColor borderColor = Qt::transparent;
    double borderWidth = 0;
    double radius = 0;
    SurfaceCorners corners;
    bool hasFront = false;
    QColor frontColor = Qt::transparent;
    double frontWidth = 0;
    QColor frontFill = Qt::transparent;
    bool glass = false;
    QVariant blur;
    QVariant sheen;
    TextLook value;
    TextLook placeholder;
    TextLook affix;
    TextLook error;
    double prefixIconSize = 0;
    QColor prefixIconColor;
    double suffixIconSize = 0;
    QColor suffixIconColor;
    QColor cursorColor;
    QColor selectionColor;
    double cursorWidth = 0;
    double cursorRadius = 0;
    int cursorBlinkMs = 0;
    double minBoxHeight = 0;
    double maxBoxHeight = 0;
    TextFieldInsets padding;
    TextFieldInsets labelPadding;
    TextFieldInsets messagePadding;
    double gap = 0;
    FocusOutlineLook focusOutline;
    int textAlign = Qt::AlignLeft;
    double centredInset = 0;
    QVariant labelRecord;

    bool operator==(const TextFieldLook&) const = default;
};

// Half the platform's cursor flash time; 0 under reduced motion, where the caret stays solid.
int textCursorBlinkMs(bool reducedMotion);

struct TextFieldDecoration;
struct ResolvedSurfaceSheen;

// The box's fill, border, corners, front border and glass, shared by the field and the area.
void setTextFieldBox(TextFieldLook& look, const TextFieldDecoration& decoration,
                     const std::optional<TextFieldDecoration>& front, const std::optional<double>& blur,
                     const std::optional<ResolvedSurfaceSheen>& sheen);

// The look QML draws for a resolution in a state set.
TextFieldLook textFieldLookOf(const ThemeData& theme, bool reducedMotion, const ResolvedTextField& resolved,
                              const TextFieldStates& states);

class TextFieldStyle : public ResolvedStyleOf<TextFieldLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::TextFieldLook value READ value NOTIFY valueChanged)
    Q_PROPERTY(Size size READ size WRITE setSize NOTIFY inputsChanged)
    Q_PROPERTY(Variant variant READ variant WRITE setVariant NOTIFY inputsChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY inputsChanged)
    Q_PROPERTY(bool hasError READ hasError WRITE setHasError NOTIFY inputsChanged)
    Q_PROPERTY(bool singleLine READ singleLine WRITE setSingleLine NOTIFY inputsChanged)
    Q_PROPERTY(bool focused READ focused WRITE setFocused NOTIFY inputsChanged)
    Q_PROPERTY(bool hovered READ hovered WRITE setHovered NOTIFY inputsChanged)
    Q_PROPERTY(bool pressed READ pressed WRITE setPressed NOTIFY inputsChanged)

public:
    // In the design core's order.
    enum Size { Xs, Sm, Md, Lg, Xl, Xl2 };
    Q_ENUM(Size)
    enum Variant { DefaultVariant, Error, Plain, Filled };
    Q_ENUM(Variant)

    explicit TextFieldStyle(QObject* parent = nullptr);
    ~TextFieldStyle() override;

    Size size() const { return size_; }
    void setSize(Size size) { set(size_, size); }
    Variant variant() const { return variant_.value_or(DefaultVariant); }
    void setVariant(Variant variant);
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { set(enabled_, on); }
    bool hasError() const { return hasError_; }
    void setHasError(bool on) { set(hasError_, on); }
    bool singleLine() const { return singleLine_; }
    void setSingleLine(bool on) { set(singleLine_, on); }
    bool focused() const { return focused_; }
    void setFocused(bool on) { set(focused_, on); }
    bool hovered() const { return hovered_; }
    void setHovered(bool on) { set(hovered_, on); }
    bool pressed() const { return pressed_; }
    void setPressed(bool on) { set(pressed_, on); }
    // The caller's style; C++ owners set it.
    void setStyle(const std::optional<vexa_core::CoreTextFieldStyle>& style);

signals:
    void inputsChanged();

protected:
    TextFieldLook resolve(const ThemeData& theme) const override;

private:
    template <class T>
    void set(T& input, const T& value)
    {
        if (input == value)
            return;
        update(input, value);
        emit inputsChanged();
    }

    Size size_ = Md;
    std::optional<Variant> variant_;
    bool enabled_ = true;
    bool hasError_ = false;
    bool singleLine_ = true;
    bool focused_ = false;
    bool hovered_ = false;
    bool pressed_ = false;
    std::shared_ptr<const vexa_core::CoreTextFieldStyle> style_;
};

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::TextFieldInsets)
Q_DECLARE_METATYPE(varnel::vexa_kit::TextFieldLook)
