#pragma once
// A title and its actions: the trailing child sits at the end of the leading child's line, or below
// it when the line would leave the leading child narrower than `minLeadingWidth`. Placement is a
// plain function of the children's measures (`placeHeaderWrap`); the item applies it to its first two
// visible children whenever a size changes. Its implicit width is the one-line width of both.

#include "vexa_kit/layout_surface/placing_item.h"

#include <QRectF>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace varnel::vexa_kit {

struct HeaderWrapInputs {
    double minLeadingWidth = 0;
    double spacing = 0;
    // Vertical placement in a shared line.
    Qt::Alignment crossAlignment = Qt::AlignVCenter;
    bool rightToLeft = false;
};

struct HeaderWrapPlacement {
    QRectF leading;
    QRectF trailing;
    QSizeF size;
    bool wraps = false;

    bool operator==(const HeaderWrapPlacement&) const = default;
};

// The height a child takes at a width.
using HeightAt = std::function<double(double)>;

// Whether the trailing child goes below at width `w`, its one-line width being `trailingWidth`.
bool headerWraps(const HeaderWrapInputs& in, double w, double trailingWidth);
// `width` absent: unbounded, the one-line width of both children (`leadingWidth` is the leading
// child's one-line width).
HeaderWrapPlacement placeHeaderWrap(const HeaderWrapInputs& in, std::optional<double> width, double leadingWidth,
                                    const HeightAt& leadingHeight, double trailingWidth, const HeightAt& trailingHeight);

class HeaderWrapLayout : public PlacingItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double minLeadingWidth READ minLeadingWidth WRITE setMinLeadingWidth NOTIFY settingsChanged)
    Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY settingsChanged)
    // Qt.AlignTop, Qt.AlignVCenter or Qt.AlignBottom.
    Q_PROPERTY(int crossAlignment READ crossAlignment WRITE setCrossAlignment NOTIFY settingsChanged)
    Q_PROPERTY(bool wraps READ wraps NOTIFY placed)

public:
    explicit HeaderWrapLayout(QQuickItem* parent = nullptr);

    double minLeadingWidth() const { return inputs_.minLeadingWidth; }
    void setMinLeadingWidth(double width) { setSetting(inputs_.minLeadingWidth, width); }
    double spacing() const { return inputs_.spacing; }
    void setSpacing(double spacing) { setSetting(inputs_.spacing, spacing); }
    int crossAlignment() const { return int(inputs_.crossAlignment); }
    void setCrossAlignment(int alignment) { setSetting(inputs_.crossAlignment, Qt::Alignment(alignment)); }
    bool wraps() const { return placement_.wraps; }
    const HeaderWrapPlacement& placement() const { return placement_; }

signals:
    void placed();

protected:
    void updatePolish() override;

private:
    HeaderWrapInputs inputs_;
    HeaderWrapPlacement placement_;
};

} // namespace varnel::vexa_kit
