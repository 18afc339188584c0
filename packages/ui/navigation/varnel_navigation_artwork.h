#pragma once
// Hands a row icon's QML its picture and tint for a glyph and the ambient icon colour. The glyph
// enumeration for QML lives here (`VarnelNavigationArtwork.House` …), in the C++ one's order.

#include "ui/navigation/varnel_navigation_glyph.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace varnel::ui {

class VarnelNavigationArtwork : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int glyph READ glyph WRITE setGlyph NOTIFY changed)
    // The icon theme's colour where the icon sits; undefined: none.
    Q_PROPERTY(QVariant ambientColor READ ambientColor WRITE setAmbientColor NOTIFY changed)
    Q_PROPERTY(QString source READ source NOTIFY changed)
    // A colour, or undefined for the picture as drawn.
    Q_PROPERTY(QVariant tint READ tint NOTIFY changed)

public:
    enum Glyph { House, FolderClosed, Link, Zap, Settings, Kanban, Waypoints, Globe, Terminal, Users };
    Q_ENUM(Glyph)

    using QObject::QObject;

    int glyph() const { return int(glyph_); }
    void setGlyph(int glyph);
    QVariant ambientColor() const { return ambient_ ? QVariant(*ambient_) : QVariant(); }
    void setAmbientColor(const QVariant& colour);
    QString source() const { return varnelNavigationArtworkSource(glyph_); }
    QVariant tint() const;

signals:
    void changed();

private:
    VarnelNavigationGlyph glyph_ = VarnelNavigationGlyph::house;
    std::optional<QColor> ambient_;
};

} // namespace varnel::ui
