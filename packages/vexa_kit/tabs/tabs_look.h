#pragma once
// The tab strip's resolved style for QML: resolveTabs for the theme, text scale and reduced motion
// where it is declared, the variant and size, and the caller's style record from C++. It also holds
// the strip's entries and gives QML their labels.

#include "vexa_kit/tabs/tab_entry.h"
#include "vexa_kit/tabs/tabs_style.h"
#include "vexa_kit/media/text_scale.h"
#include "vexa_kit/motion/reduced_motion_scope.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QPointer>
#include <QQmlListProperty>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class TabsStyle : public ResolvedStyleOf<ResolvedTabs> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ResolvedTabs value READ value NOTIFY valueChanged)
    Q_PROPERTY(Variant variant READ variant WRITE setVariant NOTIFY inputsChanged)
    Q_PROPERTY(Size size READ size WRITE setSize NOTIFY inputsChanged)
    // The strip's `items`, as QML declares them.
    Q_PROPERTY(QQmlListProperty<varnel::vexa_kit::TabEntry> entries READ entries NOTIFY entriesChanged)
    Q_PROPERTY(QStringList labels READ labels NOTIFY entriesChanged)

public:
    // In the design core's order.
    enum Variant { Pill, Underline };
    Q_ENUM(Variant)
    enum Size { Sm, Md, Lg };
    Q_ENUM(Size)

    using ResolvedStyleOf::ResolvedStyleOf;

    Variant variant() const { return variant_; }
    void setVariant(Variant variant);
    Size size() const { return size_; }
    void setSize(Size size);
    QQmlListProperty<TabEntry> entries();
    void setEntries(const QList<TabEntry*>& entries);
    QStringList labels() const;
    void setStyle(const std::optional<vexa_core::CoreTabsStyle>& style) { update(style_, style); }
    void componentComplete() override;

signals:
    void inputsChanged();
    void entriesChanged();

protected:
    ResolvedTabs resolve(const ThemeData& theme) const override;

private:
    Variant variant_ = Underline;
    Size size_ = Md;
    static void appendEntry(QQmlListProperty<TabEntry>* list, TabEntry* entry);
    static qsizetype entryCount(QQmlListProperty<TabEntry>* list);
    static TabEntry* entryAt(QQmlListProperty<TabEntry>* list, qsizetype index);
    static void clearEntries(QQmlListProperty<TabEntry>* list);

    QList<TabEntry*> entries_;
    QList<QMetaObject::Connection> entryLinks_;
    std::optional<vexa_core::CoreTabsStyle> style_;
    QPointer<ScopeLink<TextScaleValue>> textScale_;
    QPointer<ScopeLink<ReducedMotionValue>> reducedMotion_;
};

} // namespace varnel::vexa_kit
