#pragma once
// Sits between the pieces of one scroll view and the registrar above it, passing pieces on only once
// they have been laid out (layout_gate.h). It publishes a registrar to the items below it: its own,
// whose target is the registrar above; the one above when that is itself a gated scope's, so a
// scroll view nested in another is gated once, by the outer gate; none when there is none above.
// In QML it passes its children through unchanged.

#include "vexa_kit/scroll/kit_frame_link.h"
#include "vexa_kit/scroll/layout_gate.h"
#include "vexa_kit/theme/scope_link.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace varnel::vexa_kit {

// Any item that collects selectables publishes its registrar under this kind.
struct SelectionRegistrarValue {
    using Value = SelectionRegistrar*;
};

class LayoutGatedSelectionScope : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit LayoutGatedSelectionScope(QQuickItem* parent = nullptr);
    ~LayoutGatedSelectionScope() override;

    LayoutGatedSelectionRegistrar& registrar();
    // The registrar above the scope; null when there is none.
    SelectionRegistrar* parentRegistrar() const;
    // What the items below the scope register with.
    SelectionRegistrar* published() const { return published_.value(); }

    // The registrar in force at `item`; null outside any.
    static SelectionRegistrar* maybeOf(QQuickItem* item);

    // Not owned; must outlive the scope. Default: the engine's services.
    void setFrameScheduler(FrameScheduler* scheduler) { frames_.setFrameScheduler(scheduler); }
    // Starts following the registrar above; C++ owners call it as QML does.
    void componentComplete() override;

private:
    void dependenciesChanged();

    KitFrameLink frames_;
    std::unique_ptr<LayoutGatedSelectionRegistrar> registrar_;
    QPointer<ScopeLink<SelectionRegistrarValue>> above_;
    ScopePublication<SelectionRegistrarValue> published_{this, nullptr};
};

} // namespace varnel::vexa_kit
