#pragma once
// The progress bar's resolved style for QML, in the theme and reduced motion where it is declared; a
// caller's style record comes from C++ (`setStyle`).

#include "vexa_kit/progress/progress_style.h"
#include "vexa_kit/display/display_style.h"

#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class ProgressStyle : public DisplayStyleOf<ResolvedProgress> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ResolvedProgress value READ value NOTIFY valueChanged)
    Q_PROPERTY(Size size READ size WRITE setSize NOTIFY inputsChanged)
    Q_PROPERTY(Tone tone READ tone WRITE setTone NOTIFY inputsChanged)
    // Off: the fill's width changes at once.
    Q_PROPERTY(bool animated READ animated WRITE setAnimated NOTIFY inputsChanged)

public:
    // In the design core's order.
    enum Size { Xs2, Xs, Sm, Md, Lg, Xl };
    Q_ENUM(Size)
    enum Tone { Primary, Success, Warning, Destructive };
    Q_ENUM(Tone)

    explicit ProgressStyle(QObject* parent = nullptr) : DisplayStyleOf(parent) {}
    Size size() const { return size_; }
    void setSize(Size value) { setInput(size_, value); }
    Tone tone() const { return tone_; }
    void setTone(Tone value) { setInput(tone_, value); }
    bool animated() const { return animated_; }
    void setAnimated(bool value) { setInput(animated_, value); }
    void setStyle(const std::optional<vexa_core::CoreProgressStyle>& style) { update(style_, style); }

    // The fill fraction of `value` (undefined or null: none, the bar is indeterminate: 0).
    Q_INVOKABLE double fraction(const QVariant& value, double min, double max) const;
    Q_INVOKABLE QString valueText(double fraction) const { return progressValueText(fraction); }
    Q_INVOKABLE double segmentLeft(double width, double t) const
    {
        return indeterminateSegmentLeft(width, value().segmentFraction, t);
    }

signals:
    void inputsChanged();

protected:
    void announceInputs() override { emit inputsChanged(); }
    ResolvedProgress resolve(const ThemeData& theme) const override;

private:
    Size size_ = Sm;
    Tone tone_ = Primary;
    bool animated_ = true;
    std::optional<vexa_core::CoreProgressStyle> style_;
};

} // namespace varnel::vexa_kit
