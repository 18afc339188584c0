#pragma once
// The badge's resolved style for QML, in the theme, glass depth and reduced motion where it is
// declared; a caller's style record comes from C++.

#include "vexa_kit/display/badge_style.h"
#include "vexa_kit/display/display_style.h"

#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class BadgeStyle : public DisplayStyleOf<ResolvedBadge> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ResolvedBadge value READ value NOTIFY valueChanged)
    Q_PROPERTY(Form form READ form WRITE setForm NOTIFY inputsChanged)
    Q_PROPERTY(Size size READ size WRITE setSize NOTIFY inputsChanged)
    Q_PROPERTY(Tone tone READ tone WRITE setTone NOTIFY inputsChanged)
    // False until the style is first resolved in a theme (a view is made before its theme reaches it).
    Q_PROPERTY(bool resolved READ resolved NOTIFY valueChanged)

public:
    enum Form { Label, Count, Dot };
    Q_ENUM(Form)
    enum Size { Xs, Sm, Md, Lg, Xl, Xl2 };
    Q_ENUM(Size)
    enum Tone { Neutral, Primary, Info, Success, Warning, Destructive };
    Q_ENUM(Tone)

    using DisplayStyleOf::DisplayStyleOf;
    Form form() const { return form_; }
    void setForm(Form form) { setInput(form_, form); }
    Size size() const { return size_; }
    void setSize(Size size) { setInput(size_, size); }
    Tone tone() const { return tone_; }
    void setTone(Tone tone) { setInput(tone_, tone); }
    void setStyle(const std::optional<vexa_core::CoreBadgeStyle>& style) { update(style_, style); }
    bool resolved() const { return !(value() == ResolvedBadge{}); }

    // Whether `view`'s signal `name` has a handler: a badge is pressable only when its `pressed` has one.
    Q_INVOKABLE bool handles(QObject* view, const QString& name) const;

signals:
    void inputsChanged();

protected:
    void announceInputs() override { emit inputsChanged(); }
    ResolvedBadge resolve(const ThemeData& theme) const override;

private:
    Form form_ = Label;
    Size size_ = Md;
    Tone tone_ = Neutral;
    std::optional<vexa_core::CoreBadgeStyle> style_;
};

} // namespace varnel::vexa_kit
