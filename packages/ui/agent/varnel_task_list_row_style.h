#pragma once
// What a task list row draws: whether it has room for its three cells (360 × the window's text
// scale, and the theme's scaling), the divider above it, the selected background, the title area's
// texts and the measures of its two forms. `styleBadge` gives the kit badge the row's status look.

#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>

namespace varnel::ui {

// The narrowest width that still holds the three cells.
double varnelTaskListRowThreshold(double scaling, double textScale);

struct VarnelTaskListRowLook {
    Q_GADGET
    Q_PROPERTY(double threshold MEMBER threshold)
    Q_PROPERTY(QColor dividerColor MEMBER dividerColor)
    Q_PROPERTY(double dividerWidth MEMBER dividerWidth)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(double logoGap MEMBER logoGap)
    Q_PROPERTY(double titleGap MEMBER titleGap)
    Q_PROPERTY(double narrowGap MEMBER narrowGap)
    Q_PROPERTY(double wrapSpacing MEMBER wrapSpacing)
    Q_PROPERTY(double wrapRunSpacing MEMBER wrapRunSpacing)
    Q_PROPERTY(double openHeight MEMBER openHeight)
    Q_PROPERTY(double markSize MEMBER markSize)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle titleStyle MEMBER titleStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle subtitleStyle MEMBER subtitleStyle)

public:
    double threshold = 0;
    QColor dividerColor;
    double dividerWidth = 0;
    // Transparent unless selected.
    QColor background;
    double logoGap = 0;
    double titleGap = 0;
    // Narrow form: between the badge-and-button row and the title area.
    double narrowGap = 0;
    double wrapSpacing = 0;
    double wrapRunSpacing = 0;
    double openHeight = 0;
    // The awaiting picture in a warning badge.
    double markSize = 0;
    vexa_kit::DisplayTextStyle titleStyle;
    vexa_kit::DisplayTextStyle subtitleStyle;

    bool operator==(const VarnelTaskListRowLook&) const = default;
};

struct VarnelTaskListRowInputs {
    bool selected = false;
    double textScale = 1;

    bool operator==(const VarnelTaskListRowInputs&) const = default;
};

VarnelTaskListRowLook resolveVarnelTaskListRow(const vexa_kit::ThemeData& theme, const VarnelTaskListRowInputs& inputs);

class VarnelTaskListRowStyle : public vexa_kit::ResolvedStyleOf<VarnelTaskListRowLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::ui::VarnelTaskListRowLook value READ value NOTIFY valueChanged)
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY inputsChanged)
    Q_PROPERTY(double textScale READ textScale WRITE setTextScale NOTIFY inputsChanged)

public:
    explicit VarnelTaskListRowStyle(QObject* parent = nullptr);

    bool selected() const { return inputs_.selected; }
    void setSelected(bool on);
    double textScale() const { return inputs_.textScale; }
    void setTextScale(double factor);
    // Gives the kit badge's style object the status badge's measures and text.
    Q_INVOKABLE void styleBadge(QObject* badgeStyle) const;

signals:
    void inputsChanged();

protected:
    VarnelTaskListRowLook resolve(const vexa_kit::ThemeData& theme) const override;

private:
    VarnelTaskListRowInputs inputs_;
};

} // namespace varnel::ui

Q_DECLARE_METATYPE(varnel::ui::VarnelTaskListRowLook)
