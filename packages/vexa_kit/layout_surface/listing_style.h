/*
 * Offers two sets of theme-derived measures to QML as plain values. Each set has a free resolve
 * function that computes it and a style object whose resolve override calls that function with the
 * theme. The style objects add no inputs of their own, so they have no setters here.
 */
#pragma once
// The listing row's and the panel header's measures: the row's padding above and below and the gap
// between its cells; the panel header's title style, bottom padding, spacing and least title width.

#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/theme/resolved_style.h"
#include "vexa_kit/theme/theme_data.h"

#include <QMarginsF>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

// QML reads the four sides as separate numbers, since the margins themselves are not a property.
struct ResolvedListing {
    Q_GADGET
    Q_PROPERTY(double paddingLeft READ paddingLeft)
    Q_PROPERTY(double paddingTop READ paddingTop)
    Q_PROPERTY(double paddingRight READ paddingRight)
    Q_PROPERTY(double paddingBottom READ paddingBottom)
    Q_PROPERTY(double gap MEMBER gap)

public:
    QMarginsF padding;
    double gap = 0;

    double paddingLeft() const { return padding.left(); }
    double paddingTop() const { return padding.top(); }
    double paddingRight() const { return padding.right(); }
    double paddingBottom() const { return padding.bottom(); }
    // Defaulted, so a field added later joins the comparison by itself; doubles are compared
    // exactly.
    bool operator==(const ResolvedListing&) const = default;
};

// The result already includes the theme's scaling, so a view must not scale it again.
ResolvedListing resolveListing(const ThemeData& theme);

struct ResolvedPanelHeader {
    Q_GADGET
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle titleStyle MEMBER titleStyle)
    Q_PROPERTY(double paddingBottom READ paddingBottom)
    Q_PROPERTY(double spacing MEMBER spacing)
    Q_PROPERTY(double minTitleWidth MEMBER minTitleWidth)

public:
    DisplayTextStyle titleStyle;
    // Only the bottom side is offered to QML; resolvePanelHeader passes 0 for the other three.
    QMarginsF padding;
    double spacing = 0;
    double minTitleWidth = 0;

    double paddingBottom() const { return padding.bottom(); }
    bool operator==(const ResolvedPanelHeader&) const = default;
};

ResolvedPanelHeader resolvePanelHeader(const ThemeData& theme);

class ListingStyle : public ResolvedStyleOf<ResolvedListing> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ResolvedListing value READ value NOTIFY valueChanged)

public:
    explicit ListingStyle(QObject* parent = nullptr) : ResolvedStyleOf<ResolvedListing>(parent) {}

protected:
    ResolvedListing resolve(const ThemeData& theme) const override { return resolveListing(theme); }
};

class PanelHeaderStyle : public ResolvedStyleOf<ResolvedPanelHeader> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ResolvedPanelHeader value READ value NOTIFY valueChanged)

public:
    explicit PanelHeaderStyle(QObject* parent = nullptr) : ResolvedStyleOf<ResolvedPanelHeader>(parent) {}

protected:
    ResolvedPanelHeader resolve(const ThemeData& theme) const override { return resolvePanelHeader(theme); }
};

} // namespace varnel::vexa_kit

// These stay outside the namespace with full names, because the macro specialises a template of
// Qt's own.
Q_DECLARE_METATYPE(varnel::vexa_kit::ResolvedListing)
Q_DECLARE_METATYPE(varnel::vexa_kit::ResolvedPanelHeader)
