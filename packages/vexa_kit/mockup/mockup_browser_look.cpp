/*
 * Turns the resolved browser record into the corner and box types that QML reads. The getters
 * build their result from `browser` on every call, so nothing derived can go stale. The window
 * surface takes another path: its style record is pushed into the container object, both when the
 * resolved value changes and when a container is set.
 */
#include "vexa_kit/mockup/mockup_browser_look.h"

namespace varnel::vexa_kit {

namespace {

SurfaceCorners browserCorners(const vexa_core::CoreBorderRadius& r)
{
    // Filled by position, with bottom left before bottom right; swapping them would compile and
    // mirror the lower corners.
    return {ToolkitBorderRadius{r.topLeft, r.topRight, r.bottomLeft, r.bottomRight}};
}

} // namespace

SurfaceCorners MockupBrowserLook::contentRadius() const
{
    return browserCorners(browser.contentRadius);
}

ResolvedOutlinedContainer MockupBrowserLook::contentFill() const
{
    ResolvedOutlinedContainer box;
    box.backgroundColor = browser.contentColor;
    box.borderRadius = contentRadius().radius;
    return box;
}

SurfaceCorners MockupBrowserLook::toolbarRadius() const
{
    return browserCorners(browser.toolbarRadius);
}

SurfaceCorners MockupBrowserLook::dotRadius() const
{
    return browserCorners(browser.dotRadius);
}

SurfaceCorners MockupBrowserLook::frameRadius() const
{
    return browserCorners(browser.frameRadius);
}

ResolvedOutlinedContainer MockupBrowserLook::frameDecoration() const
{
    ResolvedOutlinedContainer box;
    // With no fill of its own, the outline leaves what lies beneath it visible.
    box.backgroundColor = Qt::transparent;
    box.borderColor = browser.frameBorderColor;
    box.borderWidth = browser.frameBorderWidth;
    box.borderStyle = vexa_core::CoreOutlinedContainerBorderStyle::solid;
    box.borderRadius = frameRadius().radius;
    return box;
}

MockupBrowserStyle::MockupBrowserStyle(QObject* parent) : ResolvedStyleOf(parent)
{
    connect(this, &ResolvedStyle::valueChanged, this, &MockupBrowserStyle::handOver);
}

void MockupBrowserStyle::setContainer(OutlinedContainerStyle* container)
{
    if (container_ == container)
        return;
    container_ = container;
    // Handing over before the signal means that listeners find the container already given its
    // style.
    handOver();
    emit containerChanged();
}

void MockupBrowserStyle::handOver()
{
    if (container_)
        container_->setStyle(value().browser.bodyStyle);
}

} // namespace varnel::vexa_kit
