#pragma once
// The loading indicator's resolved style for QML, in the theme and reduced motion where it is
// declared; a caller's style record comes from C++ (`setStyle`). `frameAt` gives every indicator's
// place at a progress of its loop.

#include "vexa_kit/progress/loading_style.h"
#include "vexa_kit/display/display_style.h"

#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class LoadingStyle : public DisplayStyleOf<ResolvedLoading> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ResolvedLoading value READ value NOTIFY valueChanged)
    Q_PROPERTY(Variant variant READ variant WRITE setVariant NOTIFY inputsChanged)
    Q_PROPERTY(Tone tone READ tone WRITE setTone NOTIFY inputsChanged)

public:
    // In the design core's order.
    enum Variant { Spinner, Dots, Bar, Pulse };
    Q_ENUM(Variant)
    enum Tone { Primary, Neutral, Inverse };
    Q_ENUM(Tone)

    explicit LoadingStyle(QObject* parent = nullptr) : DisplayStyleOf(parent) {}
    Variant variant() const { return variant_; }
    void setVariant(Variant value) { setInput(variant_, value); }
    Tone tone() const { return tone_; }
    void setTone(Tone value) { setInput(tone_, value); }
    void setStyle(const std::optional<vexa_core::CoreLoadingStyle>& style) { update(style_, style); }

    Q_INVOKABLE varnel::vexa_kit::LoadingFrame frameAt(double t) const { return loadingFrameAt(value(), t); }

signals:
    void inputsChanged();

protected:
    void announceInputs() override { emit inputsChanged(); }
    ResolvedLoading resolve(const ThemeData& theme) const override;

private:
    Variant variant_ = Spinner;
    Tone tone_ = Primary;
    std::optional<vexa_core::CoreLoadingStyle> style_;
};

} // namespace varnel::vexa_kit
