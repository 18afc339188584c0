#pragma once
// A coding tool's logo: the package's square glyph of the tool painted in one colour through its
// shape. Claude keeps its own fixed colour in every theme; the other tools follow the theme's
// on-surface colour. The QML views `CodingAgentLogo` and `CodingAgentLabel` place these.

#include "settings_app/coding_agent.h"

#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace varnel::settings_app {

struct CodingAgentLogoLook {
    Q_GADGET
    Q_PROPERTY(QColor tint MEMBER tint)
    // "assets/agents/<tool>.svg"
    Q_PROPERTY(QString source MEMBER source)
    // "<label> 로고"
    Q_PROPERTY(QString accessibleName MEMBER accessibleName)
    Q_PROPERTY(QString label MEMBER label)

public:
    QColor tint;
    QString source;
    QString accessibleName;
    QString label;

    bool operator==(const CodingAgentLogoLook&) const = default;
};

// Claude's mark colour, the same in light and dark themes.
inline constexpr QRgb claudeLogoColour = 0xFFD99A7D;

CodingAgentLogoLook resolveCodingAgentLogo(const vexa_kit::ThemeData& theme, CodingAgent agent);

class CodingAgentLogoStyle : public vexa_kit::ResolvedStyleOf<CodingAgentLogoLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::settings_app::CodingAgentLogoLook value READ value NOTIFY valueChanged)
    // The tool's name ("codex"); an unknown name reads as codex.
    Q_PROPERTY(QString agent READ agentName WRITE setAgentName NOTIFY agentChanged)

public:
    explicit CodingAgentLogoStyle(QObject* parent = nullptr);
    QString agentName() const { return enumName(agent_); }
    void setAgentName(const QString& name);

signals:
    void agentChanged();

protected:
    CodingAgentLogoLook resolve(const vexa_kit::ThemeData& theme) const override;

private:
    CodingAgent agent_ = CodingAgent::codex;
};

// Paints one SVG of the package's assets over its box in `tint`.
class CodingAgentLogoPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QColor tint READ tint WRITE setTint NOTIFY tintChanged)
    // False when the source is missing or not a readable SVG.
    Q_PROPERTY(bool valid READ valid NOTIFY sourceChanged)

public:
    explicit CodingAgentLogoPainter(QQuickItem* parent = nullptr);

    const QString& source() const { return source_; }
    void setSource(const QString& source);
    QColor tint() const { return tint_; }
    void setTint(const QColor& tint);
    bool valid() const { return !svg_.isEmpty(); }
    void paint(QPainter* painter) override;

signals:
    void sourceChanged();
    void tintChanged();

private:
    QString source_;
    QByteArray svg_;
    QColor tint_;
};

} // namespace varnel::settings_app

Q_DECLARE_METATYPE(varnel::settings_app::CodingAgentLogoLook)
