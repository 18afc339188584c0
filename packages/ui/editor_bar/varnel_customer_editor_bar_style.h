#pragma once
// The customer editor bar's look and rules for QML: the bottom rule's colour, the switcher's texts,
// the kit records the bar hands its buttons, avatar, badges and mode filter, and the folding and
// segment rules of VarnelCustomerEditorBar in the forms QML binds to.

#include "ui/editor_bar/varnel_customer_editor_bar.h"
#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/theme/resolved_style.h"

#include "vexa_core/component/contracts/badge/core_badge_style.h"
#include "vexa_core/component/contracts/button/core_button_style.h"
#include "vexa_core/component/contracts/filter/core_filter_style.h"

#include <QColor>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace varnel::ui {

struct VarnelCustomerEditorBarLook {
    Q_GADGET
    Q_PROPERTY(QColor rule MEMBER rule)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle appName MEMBER appName)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle avatarText MEMBER avatarText)

public:
    QColor rule;
    vexa_kit::DisplayTextStyle appName;
    vexa_kit::DisplayTextStyle avatarText;

    bool operator==(const VarnelCustomerEditorBarLook&) const = default;
};

VarnelCustomerEditorBarLook resolveVarnelCustomerEditorBar(const vexa_kit::ThemeData& theme);

// The records the bar gives the kit views it holds.
vexa_core::CoreButtonStyle varnelCustomerEditorSwitcherStyle();
vexa_core::CoreButtonStyle varnelCustomerEditorActionStyle(bool compact);
vexa_core::CoreBadgeStyle varnelCustomerEditorBadgeStyle();
vexa_core::CoreFilterStyle varnelCustomerEditorFilterStyle();

class VarnelCustomerEditorBarStyle : public vexa_kit::ResolvedStyleOf<VarnelCustomerEditorBarLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::ui::VarnelCustomerEditorBarLook value READ value NOTIFY valueChanged)

public:
    // In VarnelCustomerEditorMode's order.
    enum Mode { Chat, Code, Preview };
    Q_ENUM(Mode)

    explicit VarnelCustomerEditorBarStyle(QObject* parent = nullptr);

    // {large, compact, iconSegments, padding, switcherMaxWidth} for the bar's width and the window's
    // text scale factor.
    Q_INVOKABLE QVariantMap layout(double width, double textScale) const;
    // The mode filter's options as {value (a Mode), label, icon (a kit icon name)}.
    Q_INVOKABLE QVariantList segments(bool codeAvailable) const;
    // `mode` when it is one of the segments, else undefined, which the filter selects nowhere.
    Q_INVOKABLE QVariant selectedValue(int mode, bool codeAvailable) const;
    Q_INVOKABLE QString appInitial(const QString& appName) const { return VarnelCustomerEditorBar::appInitial(appName); }
    Q_INVOKABLE QString appTooltip(const QString& appName) const { return VarnelCustomerEditorBar::appTooltip(appName); }
    Q_INVOKABLE QString historyLabel(qint64 count) const { return VarnelCustomerEditorBar::historyLabel(count); }
    Q_INVOKABLE bool switcherEnabled(bool canSelectApp, int apps) const
    {
        return VarnelCustomerEditorBar::switcherEnabled(canSelectApp, apps);
    }

    // Hand a kit view's style object (a `ButtonStyle`, `AvatarStyle`, `BadgeStyle`) or the filter view
    // the bar's record.
    Q_INVOKABLE void styleSwitcher(QObject* buttonStyle) const;
    Q_INVOKABLE void styleAction(QObject* buttonStyle, bool compact) const;
    Q_INVOKABLE void styleAvatar(QObject* avatarStyle) const;
    Q_INVOKABLE void styleBadge(QObject* badgeStyle) const;
    Q_INVOKABLE void styleFilter(QObject* filter) const;

protected:
    VarnelCustomerEditorBarLook resolve(const vexa_kit::ThemeData& theme) const override;
};

} // namespace varnel::ui

Q_DECLARE_METATYPE(varnel::ui::VarnelCustomerEditorBarLook)
