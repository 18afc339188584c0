#pragma once
// The text and icon style that a subtree inherits (Qt Quick has no inherited text style for plain
// Text items). Publishers (DefaultTextStyle, IconThemeScope, BrightnessScope) each own one
// AmbientStylePublication: the fields they set, merged over the style that reaches them from above.
// Readers (the attached DefaultTextStyle and IconThemeScope) share their item's link of it.

#include "vexa_kit/theme/scope_link.h"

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

struct AmbientStyleValue {
    using Value = AmbientStyle;
};

// A publisher's member: its own fields merged over the style that reaches its item from above.
class AmbientStylePublication {
public:
    explicit AmbientStylePublication(QQuickItem* owner);
    ~AmbientStylePublication();
    AmbientStylePublication(const AmbientStylePublication&) = delete;
    AmbientStylePublication& operator=(const AmbientStylePublication&) = delete;

    const AmbientStyle& style() const { return published_.value(); }
    const AmbientStyle& own() const { return own_; }
    void setOwn(const AmbientStyle& own);
    // Applies `edit` to the own fields; true when they changed.
    bool edit(const std::function<void(AmbientStyle&)>& edit);

    // The merged style nearest above `item`; empty outside any publisher.
    static AmbientStyle nearest(QQuickItem* item);

private:
    // Publishes the merge once the change being handed down (if any) has reached every follower.
    void remerge() { remerge_.request(); }
    void publishMerged();

    AmbientStyle own_;
    ScopePublication<AmbientStyleValue> published_;
    QPointer<ScopeLink<AmbientStyleValue>> above_;
    QMetaObject::Connection aboveChanges_;
    // Last, so it leaves the waiting list before anything it would run is gone.
    ScopeWaveDeferral remerge_;
};

} // namespace varnel::vexa_kit
