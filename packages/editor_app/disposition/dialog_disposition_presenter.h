#pragma once
// The modal host of the close questions: shows a host's request in the application kit's
// `VarnelDirtyDispositionDialog` on the root navigator above `context`, behind a barrier that does not
// dismiss it; hands each choice to the host, the host's new requests to the dialog, and closes the
// dialog once the host answers. A dialog that goes any other way (its navigator popped it, the window
// went) counts as dismissed. A dialog outliving its host, or a host outliving the presenter, changes
// nothing.

#include "editor_app/disposition/close_disposition.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>

namespace varnel::editor_app {

class DialogDispositionPresenter : public DispositionPresenter {
public:
    // `context`: an item in the window whose root navigator shows the dialog, in the QML engine that
    // has the application kit's module.
    explicit DialogDispositionPresenter(QQuickItem* context);
    ~DialogDispositionPresenter() override;

    void present(SingleDispositionHost& host) override;
    void present(BatchDispositionHost& host) override;

private:
    QQmlComponent* dialogComponent();

    QPointer<QQuickItem> context_;
    QPointer<QQmlComponent> component_;
};

} // namespace varnel::editor_app
