#pragma once
// The link between one editor group and its live web-editor surface. Keystrokes a surface has not
// handed to its document yet must reach it before the document is judged, saved or given to an
// agent; the workbench flushes every group's controller for that. Only a surface attaches, so while
// every document is edited in the native editor a flush has nothing to hand over and ends at once.

#include "editor/webeditor/varnel_monaco_surface.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

namespace varnel::editor_app {

class VarnelMonacoInteractionController : public QObject, public editor::VarnelMonacoInteractionPort {
    Q_OBJECT
public:
    using QObject::QObject;

    // A later attach replaces an earlier one; the controller keeps the surface and its flush only.
    void attach(editor::VarnelMonacoSurface* surface, Functions functions) override;
    // Only when `surface` is the attached one.
    void detach(editor::VarnelMonacoSurface* surface) override;

    bool isAttached() const { return attached_ != nullptr; }
    // Completes once the attached surface's pending input for `pathKey` is in the document.
    QCoro::Task<void> flushPendingInput(QString pathKey);

private:
    QPointer<editor::VarnelMonacoSurface> attached_;
    std::function<QCoro::Task<void>(QString)> flush_;
};

} // namespace varnel::editor_app
