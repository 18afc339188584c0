#pragma once
// The banner's row: an optional leading icon, the content, and an optional trailing action that
// sits at the end of the row or, when the content would be narrower than `contentMinWidth` beside
// it, below the content. Placement is a plain function of the children's measures
// (`placeBannerBody`); the item applies it to its visible children, in that order.

#include "vexa_kit/layout_surface/header_wrap_layout.h"

#include <QRectF>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

struct BannerBodyInputs {
    bool hasLeading = false;
    double leadingGap = 0;
    double gap = 0;
    double contentMinWidth = 0;
    double runSpacing = 0;
    bool rightToLeft = false;
};

struct BannerBodyPlacement {
    QRectF leading;
    QRectF content;
    QRectF trailing;
    QSizeF size;
    bool inlineTrailing = true;

    bool operator==(const BannerBodyPlacement&) const = default;
};

// `leading` and `trailing` are the natural sizes of the children present; the content's height
// comes at the width it is given.
BannerBodyPlacement placeBannerBody(const BannerBodyInputs& in, double width, std::optional<QSizeF> leading,
                                    const HeightAt& contentHeight, std::optional<QSizeF> trailing);

class BannerBody : public PlacingItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasLeading READ hasLeading WRITE setHasLeading NOTIFY settingsChanged)
    Q_PROPERTY(double leadingGap READ leadingGap WRITE setLeadingGap NOTIFY settingsChanged)
    Q_PROPERTY(double gap READ gap WRITE setGap NOTIFY settingsChanged)
    Q_PROPERTY(double contentMinWidth READ contentMinWidth WRITE setContentMinWidth NOTIFY settingsChanged)
    Q_PROPERTY(double runSpacing READ runSpacing WRITE setRunSpacing NOTIFY settingsChanged)

public:
    explicit BannerBody(QQuickItem* parent = nullptr);

    bool hasLeading() const { return inputs_.hasLeading; }
    void setHasLeading(bool on) { setSetting(inputs_.hasLeading, on); }
    double leadingGap() const { return inputs_.leadingGap; }
    void setLeadingGap(double v) { setSetting(inputs_.leadingGap, v); }
    double gap() const { return inputs_.gap; }
    void setGap(double v) { setSetting(inputs_.gap, v); }
    double contentMinWidth() const { return inputs_.contentMinWidth; }
    void setContentMinWidth(double v) { setSetting(inputs_.contentMinWidth, v); }
    double runSpacing() const { return inputs_.runSpacing; }
    void setRunSpacing(double v) { setSetting(inputs_.runSpacing, v); }
    const BannerBodyPlacement& placement() const { return placement_; }

protected:
    void updatePolish() override;

private:
    BannerBodyInputs inputs_;
    BannerBodyPlacement placement_;
};

} // namespace varnel::vexa_kit
