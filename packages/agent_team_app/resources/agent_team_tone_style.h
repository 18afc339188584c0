#pragma once
// The scheme colours and the monospace line the resource manager and the verification pane draw
// with, resolved in the theme where they sit.

#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QFont>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>

namespace varnel::agent_team_app {

struct AgentTeamToneLook {
    Q_GADGET
    Q_PROPERTY(QColor success MEMBER success)
    Q_PROPERTY(QColor error MEMBER error)
    Q_PROPERTY(QColor warning MEMBER warning)
    Q_PROPERTY(QColor muted MEMBER muted)
    Q_PROPERTY(QColor text MEMBER text)
    Q_PROPERTY(QColor highlight MEMBER highlight)
    Q_PROPERTY(QColor outline MEMBER outline)
    Q_PROPERTY(QColor card MEMBER card)
    Q_PROPERTY(QColor track MEMBER track)
    Q_PROPERTY(QFont monoFont MEMBER monoFont)
    Q_PROPERTY(double monoLineHeight MEMBER monoLineHeight)

public:
    QColor success, error, warning, muted, text, highlight, outline, card, track;
    // GeistMono 13 with 1.8 lines, as a fixed pixel line height.
    QFont monoFont;
    double monoLineHeight = 0;

    bool operator==(const AgentTeamToneLook&) const = default;
};

AgentTeamToneLook resolveAgentTeamTone(const vexa_kit::ThemeData& theme);

class AgentTeamToneStyle : public vexa_kit::ResolvedStyleOf<AgentTeamToneLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::agent_team_app::AgentTeamToneLook value READ value NOTIFY valueChanged)

public:
    explicit AgentTeamToneStyle(QObject* parent = nullptr) : ResolvedStyleOf(parent) {}

protected:
    AgentTeamToneLook resolve(const vexa_kit::ThemeData& theme) const override { return resolveAgentTeamTone(theme); }
};

} // namespace varnel::agent_team_app

Q_DECLARE_METATYPE(varnel::agent_team_app::AgentTeamToneLook)
