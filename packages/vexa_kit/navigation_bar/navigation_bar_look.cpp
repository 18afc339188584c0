/*
 * Resolves the bar's look from the theme and its place in the item tree, lays its entries out in a
 * row and tracks whether scrolling has compacted it. Changes to entries, selection or style go
 * through newConfiguration(), which expands a scrolled bar and ends in refit(). A newly resolved
 * value also leads to refit(), because the widths are measured with its text styles. In OnScroll
 * mode followContent() links the Flickables below the observer, and their movement feeds the
 * compaction through followedScrolled() and handleContentScroll().
 */
#include "vexa_kit/navigation_bar/navigation_bar_look.h"

#include "vexa_kit/animation/frame_scheduler.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/motion/motion_rules.h"
#include "vexa_kit/surface/outlined_container_internal.h"
#include "vexa_kit/surface/surface_backdrop.h"
#include "vexa_kit/theme/default_text_style.h"
#include "vexa_kit/theme/surface_depth.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/contracts/navigation_bar/core_navigation_label_mode.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <limits>

namespace varnel::vexa_kit {

using namespace vexa_core;

namespace {

// Gathers what the resolver needs from around the item. Without media data the bottom padding is
// 0, and a negative indicator is passed on as no choice.
ResolvedNavigationBar resolveFor(const ThemeData& theme, QQuickItem* item, int indicator,
                                 const std::optional<CoreNavigationBarStyle>& style)
{
    const std::optional<MediaData> media = MediaDataScope::maybeOf(item);
    const NavigationBarPlace place{.depth = SurfaceDepth::of(item),
                                   .reducedMotion = MotionRules::resolveReducedMotion(item),
                                   .rightToLeft = QGuiApplication::layoutDirection() == Qt::RightToLeft,
                                   .windowBottomPadding = media ? media->padding.bottom : 0};
    const auto chosen = indicator < 0 ? std::nullopt : std::optional(CoreNavigationSelectionIndicator(indicator));
    return resolveNavigationBar(theme, place, chosen, CoreNavigationBarMode::bar, style);
}

// A further vertical Flickable between a scrolled one and the observer owns the page's scrolling.
bool scrollsVertically(QQuickItem* flickable)
{
    const int direction = flickable->property("flickableDirection").toInt();
    // QQuickFlickable is private Qt API, so its enum values are spelled out here. Directions other
    // than these two count as vertical.
    constexpr int autoFlick = 0, horizontalFlick = 1;
    if (direction == horizontalFlick)
        return false;
    if (direction == autoFlick)
        return flickable->property("contentHeight").toDouble() > flickable->height();
    return true;
}

} // namespace

NavigationBarStyle::NavigationBarStyle(QObject* parent) : ResolvedStyleOf(parent)
{
    connect(this, &ResolvedStyle::valueChanged, this, &NavigationBarStyle::refit);
}

NavigationBarStyle::~NavigationBarStyle()
{
    unfollow();
}

QQmlListProperty<NavigationBarEntry> NavigationBarStyle::entries()
{
    // Passing `this` as the list's object is what lets the static functions below find their style
    // again.
    return {this, nullptr, &NavigationBarStyle::appendEntry, &NavigationBarStyle::entryCount,
            &NavigationBarStyle::entryAt, &NavigationBarStyle::clearEntries};
}

void NavigationBarStyle::setEntries(const QList<NavigationBarEntry*>& entries)
{
    // The old links go first, so an entry found in both lists is not connected twice and a removed
    // one no longer triggers a refit.
    for (const QMetaObject::Connection& link : std::as_const(entryLinks_))
        disconnect(link);
    entryLinks_.clear();
    entries_ = entries;
    for (NavigationBarEntry* entry : std::as_const(entries_)) {
        if (entry)
            entryLinks_ << connect(entry, &NavigationBarEntry::changed, this, [this] {
                newConfiguration();
                emit entriesChanged();
            });
    }
    newConfiguration();
    emit entriesChanged();
}

void NavigationBarStyle::appendEntry(QQmlListProperty<NavigationBarEntry>* list, NavigationBarEntry* entry)
{
    auto* style = static_cast<NavigationBarStyle*>(list->object);
    QList<NavigationBarEntry*> next = style->entries_;
    next << entry;
    // Goes through setEntries() so that the new entry gets its change link and the row is fitted
    // again.
    style->setEntries(next);
}

qsizetype NavigationBarStyle::entryCount(QQmlListProperty<NavigationBarEntry>* list)
{
    return static_cast<NavigationBarStyle*>(list->object)->entries_.size();
}

NavigationBarEntry* NavigationBarStyle::entryAt(QQmlListProperty<NavigationBarEntry>* list, qsizetype index)
{
    // value() answers an index outside the list with null instead of asserting.
    return static_cast<NavigationBarStyle*>(list->object)->entries_.value(index);
}

void NavigationBarStyle::clearEntries(QQmlListProperty<NavigationBarEntry>* list)
{
    static_cast<NavigationBarStyle*>(list->object)->setEntries({});
}

void NavigationBarStyle::setSelectedIndex(int index)
{
    if (index == selectedIndex_)
        return;
    selectedIndex_ = index;
    newConfiguration();
    emit inputsChanged();
}

void NavigationBarStyle::setIndicator(int indicator)
{
    if (indicator == indicator_)
        return;
    update(indicator_, indicator);
    newConfiguration();
    emit inputsChanged();
}

void NavigationBarStyle::setCompact(Compact compact)
{
    if (compact == compact_)
        return;
    // Read before the mode changes, since compacted() depends on it. Going from Never to Always,
    // newConfiguration() compares only after the switch and sees no difference, so the signal has
    // to come from here.
    const bool was = compacted();
    compact_ = compact;
    newConfiguration();
    // Starts following the content when the mode becomes OnScroll and drops the links when it
    // leaves it.
    followContent();
    if (compacted() != was)
        emit compactedChanged();
    emit inputsChanged();
}

void NavigationBarStyle::setAlignment(Alignment alignment)
{
    if (alignment == alignment_)
        return;
    alignment_ = alignment;
    // Alignment and maximum width only rearrange the row, so a bar compacted by scrolling stays
    // compacted, unlike after newConfiguration().
    refit();
    emit inputsChanged();
}

void NavigationBarStyle::setMaxWidth(double width)
{
    if (width == maxWidth_)
        return;
    maxWidth_ = width;
    refit();
    emit inputsChanged();
}

void NavigationBarStyle::setScrollObserver(QQuickItem* observer)
{
    if (observer == observer_)
        return;
    observer_ = observer;
    // The links and offsets belong to the old observer's Flickables, so they are rebuilt for the
    // new one.
    followContent();
    emit inputsChanged();
}

void NavigationBarStyle::setStyle(const std::optional<CoreNavigationBarStyle>& style)
{
    newConfiguration();
    update(style_, style);
}

void NavigationBarStyle::newConfiguration()
{
    // A bar given a new configuration starts expanded.
    const bool was = compacted();
    compaction_.reset();
    if (compacted() != was)
        emit compactedChanged();
    refit();
}

bool NavigationBarStyle::compacted() const
{
    switch (compact_) {
    case Never: return false;
    case OnScroll: return compaction_.compacted();
    case Always: return true;
    }
    return false;
}

double NavigationBarStyle::labelWidth(const QString& label, const ToolkitTextStyle& style) const
{
    QFont font = DefaultTextStyle::fontOf(style);
    const double scale = item() ? TextScale::of(item()) : 1;
    // pixelSize() is -1 for a font sized in points, which takes the other branch. Pixel sizes are
    // whole numbers: 13 at a scale of 1.3 is 16.9 and becomes 17. The floor of 1 is there because
    // QFont rejects a pixel size of 0.
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * scale))));
    else
        font.setPointSizeF(font.pointSizeF() * scale);
    return QFontMetricsF(font).horizontalAdvance(label);
}

void NavigationBarStyle::refit()
{
    const ResolvedNavigationBar& bar = value().bar;
    const CoreNavigationLabelMode labelMode = defaultLabelModeFor(CoreNavigationBarMode::bar, bar.glassTrack);
    QList<CoreNavigationItemKind> kinds;
    QList<double> widths;
    QList<int> itemIndexes;
    QList<int> kindValues;
    // Counts selectable items only, since selectedIndex_ ignores headings, dividers and gaps: an
    // item, a divider and another item get the indexes 0, -1 and 1.
    int i = 0;
    for (const NavigationBarItem& entry : navigationBarItemsOf(entries_)) {
        kinds << entry.kind;
        kindValues << int(entry.kind);
        itemIndexes << (entry.kind == CoreNavigationItemKind::item ? i : -1);
        const QString label = entry.label.value_or(QString());
        switch (entry.kind) {
        case CoreNavigationItemKind::item: {
            const bool shown = labelMode == CoreNavigationLabelMode::all
                    || (labelMode == CoreNavigationLabelMode::selected && selectedIndex_ == i);
            // The selected item is measured in its own style, whose text may be wider, so a change
            // of selection needs a refit.
            const ToolkitTextStyle& style = selectedIndex_ == i ? bar.selectedLabelStyle : bar.labelStyle;
            // A label that is hidden or empty is passed as no label rather than as a width of 0.
            widths << naturalItemWidth(bar, shown && !label.isEmpty() ? std::optional(labelWidth(label, style))
                                                                       : std::nullopt);
            ++i;
            break;
        }
        case CoreNavigationItemKind::section:
            widths << naturalSectionWidth(bar, labelWidth(label, bar.sectionLabelStyle));
            break;
        case CoreNavigationItemKind::divider: widths << naturalDividerWidth(bar); break;
        case CoreNavigationItemKind::spacer: widths << naturalGapWidth(1); break;
        }
    }
    const NavigationRowFit fit = fitNavigationRow(bar, kinds, widths, maxWidth_);
    // A fitted row takes the maximum width less the padding: 400 with 16 on each side leaves 368.
    // Otherwise it takes its natural width but at least the minimum, so 280 against a minimum of
    // 300 gives 300.
    const double rowWidth = fit.fitted ? maxWidth_ - bar.padding.left() - bar.padding.right()
                                       : std::max(fit.naturalWidth, fit.minRowWidth);
    NavigationRowLook next{.fitted = fit.fitted, .spacing = fit.spacing, .widths = fit.widths,
                                 .track = fit.track, .minRowWidth = fit.minRowWidth, .naturalWidth = fit.naturalWidth,
                                 .itemIndexes = itemIndexes, .kinds = kindValues};
    next.rowWidth = rowWidth;
    next.starts = placeNavigationRow(fit.widths, fit.spacing, rowWidth, CoreNavigationAlignment(int(alignment_)),
                                     QGuiApplication::layoutDirection() == Qt::RightToLeft);
    // Many triggers end here without moving anything; the comparison keeps them from causing a
    // needless layout.
    if (next == row_)
        return;
    row_ = next;
    emit rowChanged();
}

void NavigationBarStyle::reportRowEndBadgeWidth(int index, double width)
{
    // A repeated width is ignored, so a badge that reports the same size on each layout does not
    // keep asking for rebuilds.
    const auto known = badgeWidths_.constFind(index);
    if (known != badgeWidths_.constEnd() && *known == width)
        return;
    badgeWidths_.insert(index, width);
    if (badgeRebuildPending_)
        return;
    // Reports made before the callback runs share one signal: three badges measured in the same
    // frame cause a single rebuild.
    badgeRebuildPending_ = true;
    FrameScheduler* scheduler = scheduler_ ? scheduler_.data() : VexaKitServices::of(this).frameScheduler();
    if (!scheduler) {
        // With no scheduler the signal goes out at once. The flag is cleared first, as in the
        // callback below, so that a report made by a listener can ask for another rebuild.
        badgeRebuildPending_ = false;
        emit rowEndBadgeWidthsChanged();
        return;
    }
    scheduler->addPostFrameCallback(this, [this] {
        badgeRebuildPending_ = false;
        emit rowEndBadgeWidthsChanged();
    });
}

void NavigationBarStyle::unfollow()
{
    for (const QMetaObject::Connection& link : std::as_const(followLinks_))
        disconnect(link);
    followLinks_.clear();
    // The offsets are keyed by plain pointers and are only kept up to date by the links just cut,
    // so both go together.
    lastOffsets_.clear();
}

void NavigationBarStyle::followContent()
{
    // Starting from nothing keeps a Flickable from being linked twice when this runs again.
    unfollow();
    if (compact_ != OnScroll || !observer_)
        return;
    QList<QQuickItem*> pending{observer_};
    while (!pending.isEmpty()) {
        QQuickItem* next = pending.takeLast();
        // Leaves out the bar and everything inside it, so scrolling within the bar does not
        // compact it.
        if (next == item())
            continue;
        if (next->inherits("QQuickFlickable")) {
            // The present offset is the baseline: content at 300 that scrolls to 312 reports 12,
            // not 312.
            lastOffsets_.insert(next, next->property("contentY").toDouble());
            // The string form of connect needs no Flickable header. One slot serves them all and
            // tells them apart by sender().
            followLinks_ << connect(next, SIGNAL(contentYChanged()), this, SLOT(followedScrolled()));
            // Removes the key with its item, since a later item could be created at the same
            // address and inherit the old offset.
            followLinks_ << connect(next, &QObject::destroyed, this, [this, next] { lastOffsets_.remove(next); });
        }
        pending << next->childItems();
    }
}

void NavigationBarStyle::followedScrolled()
{
    auto* flickable = qobject_cast<QQuickItem*>(sender());
    if (!flickable)
        return;
    const double offset = flickable->property("contentY").toDouble();
    // A Flickable without a stored offset falls back to its current one, so its delta is 0.
    const double delta = offset - lastOffsets_.value(flickable, offset);
    lastOffsets_.insert(flickable, offset);
    handleContentScroll(flickable, delta);
}

void NavigationBarStyle::handleContentScroll(QQuickItem* flickable, double delta)
{
    if (compact_ != OnScroll || !isContentScroll(flickable))
        return;
    const double height = flickable->height();
    const double minExtent = flickable->property("originY").toDouble();
    // Content may start at an originY other than 0. With an origin of -50, a content height of
    // 1000 and a view height of 600, the offsets run from -50 to 350; content shorter than the
    // view gives an empty range.
    const double maxExtent = minExtent + std::max(0.0, flickable->property("contentHeight").toDouble() - height);
    const bool was = compaction_.compacted();
    compaction_.update(delta, maxExtent, minExtent, flickable->property("contentY").toDouble());
    if (compaction_.compacted() != was)
        emit compactedChanged();
}

bool NavigationBarStyle::isContentScroll(QQuickItem* flickable) const
{
    if (!flickable)
        return true;
    if (!flickable->isVisible())
        return false;
    // Walks up towards the observer and stops at the first item that decides. A hidden ancestor,
    // such as a page that is not showing, the bar itself or an outer vertical Flickable rules the
    // scroll out. The observer is tested first, so it counts as the boundary even when it is a
    // Flickable.
    for (QQuickItem* above = flickable->parentItem(); above; above = above->parentItem()) {
        if (above == observer_)
            return true;
        if (!above->isVisible() || above == item())
            return false;
        if (above->inherits("QQuickFlickable") && scrollsVertically(above))
            return false;
    }
    // Reached when the walk runs out of parents, as when the observer is itself the Flickable.
    return true;
}

CoreSurfaceRefraction lensRefractionAt(const CoreSurfaceRefraction& refraction, double activation)
{
    // Eases out, so the refraction builds early: activation 0.5 gives 1 - 0.25 = 0.75 of the full
    // effect. The clamp keeps an activation above 1 from exceeding it.
    const double rest = 1 - std::clamp(activation, 0.0, 1.0);
    const double eased = 1 - rest * rest;
    CoreSurfaceRefraction scaled = refraction;
    scaled.lens *= eased;
    scaled.strength *= eased;
    scaled.dispersion *= eased;
    return scaled;
}

QVariant NavigationBarLook::lensPassRefraction(double activation) const
{
    // A null pointer in the variant reaches QML as null, where an empty QVariant would be
    // undefined.
    if (!lensRefracts || !bar.lensRefraction)
        return QVariant::fromValue(nullptr);
    return backdropRefractionMap(lensRefractionAt(*bar.lensRefraction, activation));
}

void NavigationBarStyle::componentComplete()
{
    QQuickItem* host = item();
    textScale_ = ScopeLink<TextScaleValue>::at(host);
    // Text scale affects only the measured widths, so a refit is enough. Reduced motion and media
    // data feed resolveFor(), so their links below ask for a new resolve.
    if (textScale_)
        connect(textScale_, &ScopeLinkBase::changed, this, &NavigationBarStyle::refit);
    reducedMotion_ = ScopeLink<ReducedMotionValue>::at(host);
    if (reducedMotion_)
        connect(reducedMotion_, &ScopeLinkBase::changed, this, &NavigationBarStyle::reresolve);
    media_ = ScopeLink<MediaDataValue>::at(host);
    if (media_)
        connect(media_, &ScopeLinkBase::changed, this, &NavigationBarStyle::reresolve);
    ResolvedStyle::componentComplete();
    // Setters can run before the observer has its children, so the search is repeated once the bar
    // is complete.
    followContent();
}

NavigationBarLook NavigationBarStyle::resolve(const ThemeData& theme) const
{
    NavigationBarLook look;
    look.bar = resolveFor(theme, item(), indicator_, style_);
    const std::optional<BakedShader> program = VexaKitServices::of(item()).refractionProgram().cached();
    // Refraction needs a style that asks for it, shader support, a cached program and full motion.
    // Because the program is part of this test, the next line can dereference it whenever the
    // result is true.
    look.lensRefracts = look.bar.lensRefraction.has_value() && surfaceShaderFiltersSupported(item()) && program
                        && !MotionRules::resolveReducedMotion(item());
    look.lensProgram = look.lensRefracts ? program->url.toString() : QString();
    look.lensEdgeColor = CoreColorToToolkit::toValue(
            theme.colorScheme().resolve(CoreColor::fromToken(CoreColorTokens::onSurface)));
    return look;
}

} // namespace varnel::vexa_kit
