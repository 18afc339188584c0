/*
 * Hosts one web-editor surface and its web page inside a Qt Quick item and feeds the surface from
 * the current page controller. Building needs both a page and a QML engine, so it is tried from
 * setPage and from componentComplete, and it succeeds at most once. After that, each fieldsChanged
 * pushes fresh inputs into the same surface.
 */
#include "editor_app/stack/varnel_editor_monaco_body.h"

#include "base/async.h"

#include <QQmlEngine>

namespace varnel::editor_app {

VarnelEditorMonacoBody::VarnelEditorMonacoBody(QQuickItem* parent) : QQuickItem(parent) {}

VarnelEditorMonacoBody::~VarnelEditorMonacoBody()
{
    if (surface_)
        surface_->dispose();
}

void VarnelEditorMonacoBody::setPage(VarnelEditorStackPageController* page)
{
    if (page_ == page)
        return;
    // Without this, a replaced page would go on pushing its inputs into the surface.
    if (page_)
        disconnect(page_, nullptr, this, nullptr);
    page_ = page;
    if (page_)
        connect(page_, &VarnelEditorStackPageController::fieldsChanged, this, [this] {
            if (surface_ && page_)
                surface_->setInputs(page_->monacoSurfaceInputs());
        });
    emit pageChanged();
    if (isComponentComplete())
        build();
}

void VarnelEditorMonacoBody::componentComplete()
{
    QQuickItem::componentComplete();
    build();
}

void VarnelEditorMonacoBody::build()
{
    QQmlEngine* engine = qmlEngine(this);
    if (surface_ || !page_ || !engine)
        return;
    surface_ = std::make_unique<editor::VarnelMonacoSurface>(page_->monacoSurfaceInputs());
    surface_->setArea(this);
    web_ = new editor::VarnelMonacoWebPage(*engine, this);
    editor::VarnelMonacoSurface* surface = surface_.get();
    // The surface is the context object, so the connection ends with it and the captured raw
    // pointer is not used after the surface is gone.
    connect(web_, &editor::VarnelMonacoWebPage::ready, surface, [surface](editor::VarnelMonacoPageController* controller) {
        detach(surface->onReady(controller), QStringLiteral("starting the web editor"));
    });
    connect(web_, &editor::VarnelMonacoWebPage::error, surface, &editor::VarnelMonacoSurface::onError);
}

} // namespace varnel::editor_app
