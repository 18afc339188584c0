#pragma once
// Places its content inside a Stacks by edges and extents: `fromLeft`/`fromRight` and
// `fromTop`/`fromBottom` are the distances of its edges from the stack's, `fixedWidth`/`fixedHeight`
// fixed extents (Item's own edge and size names are taken); an axis given by both edges spans between
// them. Unset extents come from the content's implicit size. Its children fill it.

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

class Position : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal fromTop READ fromTop WRITE setFromTop RESET resetFromTop NOTIFY placementChanged)
    Q_PROPERTY(qreal fromRight READ fromRight WRITE setFromRight RESET resetFromRight NOTIFY placementChanged)
    Q_PROPERTY(qreal fromBottom READ fromBottom WRITE setFromBottom RESET resetFromBottom NOTIFY placementChanged)
    Q_PROPERTY(qreal fromLeft READ fromLeft WRITE setFromLeft RESET resetFromLeft NOTIFY placementChanged)
    Q_PROPERTY(qreal fixedWidth READ fixedWidth WRITE setFixedWidth RESET resetFixedWidth NOTIFY placementChanged)
    Q_PROPERTY(qreal fixedHeight READ fixedHeight WRITE setFixedHeight RESET resetFixedHeight NOTIFY placementChanged)

public:
    struct Edges {
        std::optional<double> top, right, bottom, left, width, height;
        bool operator==(const Edges&) const = default;
    };

    explicit Position(QQuickItem* parent = nullptr);

    const Edges& edges() const { return edges_; }
    // The box of a child of implicit size `content` in a stack of size `stack`.
    static QRectF placeIn(const Edges& edges, const QSizeF& stack, const QSizeF& content);

    qreal fromTop() const { return edges_.top.value_or(0); }
    void setFromTop(qreal v) { set(edges_.top, v); }
    void resetFromTop() { set(edges_.top, std::nullopt); }
    qreal fromRight() const { return edges_.right.value_or(0); }
    void setFromRight(qreal v) { set(edges_.right, v); }
    void resetFromRight() { set(edges_.right, std::nullopt); }
    qreal fromBottom() const { return edges_.bottom.value_or(0); }
    void setFromBottom(qreal v) { set(edges_.bottom, v); }
    void resetFromBottom() { set(edges_.bottom, std::nullopt); }
    qreal fromLeft() const { return edges_.left.value_or(0); }
    void setFromLeft(qreal v) { set(edges_.left, v); }
    void resetFromLeft() { set(edges_.left, std::nullopt); }
    qreal fixedWidth() const { return edges_.width.value_or(0); }
    void setFixedWidth(qreal v) { set(edges_.width, v); }
    void resetFixedWidth() { set(edges_.width, std::nullopt); }
    qreal fixedHeight() const { return edges_.height.value_or(0); }
    void setFixedHeight(qreal v) { set(edges_.height, v); }
    void resetFixedHeight() { set(edges_.height, std::nullopt); }

signals:
    void placementChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;

private:
    void set(std::optional<double>& field, std::optional<double> value);
    void followContent();

    Edges edges_;
};

} // namespace varnel::vexa_kit
