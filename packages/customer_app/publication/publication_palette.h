#pragma once
// What the publishing views and the share page draw with, decided here rather than in QML: the text
// rule, the badge tones, the page frame by width and the few colours of their own.

#include "customer_app/publication/publication_badge.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace varnel::customer_app {

class PublicationPalette : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor text READ text CONSTANT)
    Q_PROPERTY(QColor secondary READ secondary CONSTANT)
    Q_PROPERTY(QColor muted READ muted CONSTANT)
    Q_PROPERTY(QColor well READ well CONSTANT)
    Q_PROPERTY(QColor card READ card CONSTANT)
    Q_PROPERTY(QColor progressBorder READ progressBorder CONSTANT)
    Q_PROPERTY(QColor qrLight READ qrLight CONSTANT)
    Q_PROPERTY(QColor qrDark READ qrDark CONSTANT)
    Q_PROPERTY(QColor clear READ clear CONSTANT)
    Q_PROPERTY(QColor selection READ selection CONSTANT)

public:
    using QObject::QObject;

    static QColor text() { return QColor::fromRgba(0xFFF4F5F6); }
    static QColor secondary() { return QColor::fromRgba(0xFFB1B5BA); }
    static QColor muted() { return QColor::fromRgba(0xFF90959B); }
    static QColor well() { return QColor::fromRgba(0xFF14171B); }
    static QColor card() { return QColor::fromRgba(0xFF1D2025); }
    static QColor progressBorder() { return QColor::fromRgba(0xFF4395F5); }
    static QColor qrLight() { return QColor::fromRgba(0xFFF4F5F6); }
    static QColor qrDark() { return QColor::fromRgba(0xFF14171B); }
    static QColor clear() { return QColor(Qt::transparent); }
    // The accent blue under selected address text.
    static QColor selection() { return QColor::fromRgba(0xFF1B2A44); }

    Q_INVOKABLE static QFont font(qreal size, int weight, bool mono);
    Q_INVOKABLE static qreal letterSpacing(qreal size, bool mono);
    Q_INVOKABLE static QColor toneForeground(bool active, bool progress, bool danger)
    {
        return publicationToneColors(publicationTone(active, progress, danger)).foreground;
    }
    Q_INVOKABLE static QColor toneBackground(bool active, bool progress, bool danger)
    {
        return publicationToneColors(publicationTone(active, progress, danger)).background;
    }
    // Below 900 the tiles, panels and the share page's two panels stand one under the other.
    Q_INVOKABLE static bool narrow(qreal width) { return width < 900; }
    Q_INVOKABLE static qreal sidePadding(qreal width) { return width >= 600 ? 36 : 20; }
};

} // namespace varnel::customer_app
