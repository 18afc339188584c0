#pragma once
// The body of an editor group while its active tab is a loaded file: it derives the code editor style
// from the theme's colours, hosts a forge surface for the tab's document (a fresh one for another
// document), falls back to a focus item of its own, and moves the caret by whole pages on Page Up and
// Page Down, seen by a filter on the window before the focused item sees them.

#include "editor/view/varnel_forge_surface.h"
#include "vexa_core/color/resolved_color_scheme.h"

#include <QPointer>
#include <QQuickItem>
#include <optional>

namespace varnel::editor {

class VarnelEditorView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit VarnelEditorView(QQuickItem* parent = nullptr);
    ~VarnelEditorView() override;

    void setController(LineEditingController* controller);
    void setColorScheme(const vexa_core::ResolvedColorScheme& colors);
    void setSyntaxScheme(const VarnelSyntaxScheme& scheme);
    void setHighlightModes(const VarnelHighlightModes& modes);
    // The editor body's focus item; none: the view's own.
    void setFocusItem(QQuickItem* item);
    void setRevealRequest(EditorDocument* document);
    void setDiagnostics(const VarnelGutterDiagnostics& diagnostics);
    void setTokenSink(VarnelSemanticTokenSink* sink, const QString& key);
    void setFrameScheduler(vexa_kit::FrameScheduler* scheduler);

    const std::optional<VarnelEditorStyle>& style() const { return style_; }
    double viewportHeight() const { return viewportHeight_; }
    QQuickItem* focusItem() const;
    VarnelForgeSurface* surface() const { return surface_; }

    // Moves the caret a page down or up (extending the selection when asked): the page is as many
    // whole lines as the viewport holds, at least one.
    static void movePage(LineEditingController& controller, bool down, bool extend, double lineHeightFactor,
                         double viewportHeight);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void rebuildStyle();
    void rebuildSurface();
    void watchWindow(QQuickWindow* window);

    QPointer<LineEditingController> controller_;
    std::optional<vexa_core::ResolvedColorScheme> colors_;
    VarnelSyntaxScheme scheme_ = VarnelSyntaxScheme::dark();
    VarnelHighlightModes modes_;
    QPointer<QQuickItem> focusItem_;
    QQuickItem* ownFocus_;
    QPointer<EditorDocument> reveal_;
    VarnelGutterDiagnostics diagnostics_;
    QPointer<VarnelSemanticTokenSink> tokenSink_;
    QString tokenKey_;
    QPointer<vexa_kit::FrameScheduler> frames_;
    std::optional<VarnelEditorStyle> style_;
    double viewportHeight_ = 0;
    VarnelForgeSurface* surface_ = nullptr;
    QPointer<QQuickWindow> window_;
};

} // namespace varnel::editor
