#pragma once
// The stack page's body when it edits in the web editor: one page and one surface for all the group's
// loaded files, fed with the page's fields on every rebuild. The page keeps it mounted (and hidden
// while another tab is shown), so the page models and their histories live as long as the group.

#include "base/clock.h"
#include "editor/webeditor/varnel_monaco_surface.h"
#include "editor/webeditor/varnel_monaco_web_page.h"
#include "editor_app/stack/varnel_editor_stack_page_controller.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace varnel::editor_app {

class VarnelEditorMonacoBody : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::editor_app::VarnelEditorStackPageController* page READ page WRITE setPage NOTIFY pageChanged)

public:
    explicit VarnelEditorMonacoBody(QQuickItem* parent = nullptr);
    ~VarnelEditorMonacoBody() override;

    VarnelEditorStackPageController* page() const { return page_; }
    void setPage(VarnelEditorStackPageController* page);
    editor::VarnelMonacoSurface* surface() const { return surface_.get(); }

signals:
    void pageChanged();

protected:
    void componentComplete() override;

private:
    void build();

    QPointer<VarnelEditorStackPageController> page_;
    std::unique_ptr<editor::VarnelMonacoSurface> surface_;
    editor::VarnelMonacoWebPage* web_ = nullptr;
};

} // namespace varnel::editor_app
