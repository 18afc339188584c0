#pragma once
// The customer shell's feedback page: the board of bug reports and improvements shared by every
// customer. Built by the shell with the controller's hosted-service client and placed like any
// item; it builds its view over itself once it is in a window, loads the list when first shown and
// drops every answer still under way when it leaves the window. Filing opens the issue form over
// it, whose file dialog is the service's `filePicker`.

#include "customer_app/customer_feedback/customer_feedback_board.h"

#include <QQuickItem>

namespace varnel::customer_app {

class CustomerServerService;

class CustomerFeedback : public QQuickItem {
    Q_OBJECT

public:
    explicit CustomerFeedback(CustomerServerService* service, QQuickItem* parent = nullptr);
    ~CustomerFeedback() override;

    CustomerFeedbackBoard& board() { return board_; }
    // Another client loads the list again.
    void setService(CustomerServerService* service) { board_.setService(service); }

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void buildView();

    CustomerFeedbackBoard board_;
    QQuickItem* view_ = nullptr;
};

} // namespace varnel::customer_app
