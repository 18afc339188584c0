#pragma once
// The link between one editor group and its live web-editor surface. Keystrokes a surface has not
// handed to its document yet must reach it before the document is judged, saved or given to an
// agent; the workbench flushes every live controller for that. No web-editor surface exists in this
// program yet, so a controller is never attached and a flush has nothing to hand over.

#include <QCoroTask>
#include <QObject>
#include <QString>

namespace varnel::editor_app {

class VarnelMonacoInteractionController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool isAttached() const { return false; }
    // Completes once the attached surface's pending input for `pathKey` is in the document.
    QCoro::Task<void> flushPendingInput(QString pathKey);
};

} // namespace varnel::editor_app
