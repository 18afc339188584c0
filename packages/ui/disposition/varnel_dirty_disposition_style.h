#pragma once
// What the dirty-disposition dialog draws: the headings and rows of its lists and their heights
// (which follow the window's text scale and the theme's scaling), the failure message's colour, the
// switch layout's panel, icons and frame, and the saving row.

#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/theme/resolved_style.h"

#include "vexa_core/component/contracts/dialog/core_dialog_style.h"

#include <QColor>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace varnel::ui {

struct VarnelDirtyDispositionLook {
    Q_GADGET
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle headingStyle MEMBER headingStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle rowStyle MEMBER rowStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle failureMessageStyle MEMBER failureMessageStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle switchTextStyle MEMBER switchTextStyle)
    Q_PROPERTY(double gap MEMBER gap)
    Q_PROPERTY(double messageGap MEMBER messageGap)
    Q_PROPERTY(double rowExtent MEMBER rowExtent)
    Q_PROPERTY(double listWidth MEMBER listWidth)
    Q_PROPERTY(double switchRowHeight MEMBER switchRowHeight)
    Q_PROPERTY(double switchRowGap MEMBER switchRowGap)
    Q_PROPERTY(QColor switchPanelColor MEMBER switchPanelColor)
    Q_PROPERTY(double switchPanelRadius MEMBER switchPanelRadius)
    Q_PROPERTY(double switchPanelPadding MEMBER switchPanelPadding)
    Q_PROPERTY(QColor fileIconColor MEMBER fileIconColor)
    Q_PROPERTY(QColor sessionIconColor MEMBER sessionIconColor)
    Q_PROPERTY(double switchButtonHeight MEMBER switchButtonHeight)
    Q_PROPERTY(double switchContentFraction MEMBER switchContentFraction)

public:
    // Section headings: label-medium in on-surface-variant.
    vexa_kit::DisplayTextStyle headingStyle;
    // List rows: body-small in on-surface.
    vexa_kit::DisplayTextStyle rowStyle;
    // A failure's message: body-small in on-error-container.
    vexa_kit::DisplayTextStyle failureMessageStyle;
    // The switch layout's sentences and rows.
    vexa_kit::DisplayTextStyle switchTextStyle;
    // Between the content's parts.
    double gap = 0;
    // Between a failed file and its message.
    double messageGap = 0;
    // One row of an ordinary list: 24 × text scale × scaling.
    double rowExtent = 0;
    // What a list asks for: the ordinary frame's widest, so the lists take all the room it gives.
    double listWidth = 0;
    // One row of the switch layout's lists: 18 × text scale; rows 8 apart.
    double switchRowHeight = 0;
    double switchRowGap = 0;
    QColor switchPanelColor;
    double switchPanelRadius = 0;
    double switchPanelPadding = 0;
    QColor fileIconColor;
    QColor sessionIconColor;
    double switchButtonHeight = 0;
    // The most of the window's height the switch layout's content takes before it scrolls.
    double switchContentFraction = 0;

    bool operator==(const VarnelDirtyDispositionLook&) const = default;
};

// The switch layout's frame: wider and plainer than the ordinary one.
vexa_core::CoreDialogStyle varnelSwitchDispositionFrame();
VarnelDirtyDispositionLook resolveVarnelDirtyDisposition(const vexa_kit::ThemeData& theme, double textScale);

class VarnelDirtyDispositionStyle : public vexa_kit::ResolvedStyleOf<VarnelDirtyDispositionLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::ui::VarnelDirtyDispositionLook value READ value NOTIFY valueChanged)
    Q_PROPERTY(double textScale READ textScale WRITE setTextScale NOTIFY textScaleChanged)
    Q_PROPERTY(QVariant switchDialogStyle READ switchDialogStyle CONSTANT)

public:
    explicit VarnelDirtyDispositionStyle(QObject* parent = nullptr);

    double textScale() const { return textScale_; }
    void setTextScale(double factor);
    QVariant switchDialogStyle() const;

signals:
    void textScaleChanged();

protected:
    VarnelDirtyDispositionLook resolve(const vexa_kit::ThemeData& theme) const override;

private:
    double textScale_ = 1;
};

} // namespace varnel::ui

Q_DECLARE_METATYPE(varnel::ui::VarnelDirtyDispositionLook)
