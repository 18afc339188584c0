#pragma once
// The browser window frame for QML, resolved in the theme where it is declared: the page, title bar,
// dots and frame outline as one `MockupBrowserLook`; the window surface's style record goes to the
// outlined container it is given (`container`). A desktop frame around the page reads the page's
// insets, radius and the body's border width from the look.

#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/mockup/mockup_browser_style.h"
#include "vexa_kit/surface/box_shadow_list.h"
#include "vexa_kit/surface/outlined_container_look.h"
#include "vexa_kit/surface/surface_corners.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

struct MockupBrowserLook {
    Q_GADGET
    Q_PROPERTY(QColor contentColor READ contentColor)
    Q_PROPERTY(varnel::vexa_kit::SurfaceCorners contentRadius READ contentRadius)
    // The page's colour in its rounded shape.
    Q_PROPERTY(varnel::vexa_kit::ResolvedOutlinedContainer contentFill READ contentFill)
    Q_PROPERTY(double contentPaddingTop READ contentPaddingTop)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle contentTextStyle READ contentTextStyle)
    Q_PROPERTY(double toolbarHeight READ toolbarHeight)
    Q_PROPERTY(double toolbarPaddingLeft READ toolbarPaddingLeft)
    Q_PROPERTY(double toolbarPaddingRight READ toolbarPaddingRight)
    Q_PROPERTY(QColor toolbarColor READ toolbarColor)
    Q_PROPERTY(QColor toolbarBorderColor READ toolbarBorderColor)
    Q_PROPERTY(double toolbarBorderWidth READ toolbarBorderWidth)
    Q_PROPERTY(double toolbarBlur READ toolbarBlur)
    Q_PROPERTY(varnel::vexa_kit::SurfaceCorners toolbarRadius READ toolbarRadius)
    Q_PROPERTY(double toolbarSpacing READ toolbarSpacing)
    Q_PROPERTY(double dotSize READ dotSize)
    Q_PROPERTY(double dotSpacing READ dotSpacing)
    Q_PROPERTY(varnel::vexa_kit::SurfaceCorners dotRadius READ dotRadius)
    Q_PROPERTY(QColor closeDotColor READ closeDotColor)
    Q_PROPERTY(QColor minimizeDotColor READ minimizeDotColor)
    Q_PROPERTY(QColor zoomDotColor READ zoomDotColor)
    Q_PROPERTY(varnel::vexa_kit::SurfaceCorners frameRadius READ frameRadius)
    // The frame's outline as a box decoration: no fill, a border all round.
    Q_PROPERTY(varnel::vexa_kit::ResolvedOutlinedContainer frameDecoration READ frameDecoration)
    Q_PROPERTY(varnel::vexa_kit::BoxShadowList frameShadows READ frameShadows)
    // The window surface's border width, which a frame round the page counts twice.
    Q_PROPERTY(double bodyBorderWidth READ bodyBorderWidth)

public:
    ResolvedMockupBrowser browser;

    QColor contentColor() const { return browser.contentColor; }
    SurfaceCorners contentRadius() const;
    ResolvedOutlinedContainer contentFill() const;
    double contentPaddingTop() const { return browser.contentPadding.top(); }
    DisplayTextStyle contentTextStyle() const { return {browser.contentTextStyle}; }
    double toolbarHeight() const { return browser.toolbarHeight; }
    double toolbarPaddingLeft() const { return browser.toolbarPadding.left(); }
    double toolbarPaddingRight() const { return browser.toolbarPadding.right(); }
    QColor toolbarColor() const { return browser.toolbarColor; }
    QColor toolbarBorderColor() const { return browser.toolbarBorderColor; }
    double toolbarBorderWidth() const { return browser.toolbarBorderWidth; }
    double toolbarBlur() const { return browser.toolbarBlur; }
    SurfaceCorners toolbarRadius() const;
    double toolbarSpacing() const { return browser.toolbarSpacing; }
    double dotSize() const { return browser.dotSize; }
    double dotSpacing() const { return browser.dotSpacing; }
    SurfaceCorners dotRadius() const;
    QColor closeDotColor() const { return browser.closeDotColor; }
    QColor minimizeDotColor() const { return browser.minimizeDotColor; }
    QColor zoomDotColor() const { return browser.zoomDotColor; }
    SurfaceCorners frameRadius() const;
    ResolvedOutlinedContainer frameDecoration() const;
    BoxShadowList frameShadows() const { return {browser.frameShadows}; }
    double bodyBorderWidth() const { return browser.bodyStyle.borderWidth.value_or(0); }

    bool operator==(const MockupBrowserLook&) const = default;
};

class MockupBrowserStyle : public ResolvedStyleOf<MockupBrowserLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::MockupBrowserLook value READ value NOTIFY valueChanged)
    Q_PROPERTY(varnel::vexa_kit::OutlinedContainerStyle* container READ container WRITE setContainer NOTIFY
                       containerChanged)

public:
    explicit MockupBrowserStyle(QObject* parent = nullptr);

    OutlinedContainerStyle* container() const { return container_; }
    void setContainer(OutlinedContainerStyle* container);

signals:
    void containerChanged();

protected:
    MockupBrowserLook resolve(const ThemeData& theme) const override { return {resolveMockupBrowser(theme)}; }

private:
    void handOver();

    QPointer<OutlinedContainerStyle> container_;
};

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::MockupBrowserLook)
