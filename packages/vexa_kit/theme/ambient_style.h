#pragma once
// The text and icon style that a subtree inherits (Qt Quick has no inherited text style for plain
// Text items). Publishers (DefaultTextStyle, IconThemeScope, BrightnessScope) each own one
// AmbientStylePublication: the fields they set, merged over the style that reaches them from above.
// Readers (the attached DefaultTextStyle and IconThemeScope) take the merged style of the nearest
// publication above them.

#include "vexa_kit/theme/ancestor_watch.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <functional>
#include <optional>

namespace varnel::vexa_kit {

// Immutable value; an unset field is taken from the style above.
struct AmbientStyle {
    std::optional<QFont> textFont;
    std::optional<QColor> textColor;
    // Line height as a multiple of the font size.
    std::optional<double> textLineHeight;
    std::optional<double> iconSize;
    std::optional<QColor> iconColor;

    // The fields set here, the others from `ambient`.
    AmbientStyle over(const AmbientStyle& ambient) const;
    bool operator==(const AmbientStyle&) const = default;
};

class AmbientStylePublication;

// Follows the merged style of the nearest publication above an item.
class AmbientStyleReader : public QObject {
    Q_OBJECT

public:
    // `subject`: an item or a popup.
    explicit AmbientStyleReader(QObject* subject, QObject* parent = nullptr);

    const AmbientStyle& style() const { return style_; }

signals:
    // Emitted only when the style differs by value.
    void styleChanged();

private:
    void attach();
    void refresh();

    AncestorWatch* watch_;
    QPointer<AmbientStylePublication> publication_;
    QMetaObject::Connection connection_;
    AmbientStyle style_;
};

// Child object of a publisher item: its own fields merged over what reaches the item from above.
class AmbientStylePublication : public QObject {
    Q_OBJECT

public:
    explicit AmbientStylePublication(QQuickItem* owner);
    ~AmbientStylePublication() override;

    const AmbientStyle& style() const { return merged_; }
    const AmbientStyle& own() const { return own_; }
    void setOwn(const AmbientStyle& own);
    // Applies `edit` to the own fields; true when they changed.
    bool edit(const std::function<void(AmbientStyle&)>& edit);

    // The publication of `item` itself, if it publishes one.
    static AmbientStylePublication* of(QQuickItem* item);

signals:
    void styleChanged();

private:
    void remerge();

    const QQuickItem* owner_;
    AmbientStyle own_;
    AmbientStyle merged_;
    AmbientStyleReader* above_;
};

} // namespace varnel::vexa_kit
