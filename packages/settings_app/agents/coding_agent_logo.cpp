/*
 * Chooses a tool's logo and paints it in a single colour. The style half turns a tool and the
 * theme into a tint, an asset path and texts. The painter half reads the SVG when its source
 * changes and rasterises it again at each paint. It keeps the bytes only if they parse, so empty
 * bytes stand for "nothing to draw" throughout.
 */
#include "settings_app/agents/coding_agent_logo.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/icons/icon_painter.h"

#include <QFile>
#include <QPainter>
#include <QQuickWindow>
#include <QSvgRenderer>
#include <cmath>

namespace varnel::settings_app {

CodingAgentLogoLook resolveCodingAgentLogo(const vexa_kit::ThemeData& theme, CodingAgent agent)
{
    const auto& scheme = theme.colorScheme();
    CodingAgentLogoLook look;
    look.tint = agent == CodingAgent::claude ? QColor::fromRgba(claudeLogoColour)
                                             : vexa_kit::CoreColorToToolkit::toValue(scheme.resolve(scheme.onSurface()));
    look.source = QStringLiteral("assets/agents/") + enumName(agent) + QStringLiteral(".svg");
    look.label = codingAgentLabel(agent);
    look.accessibleName = look.label + QStringLiteral(" 로고");
    return look;
}

CodingAgentLogoStyle::CodingAgentLogoStyle(QObject* parent) : ResolvedStyleOf(parent) {}

void CodingAgentLogoStyle::setAgentName(const QString& name)
{
    // An unknown name becomes codex before the comparison, so setting one while codex is current
    // emits nothing.
    const CodingAgent agent = parseEnum<CodingAgent>(name).value_or(CodingAgent::codex);
    if (agent == agent_)
        return;
    update(agent_, agent);
    emit agentChanged();
}

CodingAgentLogoLook CodingAgentLogoStyle::resolve(const vexa_kit::ThemeData& theme) const
{
    return resolveCodingAgentLogo(theme, agent_);
}

CodingAgentLogoPainter::CodingAgentLogoPainter(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void CodingAgentLogoPainter::setSource(const QString& source)
{
    if (source_ == source)
        return;
    source_ = source;
    // Cleared before reading, so a missing or unreadable file leaves an empty logo instead of the
    // previous one.
    svg_.clear();
    // The source is relative to the package's resource folder: "assets/agents/codex.svg" opens
    // ":/varnel/settings_app/assets/agents/codex.svg".
    QFile file(QStringLiteral(":/varnel/settings_app/") + source);
    if (!source.isEmpty() && file.open(QIODevice::ReadOnly)) {
        const QByteArray text = file.readAll();
        if (QSvgRenderer(text).isValid())
            svg_ = text;
    }
    // `valid` shares this signal, so it must come after the bytes are settled.
    emit sourceChanged();
    update();
}

void CodingAgentLogoPainter::setTint(const QColor& tint)
{
    if (tint_ == tint)
        return;
    tint_ = tint;
    emit tintChanged();
    update();
}

void CodingAgentLogoPainter::paint(QPainter* painter)
{
    // A default `QColor` is invalid, so nothing is painted until a tint has been set.
    if (svg_.isEmpty() || !tint_.isValid())
        return;
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // Rounded up so the image never has fewer pixels than the box covers: a width of 20.5 at ratio
    // 1.5 is 30.75 and gives 31. The image is then drawn into the box in logical units, which
    // scales it back.
    const QSize pixels(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
    const QImage image = vexa_kit::IconPainter::tint(QString::fromUtf8(svg_), tint_, pixels);
    if (!image.isNull())
        painter->drawImage(QRectF(0, 0, width(), height()), image);
}

} // namespace varnel::settings_app
