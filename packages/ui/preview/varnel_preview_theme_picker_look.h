#pragma once
// What the preview theme picker draws for its inputs: one swatch record per palette (ring and caption
// colour by selection), the connection note, and the panel's fixed dark colours. The picker keeps no
// state of its own; its QML places these values and reports choices to its owner.

#include "ui/preview/varnel_preview_palette.h"

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace varnel::ui {

struct VarnelPreviewSwatch {
    VarnelPreviewPalette palette;
    QString key;
    QString caption;
    QString accessibleName;
    QString asset;
    bool selected = false;
    QColor captionColor;
    bool operator==(const VarnelPreviewSwatch&) const = default;
};

// palette < 0 selects none.
QList<VarnelPreviewSwatch> previewSwatches(int palette);
QString previewConnectionNote(bool connected);

class VarnelPreviewThemePickerLook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int palette READ palette WRITE setPalette NOTIFY changed)
    Q_PROPERTY(bool connected READ connected WRITE setConnected NOTIFY changed)
    Q_PROPERTY(QVariantList swatches READ swatches NOTIFY changed)
    Q_PROPERTY(QString connectionNote READ connectionNote NOTIFY changed)
    Q_PROPERTY(QColor background MEMBER background_ CONSTANT)
    Q_PROPERTY(QColor border MEMBER border_ CONSTANT)
    Q_PROPERTY(QColor text MEMBER text_ CONSTANT)
    Q_PROPERTY(QColor muted MEMBER muted_ CONSTANT)
    Q_PROPERTY(QColor ring MEMBER text_ CONSTANT)
    Q_PROPERTY(QColor note MEMBER note_ CONSTANT)
    Q_PROPERTY(QColor toggleOffTrack MEMBER toggleOffTrack_ CONSTANT)

public:
    using QObject::QObject;

    int palette() const { return palette_; }
    void setPalette(int palette);
    bool connected() const { return connected_; }
    void setConnected(bool connected);
    QVariantList swatches() const;
    QString connectionNote() const { return previewConnectionNote(connected_); }

signals:
    void changed();

private:
    int palette_ = -1;
    bool connected_ = false;
    QColor background_{0xFF272B31};
    QColor border_{0xFF31353C};
    QColor text_{0xFFF4F5F6};
    QColor muted_{0xFF90959B};
    QColor note_{0xFF14C37E};
    QColor toggleOffTrack_{0xFF3C4249};
};

} // namespace varnel::ui
