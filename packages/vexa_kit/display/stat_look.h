#pragma once
// The stat tile's resolved style for QML, in the theme where it is declared: it hands the tile's
// container style to the outlined container it is given (`container`); a caller's style record comes
// from C++.

#include "vexa_kit/display/stat_style.h"
#include "vexa_kit/surface/outlined_container_look.h"
#include "vexa_kit/display/display_style.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class StatStyle : public DisplayStyleOf<ResolvedStat> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ResolvedStat value READ value NOTIFY valueChanged)
    Q_PROPERTY(Variant variant READ variant WRITE setVariant NOTIFY inputsChanged)
    Q_PROPERTY(Size size READ size WRITE setSize NOTIFY inputsChanged)
    Q_PROPERTY(varnel::vexa_kit::OutlinedContainerStyle* container READ container WRITE setContainer NOTIFY
                       inputsChanged)

public:
    // In the design core's orders.
    enum Variant { Outlined, Filled };
    Q_ENUM(Variant)
    enum Size { Xs, Sm, Md, Lg, Xl, Xl2 };
    Q_ENUM(Size)

    explicit StatStyle(QObject* parent = nullptr);
    Variant variant() const { return variant_; }
    void setVariant(Variant variant) { setInput(variant_, variant); }
    Size size() const { return size_; }
    void setSize(Size size) { setInput(size_, size); }
    OutlinedContainerStyle* container() const { return container_; }
    void setContainer(OutlinedContainerStyle* container);
    void setStyle(const std::optional<vexa_core::CoreStatStyle>& style) { update(style_, style); }

signals:
    void inputsChanged();

protected:
    void announceInputs() override { emit inputsChanged(); }
    ResolvedStat resolve(const ThemeData& theme) const override;

private:
    void handOver();

    Variant variant_ = Outlined;
    Size size_ = Md;
    QPointer<OutlinedContainerStyle> container_;
    std::optional<vexa_core::CoreStatStyle> style_;
};

} // namespace varnel::vexa_kit
