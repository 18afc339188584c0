#pragma once
// The side bar's fixed measures for its QML, and the hand-over of its records to the kit views' style
// objects it is given: the count's badge (`badge`: a BadgeStyle), the heading (`heading`: a
// SidebarSectionStyle) and the collapsed rule (`rule`: a DividerStyle). Each gets its record as soon
// as it is set.

#include "ui/navigation/varnel_navigation_styles.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace varnel::ui {

class VarnelNavigationLook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* badge READ badge WRITE setBadge NOTIFY targetsChanged)
    Q_PROPERTY(QObject* heading READ heading WRITE setHeading NOTIFY targetsChanged)
    Q_PROPERTY(QObject* rule READ rule WRITE setRule NOTIFY targetsChanged)
    Q_PROPERTY(double collapsedRowBox MEMBER collapsedRowBox_ CONSTANT)
    Q_PROPERTY(double collapsedRuleWidth MEMBER collapsedRuleWidth_ CONSTANT)
    Q_PROPERTY(double collapsedSectionHeight MEMBER collapsedSectionHeight_ CONSTANT)
    Q_PROPERTY(double sectionSpaceBelow MEMBER sectionSpaceBelow_ CONSTANT)
    Q_PROPERTY(double toggleIconSize MEMBER toggleIconSize_ CONSTANT)

public:
    using QObject::QObject;

    QObject* badge() const { return badge_; }
    void setBadge(QObject* badge);
    QObject* heading() const { return heading_; }
    void setHeading(QObject* heading);
    QObject* rule() const { return rule_; }
    void setRule(QObject* rule);

signals:
    void targetsChanged();

private:
    double collapsedRowBox_ = VarnelNavigationMeasures::collapsedRowBox;
    double collapsedRuleWidth_ = VarnelNavigationMeasures::collapsedRuleWidth;
    double collapsedSectionHeight_ = VarnelNavigationMeasures::collapsedSectionHeight;
    double sectionSpaceBelow_ = VarnelNavigationMeasures::sectionSpaceBelow;
    double toggleIconSize_ = VarnelNavigationMeasures::toggleIconSize;
    QPointer<QObject> badge_;
    QPointer<QObject> heading_;
    QPointer<QObject> rule_;
};

} // namespace varnel::ui
