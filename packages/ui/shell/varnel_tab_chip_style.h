#pragma once
// What a tab chip draws, per variant (panel for the terminal's session tabs, editor for the editor's
// tab strip): its measures, label style, background by active and hover, the edge line, the editor's
// active marker, and the close button's size, icon and opacity. `VarnelTabChipStyle` also hands the
// close button's record (its fixed width and height) to the kit button it is given (`closeTarget`).

#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/theme/resolved_style.h"

#include "base/enum_text.h"
#include "vexa_core/component/contracts/button/core_button_style.h"

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::ui {

VARNEL_ENUM(VarnelTabChipVariant, panel, editor)

struct VarnelTabChipInputs {
    VarnelTabChipVariant variant = VarnelTabChipVariant::panel;
    bool active = false;
    bool hovered = false;
    // Whether the chip ends with a close button.
    bool closable = false;

    bool operator==(const VarnelTabChipInputs&) const = default;
};

struct VarnelTabChipLook {
    Q_GADGET
    Q_PROPERTY(double minHeight MEMBER minHeight)
    Q_PROPERTY(double paddingLeft MEMBER paddingLeft)
    Q_PROPERTY(double paddingRight MEMBER paddingRight)
    Q_PROPERTY(double spacing MEMBER spacing)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle labelStyle MEMBER labelStyle)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(bool edgeAtBottom MEMBER edgeAtBottom)
    Q_PROPERTY(double edgeWidth MEMBER edgeWidth)
    Q_PROPERTY(QColor edgeColor MEMBER edgeColor)
    Q_PROPERTY(double markerHeight MEMBER markerHeight)
    Q_PROPERTY(QColor markerColor MEMBER markerColor)
    Q_PROPERTY(double closeSize MEMBER closeSize)
    Q_PROPERTY(double closeIconSize MEMBER closeIconSize)
    Q_PROPERTY(QColor closeIconColor MEMBER closeIconColor)
    Q_PROPERTY(double closeOpacity MEMBER closeOpacity)

public:
    double minHeight = 0;
    double paddingLeft = 0;
    double paddingRight = 0;
    // Between the chip's children.
    double spacing = 0;
    vexa_kit::DisplayTextStyle labelStyle;
    QColor background;
    // The edge line: the right edge (editor) or the bottom edge (panel).
    bool edgeAtBottom = false;
    double edgeWidth = 0;
    QColor edgeColor;
    // The line painted over the chip's top; 0 high when there is none.
    double markerHeight = 0;
    QColor markerColor;
    double closeSize = 0;
    double closeIconSize = 0;
    QColor closeIconColor;
    double closeOpacity = 1;

    bool operator==(const VarnelTabChipLook&) const = default;
};

VarnelTabChipLook resolveVarnelTabChip(const vexa_kit::ThemeData& theme, const VarnelTabChipInputs& inputs);
// The close button's kit record: width and height fixed to the variant's close button size.
vexa_core::CoreButtonStyle varnelTabChipCloseStyle(VarnelTabChipVariant variant);

class VarnelTabChipStyle : public vexa_kit::ResolvedStyleOf<VarnelTabChipLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::ui::VarnelTabChipLook value READ value NOTIFY valueChanged)
    // A VarnelTabChipStyle.Variant.
    Q_PROPERTY(int variant READ variant WRITE setVariant NOTIFY inputsChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY inputsChanged)
    Q_PROPERTY(bool hovered READ hovered WRITE setHovered NOTIFY inputsChanged)
    Q_PROPERTY(bool closable READ closable WRITE setClosable NOTIFY inputsChanged)
    // The close button (a kit Button), restyled through its ButtonStyle.
    Q_PROPERTY(QQuickItem* closeTarget READ closeTarget WRITE setCloseTarget NOTIFY inputsChanged)

public:
    // In VarnelTabChipVariant's order.
    enum Variant { Panel, Editor };
    Q_ENUM(Variant)

    explicit VarnelTabChipStyle(QObject* parent = nullptr);

    int variant() const { return int(inputs_.variant); }
    void setVariant(int variant);
    bool active() const { return inputs_.active; }
    void setActive(bool on) { change(&VarnelTabChipInputs::active, on); }
    bool hovered() const { return inputs_.hovered; }
    void setHovered(bool on) { change(&VarnelTabChipInputs::hovered, on); }
    bool closable() const { return inputs_.closable; }
    void setClosable(bool on) { change(&VarnelTabChipInputs::closable, on); }
    QQuickItem* closeTarget() const { return closeTarget_; }
    void setCloseTarget(QQuickItem* button);
    // Whether `view`'s signal `name` has a handler: the chip selects and closes only with one.
    Q_INVOKABLE bool handles(QObject* view, const QString& name) const;

signals:
    void inputsChanged();

protected:
    VarnelTabChipLook resolve(const vexa_kit::ThemeData& theme) const override;

private:
    void change(bool VarnelTabChipInputs::*flag, bool on);
    void handOver();

    VarnelTabChipInputs inputs_;
    QPointer<QQuickItem> closeTarget_;
};

} // namespace varnel::ui

Q_DECLARE_METATYPE(varnel::ui::VarnelTabChipLook)
