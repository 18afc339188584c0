#pragma once
// A row that wraps: its visible children at their natural sizes, `spacing` apart, starting a new
// run `runSpacing` below when the next one would pass the row's width, each centred on its run's
// height; a child wider than the row is cut to it. Items with no size (a Repeater) take no place.

#include "vexa_kit/layout_surface/placing_item.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::ui {

struct VarnelWrapPlacement {
    QList<QRectF> rects;
    QSizeF size;

    bool operator==(const VarnelWrapPlacement&) const = default;
};

// `width` none: one run.
VarnelWrapPlacement placeVarnelWrapRow(const QList<QSizeF>& sizes, std::optional<double> width, double spacing,
                                       double runSpacing);

class VarnelWrapRow : public vexa_kit::PlacingItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY settingsChanged)
    Q_PROPERTY(double runSpacing READ runSpacing WRITE setRunSpacing NOTIFY settingsChanged)

public:
    explicit VarnelWrapRow(QQuickItem* parent = nullptr);

    double spacing() const { return spacing_; }
    void setSpacing(double spacing) { setSetting(spacing_, spacing); }
    double runSpacing() const { return runSpacing_; }
    void setRunSpacing(double spacing) { setSetting(runSpacing_, spacing); }

protected:
    void updatePolish() override;

private:
    double spacing_ = 0;
    double runSpacing_ = 0;
};

} // namespace varnel::ui
