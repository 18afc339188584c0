#pragma once
// The toggle group's resolved style for QML, in the theme and reduced motion where it is declared. It
// hands the container style to the outlined container it is given (`container`); a caller's style
// record comes from C++ (`setStyle`).

#include "vexa_kit/surface/outlined_container_look.h"
#include "vexa_kit/display/display_style.h"
#include "vexa_kit/toggle_group/toggle_group_style.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class ToggleGroupStyle : public DisplayStyleOf<ResolvedToggleGroup> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ResolvedToggleGroup value READ value NOTIFY valueChanged)
    Q_PROPERTY(Size size READ size WRITE setSize NOTIFY inputsChanged)
    Q_PROPERTY(bool groupEnabled READ groupEnabled WRITE setGroupEnabled NOTIFY inputsChanged)
    Q_PROPERTY(varnel::vexa_kit::OutlinedContainerStyle* container READ container WRITE setContainer NOTIFY
                       inputsChanged)

public:
    // In the design core's order; only `Sm` has a row of its own.
    enum Size { Xs, Sm, Md, Lg, Xl };
    Q_ENUM(Size)

    explicit ToggleGroupStyle(QObject* parent = nullptr);
    Size size() const { return size_; }
    void setSize(Size value) { setInput(size_, value); }
    bool groupEnabled() const { return enabled_; }
    void setGroupEnabled(bool value) { setInput(enabled_, value); }
    OutlinedContainerStyle* container() const { return container_; }
    void setContainer(OutlinedContainerStyle* container);
    void setStyle(const std::optional<vexa_core::CoreToggleGroupStyle>& style) { update(style_, style); }
    const std::optional<vexa_core::CoreToggleGroupStyle>& style() const { return style_; }

    Q_INVOKABLE bool selects(const QVariant& optionValue, const QVariant& groupValue) const
    {
        return toggleGroupSelects(optionValue, groupValue);
    }
    // Whether `view`'s signal `signature` ("changed(QVariant)") has a handler: the group's callback
    // is given only then.
    Q_INVOKABLE bool handles(QObject* view, const QString& signature) const;

signals:
    void inputsChanged();

protected:
    void announceInputs() override { emit inputsChanged(); }
    ResolvedToggleGroup resolve(const ThemeData& theme) const override;

private:
    void handOver();

    Size size_ = Md;
    bool enabled_ = true;
    QPointer<OutlinedContainerStyle> container_;
    std::optional<vexa_core::CoreToggleGroupStyle> style_;
};

} // namespace varnel::vexa_kit
