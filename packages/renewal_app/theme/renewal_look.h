#pragma once
// The renewed window's fixed colours, sizes and face: the window draws in its own dark palette
// rather than the theme's roles, so its views read these values instead of writing them down.

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace varnel::renewal_app {

class RenewalLook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(QColor text READ text CONSTANT)
    Q_PROPERTY(QColor panel READ panel CONSTANT)
    Q_PROPERTY(QColor tag READ tag CONSTANT)
    Q_PROPERTY(QColor muted READ muted CONSTANT)
    Q_PROPERTY(QColor subtle READ subtle CONSTANT)
    Q_PROPERTY(QColor border READ border CONSTANT)
    Q_PROPERTY(QColor sidePanel READ sidePanel CONSTANT)
    Q_PROPERTY(QColor tile READ tile CONSTANT)
    Q_PROPERTY(QColor transparent READ transparent CONSTANT)
    Q_PROPERTY(double tagTint READ tagTint CONSTANT)
    // Tooltips of the task panel appear and disappear after this wait.
    Q_PROPERTY(int tooltipWait READ tooltipWait CONSTANT)

public:
    using QObject::QObject;

    static QString fontFamily();
    static QColor text() { return QColor::fromRgba(0xFFF4F5F6); }
    static QColor panel() { return QColor::fromRgba(0xFF1D2025); }
    static QColor tag() { return QColor::fromRgba(0xFFB1B5BA); }
    static QColor muted() { return QColor::fromRgba(0xFF90959B); }
    static QColor subtle() { return QColor::fromRgba(0xFFB1B5BA); }
    static QColor border() { return QColor::fromRgba(0xFF31353C); }
    static QColor sidePanel() { return QColor::fromRgba(0xFF14171B); }
    static QColor tile() { return QColor::fromRgba(0xFF000000); }
    static QColor transparent() { return QColor(Qt::transparent); }
    static double tagTint() { return 0.13; }
    static int tooltipWait() { return 150; }

    // `color` with its alpha replaced by `opacity`.
    Q_INVOKABLE static QColor withOpacity(const QColor& color, double opacity);
};

} // namespace varnel::renewal_app
