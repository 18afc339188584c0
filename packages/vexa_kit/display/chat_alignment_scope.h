#pragma once
// The side of the conversation for the chat bubbles below: `ChatAlignmentScope { alignment: … }`
// publishes it, a bubble without a side of its own takes the nearest one (`ChatAlignmentScope.alignment`
// in QML, undefined outside any scope; `ChatAlignmentScope::maybeOf(item)` in C++). Readers hear
// only of a side that differs.

#include "vexa_kit/theme/scope_link.h"

#include "vexa_core/component/contracts/chat_bubble/core_chat_alignment.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

struct ChatAlignmentValue {
    using Value = std::optional<vexa_core::CoreChatAlignment>;
};

class ChatAlignmentReader;

class ChatAlignmentScope : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(varnel::vexa_kit::ChatAlignmentReader)
    Q_PROPERTY(Alignment alignment READ alignment WRITE setAlignment NOTIFY alignmentChanged)

public:
    // In the design core's order.
    enum Alignment { Start, End };
    Q_ENUM(Alignment)

    explicit ChatAlignmentScope(QQuickItem* parent = nullptr);

    Alignment alignment() const;
    void setAlignment(Alignment alignment);

    static std::optional<vexa_core::CoreChatAlignment> maybeOf(QQuickItem* item);
    static ChatAlignmentReader* qmlAttachedProperties(QObject* object);

signals:
    void alignmentChanged();

private:
    ScopePublication<ChatAlignmentValue> published_{this, vexa_core::CoreChatAlignment::start};
};

class ChatAlignmentReader : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    // A ChatAlignmentScope.Alignment, or undefined outside any scope.
    Q_PROPERTY(QVariant alignment READ alignment NOTIFY alignmentChanged)

public:
    explicit ChatAlignmentReader(QObject* attachee);

    QVariant alignment() const;
    // The link the reader follows; null when the attachee is not an item.
    ScopeLink<ChatAlignmentValue>* link() const { return link_; }

signals:
    void alignmentChanged();

private:
    QPointer<ScopeLink<ChatAlignmentValue>> link_;
};

} // namespace varnel::vexa_kit
