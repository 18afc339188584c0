#pragma once
// A surface's content as its fade draws it: alpha = round(progress × 255). At alpha 0 nothing is
// painted and the content is hidden from input and accessibility; at 255 it is drawn as it is, with no
// layer, so backdrop passes inside still read the window; in between it is drawn through one layer
// at that alpha. The box owns its own opacity, visibility and layer.

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class SurfaceFadeBox : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // Kept clamped to 0..1.
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY progressChanged)
    Q_PROPERTY(int alpha READ alpha NOTIFY progressChanged)

public:
    explicit SurfaceFadeBox(QQuickItem* parent = nullptr);

    double progress() const { return progress_; }
    void setProgress(double progress);
    int alpha() const { return alpha_; }
    // Whether the content is drawn through a layer (0 < alpha < 255).
    bool composited() const;

signals:
    void progressChanged();

private:
    void apply();

    double progress_ = 1;
    int alpha_ = 255;
};

} // namespace varnel::vexa_kit
