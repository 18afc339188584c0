#pragma once
// What the measurement layer of a device frame tells the live surface under it: the guides drawn as
// SVG text (none: no guides), the device's safe-area insets (none: no override), and a callback told
// whether the page draws the guides itself, so the layer paints its own only while it does not.
// This least scope starts with neither guides nor insets.

#include <QMarginsF>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace varnel::ui {

class VarnelPreviewGuideScope : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit VarnelPreviewGuideScope(QQuickItem* parent = nullptr);

    const std::optional<QString>& guidesSvg() const { return guidesSvg_; }
    void setGuidesSvg(std::optional<QString> svg);
    // Top, right, bottom and left as the margins' top, right, bottom and left.
    const std::optional<QMarginsF>& safeAreaInsets() const { return safeAreaInsets_; }
    void setSafeAreaInsets(std::optional<QMarginsF> insets);
    const std::function<void(bool)>& onPageGuides() const { return onPageGuides_; }
    // Every call counts as another callback.
    void setOnPageGuides(std::function<void(bool)> callback);
    // Raised by every setOnPageGuides, so a view tells one callback from the next.
    int callbackRevision() const { return callbackRevision_; }

    static VarnelPreviewGuideScope* maybeOf(const QQuickItem* item);

signals:
    void guidesChanged();
    void safeAreaChanged();
    void callbackChanged();

private:
    std::optional<QString> guidesSvg_;
    std::optional<QMarginsF> safeAreaInsets_;
    std::function<void(bool)> onPageGuides_;
    int callbackRevision_ = 0;
};

} // namespace varnel::ui
