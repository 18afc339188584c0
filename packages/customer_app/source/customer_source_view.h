#pragma once
// The source view made from C++, for an editor that places it itself: qml/CustomerSourceView.qml
// over the inputs, filling `parent` and going with it.

#include <QQmlEngine>
#include <QQuickItem>
#include <QString>
#include <functional>

namespace varnel::customer_app {

class CustomerServerService;

struct CustomerSourceViewInputs {
    // None: the view shows its failure.
    CustomerServerService* service = nullptr;
    QString projectId;
    QString revisionId;
    // Given the composer line of the selected lines ("<path>의 <first>–<last>번째 줄을 고쳐 주세요.\n").
    std::function<void(const QString& line)> ask;
};

// Null (with the reason in the log) when the view cannot be made.
QQuickItem* makeCustomerSourceView(QQmlEngine& engine, CustomerSourceViewInputs inputs, QQuickItem* parent);

} // namespace varnel::customer_app
