#pragma once
// The navigation bar's resolved style for QML: resolveNavigationBar for the theme, glass depth,
// reduced motion, text direction and window padding where it is declared; the entries' natural
// widths (measured in the labels' fonts under the window's text scale) and their fit into the width
// given; the compaction state; and the coalesced row-end badge widths. Items of the bar read the
// bar's resolution through it. A caller's style record comes from C++.

#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/media/media_data_scope.h"
#include "vexa_kit/media/text_scale.h"
#include "vexa_kit/motion/reduced_motion_scope.h"
#include "vexa_kit/navigation_bar/navigation_bar_entry.h"
#include "vexa_kit/navigation_bar/navigation_bar_style.h"
#include "vexa_kit/navigation_bar/navigation_row_fit.h"
#include "vexa_kit/surface/surface_corners.h"
#include "vexa_kit/theme/resolved_style.h"

#include "vexa_core/component/contracts/navigation_bar/core_navigation_scroll_compaction.h"

#include <QColor>
#include <QHash>
#include <QMetaType>
#include <QPointer>
#include <QQmlListProperty>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class FrameScheduler;

struct NavigationBarLook {
    Q_GADGET
    Q_PROPERTY(QColor backgroundColor READ backgroundColor)
    Q_PROPERTY(double paddingLeft READ paddingLeft)
    Q_PROPERTY(double paddingTop READ paddingTop)
    Q_PROPERTY(double paddingRight READ paddingRight)
    Q_PROPERTY(double paddingBottom READ paddingBottom)
    Q_PROPERTY(double marginLeft READ marginLeft)
    Q_PROPERTY(double marginTop READ marginTop)
    Q_PROPERTY(double marginRight READ marginRight)
    Q_PROPERTY(double marginBottom READ marginBottom)
    // Qt Quick's Rectangle rounds every corner alike: the top-left one stands for them.
    Q_PROPERTY(double radius READ radius)
    Q_PROPERTY(varnel::vexa_kit::SurfaceCorners corners READ corners)
    Q_PROPERTY(bool hasTopBorder READ hasTopBorder)
    Q_PROPERTY(QColor topBorderColor READ topBorderColor)
    Q_PROPERTY(double topBorderWidth READ topBorderWidth)
    Q_PROPERTY(bool hasSideBorder READ hasSideBorder)
    Q_PROPERTY(QColor sideBorderColor READ sideBorderColor)
    Q_PROPERTY(double sideBorderWidth READ sideBorderWidth)
    Q_PROPERTY(bool glassSurface READ glassSurface)
    Q_PROPERTY(bool glassTrack READ glassTrack)
    // The lens refracts: it has a refraction, shader filters run, the program is loaded and motion is
    // not reduced. Then the lens lies over a backdrop pass of the items running `lensProgram`.
    Q_PROPERTY(bool lensRefracts MEMBER lensRefracts)
    Q_PROPERTY(QString lensProgram MEMBER lensProgram)
    Q_PROPERTY(double itemSpacing READ itemSpacing)
    Q_PROPERTY(double itemRadius READ itemRadius)
    Q_PROPERTY(double touchTargetSize READ touchTargetSize)
    Q_PROPERTY(QColor indicatorColor READ indicatorColor)
    Q_PROPERTY(QColor lensEdgeColor MEMBER lensEdgeColor)
    Q_PROPERTY(bool highContrast MEMBER highContrast)
    Q_PROPERTY(double compactScale READ compactScale)
    Q_PROPERTY(int compactDurationMs READ compactDurationMs)
    Q_PROPERTY(int stateDurationMs READ stateDurationMs)
    Q_PROPERTY(QColor dividerColor READ dividerColor)
    Q_PROPERTY(double dividerThickness READ dividerThickness)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle sectionLabel READ sectionLabel)
    Q_PROPERTY(double sectionPaddingLeft READ sectionPaddingLeft)
    Q_PROPERTY(double sectionPaddingTop READ sectionPaddingTop)
    Q_PROPERTY(double sectionPaddingRight READ sectionPaddingRight)
    Q_PROPERTY(double sectionPaddingBottom READ sectionPaddingBottom)
    Q_PROPERTY(QVariant surfaceBlurValue READ surfaceBlurValue)
    Q_PROPERTY(QVariant sheenValue READ sheenValue)

public:
    ResolvedNavigationBar bar;
    bool lensRefracts = false;
    QString lensProgram;
    QColor lensEdgeColor;
    bool highContrast = false;

    QColor backgroundColor() const { return bar.backgroundColor; }
    double paddingLeft() const { return bar.padding.left(); }
    double paddingTop() const { return bar.padding.top(); }
    double paddingRight() const { return bar.padding.right(); }
    double paddingBottom() const { return bar.padding.bottom(); }
    double marginLeft() const { return bar.margin.left(); }
    double marginTop() const { return bar.margin.top(); }
    double marginRight() const { return bar.margin.right(); }
    double marginBottom() const { return bar.margin.bottom(); }
    double radius() const { return bar.borderRadius.topLeft; }
    SurfaceCorners corners() const { return {bar.borderRadius}; }
    bool hasTopBorder() const { return bar.topBorder.has_value(); }
    QColor topBorderColor() const { return bar.topBorder ? bar.topBorder->color : QColor(); }
    double topBorderWidth() const { return bar.topBorder ? bar.topBorder->width : 0; }
    bool hasSideBorder() const { return bar.sideBorder.has_value(); }
    QColor sideBorderColor() const { return bar.sideBorder ? bar.sideBorder->color : QColor(); }
    double sideBorderWidth() const { return bar.sideBorder ? bar.sideBorder->width : 0; }
    bool glassSurface() const { return bar.glassSurface; }
    bool glassTrack() const { return bar.glassTrack; }
    double itemSpacing() const { return bar.itemSpacing; }
    double itemRadius() const { return bar.itemBorderRadius.topLeft; }
    double touchTargetSize() const { return bar.touchTargetSize; }
    QColor indicatorColor() const { return bar.indicatorColor; }
    double compactScale() const { return bar.compactScale; }
    int compactDurationMs() const { return int(bar.compactDuration.count()); }
    int stateDurationMs() const { return int(std::chrono::duration_cast<std::chrono::milliseconds>(bar.stateDuration).count()); }
    QColor dividerColor() const { return bar.dividerColor; }
    double dividerThickness() const { return bar.dividerThickness; }
    DisplayTextStyle sectionLabel() const { return {bar.sectionLabelStyle}; }
    double sectionPaddingLeft() const { return bar.sectionLabelPadding.left(); }
    double sectionPaddingTop() const { return bar.sectionLabelPadding.top(); }
    double sectionPaddingRight() const { return bar.sectionLabelPadding.right(); }
    double sectionPaddingBottom() const { return bar.sectionLabelPadding.bottom(); }
    QVariant surfaceBlurValue() const { return bar.blurRadius ? QVariant(*bar.blurRadius) : QVariant(); }
    QVariant sheenValue() const { return bar.sheen ? QVariant::fromValue(*bar.sheen) : QVariant(); }
    // The refraction the lens's pass draws at `activation` (as BackdropPass reads it); null while the
    // lens does not refract.
    Q_INVOKABLE QVariant lensPassRefraction(double activation) const;

    bool operator==(const NavigationBarLook&) const = default;
};

// The lens's refraction at `activation`: its lens, strength and dispersion grow with 1 − (1 − a)², so
// the bend comes up quickly as the lens rises and fades out gently as it falls.
vexa_core::CoreSurfaceRefraction lensRefractionAt(const vexa_core::CoreSurfaceRefraction& refraction, double activation);

// The entries' fit as QML reads it.
struct NavigationRowLook {
    Q_GADGET
    Q_PROPERTY(bool fitted MEMBER fitted)
    Q_PROPERTY(double spacing MEMBER spacing)
    Q_PROPERTY(QList<double> widths MEMBER widths)
    Q_PROPERTY(bool track MEMBER track)
    Q_PROPERTY(double minRowWidth MEMBER minRowWidth)
    Q_PROPERTY(double naturalWidth MEMBER naturalWidth)
    // Each entry's index among the items, -1 for other entries.
    Q_PROPERTY(QList<int> itemIndexes MEMBER itemIndexes)
    Q_PROPERTY(QList<int> kinds MEMBER kinds)
    // Where each entry starts along the row (placed by the alignment, mirrored right to left), and
    // the row's width.
    Q_PROPERTY(QList<double> starts MEMBER starts)
    Q_PROPERTY(double rowWidth MEMBER rowWidth)

public:
    bool fitted = false;
    double spacing = 0;
    QList<double> widths;
    bool track = false;
    double minRowWidth = 0;
    double naturalWidth = 0;
    QList<int> itemIndexes;
    QList<int> kinds;
    QList<double> starts;
    double rowWidth = 0;

    bool operator==(const NavigationRowLook&) const = default;
};

class NavigationBarStyle : public ResolvedStyleOf<NavigationBarLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::NavigationBarLook value READ value NOTIFY valueChanged)
    Q_PROPERTY(QQmlListProperty<varnel::vexa_kit::NavigationBarEntry> entries READ entries NOTIFY entriesChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY inputsChanged)
    // -1 takes the mode's default.
    Q_PROPERTY(int indicator READ indicator WRITE setIndicator NOTIFY inputsChanged)
    Q_PROPERTY(Compact compact READ compact WRITE setCompact NOTIFY inputsChanged)
    Q_PROPERTY(Alignment alignment READ alignment WRITE setAlignment NOTIFY inputsChanged)
    // The bar's incoming maximum width (infinite when unbounded).
    Q_PROPERTY(double maxWidth READ maxWidth WRITE setMaxWidth NOTIFY inputsChanged)
    // With compaction onScroll: the item whose vertical Flickables the bar follows.
    Q_PROPERTY(QQuickItem* scrollObserver READ scrollObserver WRITE setScrollObserver NOTIFY inputsChanged)
    Q_PROPERTY(varnel::vexa_kit::NavigationRowLook row READ row NOTIFY rowChanged)
    Q_PROPERTY(bool compacted READ compacted NOTIFY compactedChanged)

public:
    // In the design core's order.
    enum Compact { Never, OnScroll, Always };
    Q_ENUM(Compact)
    enum Alignment { Start, Center };
    Q_ENUM(Alignment)

    explicit NavigationBarStyle(QObject* parent = nullptr);
    ~NavigationBarStyle() override;

    QQmlListProperty<NavigationBarEntry> entries();
    void setEntries(const QList<NavigationBarEntry*>& entries);
    const QList<NavigationBarEntry*>& entryList() const { return entries_; }
    int selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int index);
    int indicator() const { return indicator_; }
    void setIndicator(int indicator);
    Compact compact() const { return compact_; }
    void setCompact(Compact compact);
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment alignment);
    double maxWidth() const { return maxWidth_; }
    void setMaxWidth(double width);
    QQuickItem* scrollObserver() const { return observer_; }
    void setScrollObserver(QQuickItem* observer);
    void setStyle(const std::optional<vexa_core::CoreNavigationBarStyle>& style);
    void setFrameScheduler(FrameScheduler* scheduler) { scheduler_ = scheduler; }

    NavigationRowLook row() const { return row_; }
    bool compacted() const;
    // The width a label takes on one line in `style` under the window's text scale.
    double labelWidth(const QString& label, const ToolkitTextStyle& style) const;
    // A row-end badge's width; the bar takes every report of one frame as one change.
    Q_INVOKABLE void reportRowEndBadgeWidth(int index, double width);
    const QHash<int, double>& rowEndBadgeWidths() const { return badgeWidths_; }
    // Feeds one vertical scroll of `flickable` (a Flickable below the observer) to the compaction.
    void handleContentScroll(QQuickItem* flickable, double delta);
    // Whether a scroll of `flickable` is the page content's, as the bar counts it.
    bool isContentScroll(QQuickItem* flickable) const;
    void componentComplete() override;

signals:
    void entriesChanged();
    void inputsChanged();
    void rowChanged();
    void compactedChanged();
    void rowEndBadgeWidthsChanged();

protected:
    NavigationBarLook resolve(const ThemeData& theme) const override;

private slots:
    void followedScrolled();

private:
    static void appendEntry(QQmlListProperty<NavigationBarEntry>* list, NavigationBarEntry* entry);
    static qsizetype entryCount(QQmlListProperty<NavigationBarEntry>* list);
    static NavigationBarEntry* entryAt(QQmlListProperty<NavigationBarEntry>* list, qsizetype index);
    static void clearEntries(QQmlListProperty<NavigationBarEntry>* list);
    QQuickItem* item() const { return qobject_cast<QQuickItem*>(parent()); }
    void refit();
    void newConfiguration();
    void followContent();
    void unfollow();

    QList<NavigationBarEntry*> entries_;
    QList<QMetaObject::Connection> entryLinks_;
    int selectedIndex_ = -1;
    int indicator_ = -1;
    Compact compact_ = Never;
    Alignment alignment_ = Center;
    double maxWidth_ = 0;
    std::optional<vexa_core::CoreNavigationBarStyle> style_;
    NavigationRowLook row_;
    vexa_core::CoreNavigationScrollCompaction compaction_;
    QPointer<QQuickItem> observer_;
    QList<QMetaObject::Connection> followLinks_;
    QHash<QQuickItem*, double> lastOffsets_;
    QHash<int, double> badgeWidths_;
    bool badgeRebuildPending_ = false;
    QPointer<FrameScheduler> scheduler_;
    QPointer<ScopeLink<TextScaleValue>> textScale_;
    QPointer<ScopeLink<ReducedMotionValue>> reducedMotion_;
    QPointer<ScopeLink<MediaDataValue>> media_;
};

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::NavigationBarLook)
Q_DECLARE_METATYPE(varnel::vexa_kit::NavigationRowLook)
