#pragma once
// What a session board's card draws: its 280-wide filled body, the texts, the project chip, the
// agent line, the menu button's place, and the spoken label of the invisible open button that
// covers the card. `styleProgress` gives the kit progress bar the card's track.

#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::ui {

struct VarnelKanbanCardTexts {
    QString title;
    QString project;
    std::optional<QString> agentName;
    QString status;
    std::optional<QString> detail;
};

// The title, the project, the agent name (when given), the status and the detail (when given),
// joined by " · ".
QString varnelKanbanCardLabel(const VarnelKanbanCardTexts& texts);

struct VarnelKanbanCardLook {
    Q_GADGET
    Q_PROPERTY(double width MEMBER width)
    Q_PROPERTY(double padding MEMBER padding)
    Q_PROPERTY(double radius MEMBER radius)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(double gap MEMBER gap)
    Q_PROPERTY(double menuRoom MEMBER menuRoom)
    Q_PROPERTY(double menuTop MEMBER menuTop)
    Q_PROPERTY(double menuRight MEMBER menuRight)
    Q_PROPERTY(double menuSize MEMBER menuSize)
    Q_PROPERTY(double menuIconSize MEMBER menuIconSize)
    Q_PROPERTY(double chipGap MEMBER chipGap)
    Q_PROPERTY(double chipHeight MEMBER chipHeight)
    Q_PROPERTY(double chipRadius MEMBER chipRadius)
    Q_PROPERTY(double chipPaddingX MEMBER chipPaddingX)
    Q_PROPERTY(double chipPaddingY MEMBER chipPaddingY)
    Q_PROPERTY(QColor chipColor MEMBER chipColor)
    Q_PROPERTY(double chipBorderWidth MEMBER chipBorderWidth)
    Q_PROPERTY(double agentIconSize MEMBER agentIconSize)
    Q_PROPERTY(double agentGap MEMBER agentGap)
    Q_PROPERTY(int maxLines MEMBER maxLines)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle titleStyle MEMBER titleStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle chipStyle MEMBER chipStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle greyStyle MEMBER greyStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle statusStyle MEMBER statusStyle)

public:
    double width = 0;
    double padding = 0;
    double radius = 0;
    QColor background;
    // Between the body's lines.
    double gap = 0;
    // Kept free at the title's right for the menu button.
    double menuRoom = 0;
    double menuTop = 0;
    double menuRight = 0;
    double menuSize = 0;
    double menuIconSize = 0;
    double chipGap = 0;
    double chipHeight = 0;
    double chipRadius = 0;
    double chipPaddingX = 0;
    double chipPaddingY = 0;
    // The chip's border and fill.
    QColor chipColor;
    double chipBorderWidth = 0;
    double agentIconSize = 0;
    double agentGap = 0;
    // Of the title, the detail and the status.
    int maxLines = 0;
    vexa_kit::DisplayTextStyle titleStyle;
    vexa_kit::DisplayTextStyle chipStyle;
    // The agent name and the detail.
    vexa_kit::DisplayTextStyle greyStyle;
    vexa_kit::DisplayTextStyle statusStyle;

    bool operator==(const VarnelKanbanCardLook&) const = default;
};

VarnelKanbanCardLook resolveVarnelKanbanCard(const vexa_kit::ThemeData& theme);

class VarnelKanbanCardStyle : public vexa_kit::ResolvedStyleOf<VarnelKanbanCardLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::ui::VarnelKanbanCardLook value READ value NOTIFY valueChanged)

public:
    explicit VarnelKanbanCardStyle(QObject* parent = nullptr);

    // Undefined, null or empty agent name and detail count as not given.
    Q_INVOKABLE QString label(const QString& title, const QString& project, const QVariant& agentName,
                              const QString& status, const QVariant& detail) const;
    // Gives the kit progress bar's style object the card's track colour.
    Q_INVOKABLE void styleProgress(QObject* progressStyle) const;
    // Makes the kit button's style object the invisible open button: no fill in any state, no
    // padding, the card's corners.
    Q_INVOKABLE void styleOpenButton(QObject* buttonStyle) const;

protected:
    VarnelKanbanCardLook resolve(const vexa_kit::ThemeData& theme) const override;
};

} // namespace varnel::ui

Q_DECLARE_METATYPE(varnel::ui::VarnelKanbanCardLook)
