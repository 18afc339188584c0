#pragma once
// The knowledge destination of the main window for one project: the page's controller and its view
// (KnowledgePageView.qml), made once the item sits under a QML engine, the first load started after
// that first build. New inputs from the host go to the same controller, so the documents, graph,
// trace and map stay across the host's rebuilds. The page follows its own visibility: the window
// hides the knowledge slot on every other destination.

#include "renewal_app/knowledge/page/knowledge_page_controller.h"
#include "renewal_app/knowledge/page/knowledge_page_inputs.h"

#include <QPointer>
#include <QQuickItem>
#include <memory>

namespace varnel::renewal_app {

class KnowledgePageModel;

class KnowledgePage : public QQuickItem {
    Q_OBJECT

public:
    // Parts of `environment` left empty are the engine's (frames, clock) or the system's.
    explicit KnowledgePage(KnowledgePageInputs inputs, QQuickItem* parent = nullptr, KnowledgePageEnvironment environment = {});
    ~KnowledgePage() override;

    const KnowledgePageInputs& inputs() const { return inputs_; }
    void setInputs(KnowledgePageInputs inputs);
    // None until the view is built.
    KnowledgePageController* controller() const { return controller_.get(); }
    KnowledgePageModel* model() const;
    QQuickItem* view() const { return view_; }

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void build();

    KnowledgePageInputs inputs_;
    KnowledgePageEnvironment environment_;
    std::unique_ptr<KnowledgePageController> controller_;
    QPointer<KnowledgePageModel> model_;
    QPointer<QQuickItem> view_;
};

} // namespace varnel::renewal_app
