#pragma once
// The colours and faces of the knowledge reading views, resolved from the kit theme's colour scheme:
// the Markdown view's text, tables and confidence badges, the document view's highlight, and the
// records the views hand to the kit's table, badge, filter, progress and step items.

#include "vexa_kit/theme/resolved_style.h"
#include "vexa_kit/theme/theme_data.h"

#include <QColor>
#include <QFont>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>

namespace varnel::renewal_app {

struct KnowledgeViewsLook {
    Q_GADGET
    Q_PROPERTY(QColor lowContainer MEMBER lowContainer)
    Q_PROPERTY(QColor highContainer MEMBER highContainer)
    Q_PROPERTY(QColor onSurface MEMBER onSurface)
    Q_PROPERTY(QColor onSurfaceVariant MEMBER onSurfaceVariant)
    Q_PROPERTY(QColor link MEMBER link)
    Q_PROPERTY(QColor highlight MEMBER highlight)
    Q_PROPERTY(QColor highlightBar MEMBER highlightBar)
    Q_PROPERTY(QFont paragraph MEMBER paragraph)
    Q_PROPERTY(QFont heading1 MEMBER heading1)
    Q_PROPERTY(QFont heading2 MEMBER heading2)
    Q_PROPERTY(QFont heading3 MEMBER heading3)
    Q_PROPERTY(QFont code MEMBER code)
    Q_PROPERTY(QFont ruleId MEMBER ruleId)
    Q_PROPERTY(QFont rule MEMBER rule)
    Q_PROPERTY(QFont enforced MEMBER enforced)
    Q_PROPERTY(QFont ruleOther MEMBER ruleOther)
    Q_PROPERTY(QFont plain MEMBER plain)
    Q_PROPERTY(QFont header MEMBER header)
    Q_PROPERTY(QColor headerColor MEMBER headerColor)

public:
    QColor lowContainer;
    QColor highContainer;
    QColor onSurface;
    QColor onSurfaceVariant;
    QColor link;
    QColor highlight;
    QColor highlightBar;
    QFont paragraph;
    QFont heading1;
    QFont heading2;
    QFont heading3;
    QFont code;
    // The table's cell faces, by KnowledgeTableCell::Face.
    QFont ruleId;
    QFont rule;
    QFont enforced;
    QFont ruleOther;
    QFont plain;
    QFont header;
    QColor headerColor;

    bool operator==(const KnowledgeViewsLook&) const = default;
};

KnowledgeViewsLook resolveKnowledgeViews(const vexa_kit::ThemeData& theme);

class KnowledgeViewsStyle : public vexa_kit::ResolvedStyleOf<KnowledgeViewsLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::renewal_app::KnowledgeViewsLook value READ value NOTIFY valueChanged)

public:
    using ResolvedStyleOf::ResolvedStyleOf;

    // A cell face's colour and line height (the faces differ in both).
    Q_INVOKABLE QColor cellColor(int face) const;
    Q_INVOKABLE static double cellLineHeight(int face);
    Q_INVOKABLE QFont cellFont(int face) const;

    // The kit views' records: the knowledge table, a confidence badge of a KnowledgeConfidence, the
    // tabs filter's item size, the rebuild bar and a step item whose own icon is hidden.
    Q_INVOKABLE void styleTable(QObject* tableStyle) const;
    Q_INVOKABLE void styleConfidenceBadge(QObject* badgeStyle, int confidence) const;
    Q_INVOKABLE static void styleTabs(QObject* filter, double itemSize);
    Q_INVOKABLE static void styleProgress(QObject* progressStyle);
    Q_INVOKABLE static void styleStep(QObject* stepStyle, bool hideIcon);
    // A kit button's height and corner radius (the reorganise and answer buttons).
    Q_INVOKABLE static void styleButton(QObject* buttonStyle, double height, double radius);

protected:
    KnowledgeViewsLook resolve(const vexa_kit::ThemeData& theme) const override { return resolveKnowledgeViews(theme); }
};

} // namespace varnel::renewal_app

Q_DECLARE_METATYPE(varnel::renewal_app::KnowledgeViewsLook)
