#pragma once
// Draws one SVG picture of the package's assets/ over the item's box, either as drawn or tinted in
// one colour through its shape (source-in). The QML view `VarnelAsset` places it.

#include <QByteArray>
#include <QColor>
#include "vexa_kit/surface/shown_painted_item.h"
#include <QString>
#include <QVariant>
#include <optional>
#include <QtQml/qqmlregistration.h>

namespace varnel::ui {

class VarnelAssetPainter : public varnel::vexa_kit::ShownPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // A path under the package, "assets/alerts/x.svg".
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    // A colour, or undefined for the picture's own colours.
    Q_PROPERTY(QVariant tint READ tint WRITE setTint NOTIFY tintChanged)
    // Whether the picture was found and reads as SVG.
    Q_PROPERTY(bool valid READ valid NOTIFY sourceChanged)

public:
    explicit VarnelAssetPainter(QQuickItem* parent = nullptr);

    const QString& source() const { return source_; }
    void setSource(const QString& source);
    QVariant tint() const { return tint_ ? QVariant(*tint_) : QVariant(); }
    void setTint(const QVariant& tint);
    bool valid() const { return !svg_.isEmpty(); }

    void paint(QPainter* painter) override;

    // The text of an asset; empty when there is none.
    static QByteArray read(const QString& source);

signals:
    void sourceChanged();
    void tintChanged();

private:
    QString source_;
    QByteArray svg_;
    std::optional<QColor> tint_;
};

} // namespace varnel::ui
