/*
 * Gives QML one object for both styling and filling the usage views: the resolved look in `value`,
 * and invokable helpers for the figures. The inline helpers pass their arguments straight to
 * VarnelUsageOverview, while those defined in the source file first turn QVariants into typed
 * values or records. Bar heights need two steps: `peak` over the full list of days, then
 * `barHeight` with that same peak, so that the bars share one scale.
 */
#pragma once
// The look of the usage overview and the AI usage card, and the overview's figures for QML. Texts
// are the interface face, line height 1.5 in the overview and 1.4 on the card.

#include "ui/usage/varnel_usage_overview.h"
#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace varnel::ui {

// A value type that QML reads by property. The property types carry their full namespaces because
// moc records them as text, and a shortened name may not match the registered type.
struct VarnelUsageLook {
    Q_GADGET
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle period MEMBER period)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle title MEMBER title)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle panelTitle MEMBER panelTitle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle empty MEMBER empty)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle actorName MEMBER actorName)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle actorCount MEMBER actorCount)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle actorDetail MEMBER actorDetail)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle other MEMBER other)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle cardTitle MEMBER cardTitle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle cardPercent MEMBER cardPercent)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle cardCaption MEMBER cardCaption)
    Q_PROPERTY(QColor panelFill MEMBER panelFill)
    Q_PROPERTY(QColor bar MEMBER bar)
    Q_PROPERTY(QColor costUnknownBar MEMBER costUnknownBar)
    Q_PROPERTY(QColor track MEMBER track)
    Q_PROPERTY(QColor fill MEMBER fill)
    Q_PROPERTY(QColor rule MEMBER rule)

public:
    // The text styles are already converted for one theme, so a look has to be resolved again when
    // the theme changes.
    vexa_kit::DisplayTextStyle period;
    vexa_kit::DisplayTextStyle title;
    vexa_kit::DisplayTextStyle panelTitle;
    vexa_kit::DisplayTextStyle empty;
    vexa_kit::DisplayTextStyle actorName;
    vexa_kit::DisplayTextStyle actorCount;
    vexa_kit::DisplayTextStyle actorDetail;
    vexa_kit::DisplayTextStyle other;
    vexa_kit::DisplayTextStyle cardTitle;
    vexa_kit::DisplayTextStyle cardPercent;
    vexa_kit::DisplayTextStyle cardCaption;
    QColor panelFill;
    QColor bar;
    QColor costUnknownBar;
    QColor track;
    QColor fill;
    // Resolves to the same colour as `track`; the two are separate fields, so either can change
    // alone.
    QColor rule;

    // Compares member by member, so a new field is covered at once but needs an equality of its
    // own, or this operator is deleted.
    bool operator==(const VarnelUsageLook&) const = default;
};

// Can be called without a style object; VarnelUsageStyle::resolve returns its result unchanged.
VarnelUsageLook resolveVarnelUsage(const vexa_kit::ThemeData& theme);

// Numbers from QML are integers or undefined; undefined is an absent value.
std::optional<qint64> varnelUsageCount(const QVariant& value);

// `value` and its signal come from the base. The property is declared here because moc does not
// support Q_OBJECT in a class template, which the base is.
class VarnelUsageStyle : public vexa_kit::ResolvedStyleOf<VarnelUsageLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::ui::VarnelUsageLook value READ value NOTIFY valueChanged)
    Q_PROPERTY(QString note READ note CONSTANT)

public:
    explicit VarnelUsageStyle(QObject* parent = nullptr);

    static QString note() { return VarnelUsageOverview::note(); }

    // JavaScript numbers are doubles, so whole counts from QML are exact up to 2^53.
    Q_INVOKABLE QString number(qint64 value) const { return VarnelUsageOverview::number(value); }
    // The four tiles as {label, value (undefined when absent), unit (undefined when none), caption}.
    Q_INVOKABLE QVariantList stats(const QVariant& usagePercent, const QString& usageCaption, qint64 requests,
                                   const QString& requestCaption, const QVariant& deployments,
                                   const QVariant& productionDeployments, const QVariant& stagingDeployments,
                                   const QVariant& previewLinks) const;
    Q_INVOKABLE bool fixedLayout(double width) const { return VarnelUsageOverview::fixedLayout(width); }
    Q_INVOKABLE double tileWidth(double available) const { return VarnelUsageOverview::tileWidth(available); }
    // Converts the whole list on each call, so keep the result for a chart rather than asking
    // again for each bar.
    Q_INVOKABLE qint64 peak(const QVariantList& days) const;
    Q_INVOKABLE double barHeight(qint64 requests, qint64 peak, double plotHeight) const
    {
        return VarnelUsageOverview::barHeight(requests, peak, plotHeight);
    }
    // Takes a VarnelUsageDay or a plain object with the same field names.
    Q_INVOKABLE QString barLabel(const QVariant& day) const;
    Q_INVOKABLE QString chartLabel(int days) const { return VarnelUsageOverview::chartLabel(days); }
    // Clamped, where sharePercent is not: 300 requests of a total of 200 fill the bar at 1 but
    // read "150%".
    Q_INVOKABLE double shareFraction(qint64 requests, qint64 total) const { return VarnelUsageOverview::shareFraction(requests, total); }
    Q_INVOKABLE QString sharePercent(qint64 requests, qint64 total) const { return VarnelUsageOverview::sharePercent(requests, total); }
    Q_INVOKABLE QString otherRequests(qint64 count) const { return VarnelUsageOverview::otherRequests(count); }
    Q_INVOKABLE QString cardPercent(const QVariant& percent) const;
    // Takes a ratio and keeps its fractional part, unlike its two neighbours, which take a whole
    // percent.
    Q_INVOKABLE double cardFraction(const QVariant& ratio) const;
    Q_INVOKABLE QString cardBarValue(const QVariant& percent) const;
    // Hands a kit `Stat`'s `look` the overview's tile record.
    Q_INVOKABLE void styleStat(QObject* statStyle) const;

protected:
    VarnelUsageLook resolve(const vexa_kit::ThemeData& theme) const override;
};

} // namespace varnel::ui

// Has to stand outside the namespace with the full name, because it specialises a Qt template at
// global scope.
Q_DECLARE_METATYPE(varnel::ui::VarnelUsageLook)
