#pragma once
// The kit side of press-and-glide over an open menu (the design core's CoreContextMenuGlide drives
// it): a MenuGlideRegistry measures the rows of one open menu, highlights one by index and activates
// one by index. Rows join the registry of the nearest MenuGlideScope through a MenuGlideRowLink in
// their view, in the order they join (display order, top to bottom); indexes passed to `highlight`
// and `activate` are into the snapshot of the last `measure`, and others are ignored.

#include "vexa_kit/scroll/kit_frame_link.h"
#include "vexa_kit/theme/scope_link.h"

#include "vexa_core/context_menu/context_menu_geometry.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

// A row a glide can drive.
class MenuGlideRow {
public:
    virtual ~MenuGlideRow() = default;
    virtual void glideHighlight(bool on) = 0;
    virtual void glideActivate() = 0;
    // The row's rectangle in window coordinates; none while it has none.
    virtual std::optional<vexa_core::CoreMenuBox> glideBox() const = 0;
    // Whether the row would accept a press.
    virtual bool glideEnabled() const = 0;
};

// The rectangle of `item` in window coordinates; none without an item or a window.
std::optional<vexa_core::CoreMenuBox> menuGlideBoxOf(const QQuickItem* item);

class MenuGlideRegistry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A MenuGlideRegistry comes from an opening context menu.")

public:
    explicit MenuGlideRegistry(QObject* parent = nullptr);

    // The view that holds the menu's rows (keyed "menu glide panel"); boxes are clipped to it.
    void setPanel(QQuickItem* panel) { panel_ = panel; }
    QQuickItem* panel() const { return panel_; }

    void registerRow(MenuGlideRow* row);
    void unregisterRow(MenuGlideRow* row);
    const QList<MenuGlideRow*>& rows() const { return rows_; }

    QList<vexa_core::CoreGlideTarget> measure();
    void highlight(std::optional<int> index);
    void activate(int index);
    void clear();

    static constexpr const char* panelKey = "menu glide panel";

private:
    QList<MenuGlideRow*> rows_;
    QList<MenuGlideRow*> measured_;
    MenuGlideRow* highlighted_ = nullptr;
    QPointer<QQuickItem> panel_;
};

struct MenuGlideRegistryValue {
    using Value = QPointer<MenuGlideRegistry>;
    static bool same(const Value& a, const Value& b) { return a == b; }
};

// Carries a registry to the rows below it.
class MenuGlideScope : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit MenuGlideScope(QQuickItem* parent = nullptr);

    void setRegistry(MenuGlideRegistry* registry) { published_.set(registry); }
    MenuGlideRegistry* registry() const { return published_.value(); }

    // The registry of the nearest scope above `item`, looked up without following it.
    static MenuGlideRegistry* maybeOf(QQuickItem* item);

private:
    ScopePublication<MenuGlideRegistryValue> published_{this, nullptr};
};

// The glide side of a menu row's view: it joins the nearest scope's registry while in a window,
// takes highlights (`highlighted`) and reports activations (`activated`).
class MenuGlideRowLink : public QQuickItem, public MenuGlideRow {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool accepts READ glideEnabled WRITE setAccepts NOTIFY acceptsChanged)
    Q_PROPERTY(bool highlighted READ highlighted NOTIFY highlightedChanged)

public:
    explicit MenuGlideRowLink(QQuickItem* parent = nullptr);
    ~MenuGlideRowLink() override;

    bool highlighted() const { return highlighted_; }
    void setAccepts(bool accepts);
    MenuGlideRegistry* registry() const { return registry_; }
    void setFrameScheduler(FrameScheduler* scheduler) { frames_.setFrameScheduler(scheduler); }

    void glideHighlight(bool on) override;
    void glideActivate() override;
    std::optional<vexa_core::CoreMenuBox> glideBox() const override { return menuGlideBoxOf(this); }
    bool glideEnabled() const override { return accepts_; }

signals:
    void acceptsChanged();
    void highlightedChanged();
    void activated();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void join();

    QPointer<MenuGlideRegistry> registry_;
    KitFrameLink frames_{this};
    bool accepts_ = false;
    bool highlighted_ = false;
};

} // namespace varnel::vexa_kit
