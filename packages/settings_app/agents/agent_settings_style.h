#pragma once
// The agents section's cards: the overview list in a filled card of the theme's lowest container
// (24 at the sides, 22 at top and bottom, radius 16, no border, 14 / 1.4 / 400 text), each tool in a
// filled card with 20 on every side.

#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

namespace varnel::settings_app {

struct AgentSettingsLook {
    Q_GADGET
    Q_PROPERTY(QColor overviewFill MEMBER overviewFill)

public:
    QColor overviewFill;

    bool operator==(const AgentSettingsLook&) const = default;
};

AgentSettingsLook resolveAgentSettings(const vexa_kit::ThemeData& theme);

class AgentSettingsStyle : public vexa_kit::ResolvedStyleOf<AgentSettingsLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::settings_app::AgentSettingsLook value READ value NOTIFY valueChanged)

public:
    explicit AgentSettingsStyle(QObject* parent = nullptr);

    // Hand a kit `Card`'s `look` the overview card in `fill` (the look's `overviewFill`).
    Q_INVOKABLE void styleOverviewCard(QObject* cardLook, const QColor& fill) const;
    // Hand a kit `Card`'s `look` a tool's card.
    Q_INVOKABLE void styleAgentCard(QObject* cardLook) const;

protected:
    AgentSettingsLook resolve(const vexa_kit::ThemeData& theme) const override;
};

} // namespace varnel::settings_app

Q_DECLARE_METATYPE(varnel::settings_app::AgentSettingsLook)
