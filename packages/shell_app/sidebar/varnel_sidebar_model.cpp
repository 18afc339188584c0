/*
 * Connects QML to the sidebar's state: the setters turn QML values into inputs_, replan stores a
 * new plan in plan_, and groups() turns that plan into variant maps. Changes to the search reach
 * replan through the state's changed signal, while the conversation and selection setters call it
 * directly.
 */
#include "shell_app/sidebar/varnel_sidebar_model.h"

#include "vexa_kit/app/vexa_kit_services.h"

#include <QQmlEngine>
#include <QVariantMap>

namespace varnel::shell_app {

// Reads the engine's clock at each call: the model is made before QML hands it its engine.
class VarnelSidebarModel::EngineClock final : public Clock {
public:
    explicit EngineClock(const QObject* owner) : owner_(owner) {}
    Timestamp now() const override
    {
        // Until the owner has an engine the system clock answers, as it does for the plan made in
        // the constructor.
        return qmlEngine(owner_) ? vexa_kit::VexaKitServices::of(owner_).clock().now() : SystemClock::instance().now();
    }

private:
    const QObject* owner_;
};

// clock_ has to exist before state_, which keeps a reference to it.
VarnelSidebarModel::VarnelSidebarModel(QObject* parent)
    : QObject(parent), clock_(std::make_unique<EngineClock>(this)), state_(std::make_unique<VarnelSidebarState>(*clock_))
{
    inputs_.onSelect = [this](const QString& key) { emit conversationSelected(key); };
    connect(state_.get(), &VarnelSidebarState::changed, this, &VarnelSidebarModel::replan);
    connect(state_.get(), &VarnelSidebarState::focusSearchRequested, this, &VarnelSidebarModel::focusSearchRequested);
    // Gives plan_ its content from the start; with no conversations yet, that is the text for an
    // empty list.
    replan();
}

// The state reads the clock, so it goes first.
VarnelSidebarModel::~VarnelSidebarModel() { state_.reset(); }

void VarnelSidebarModel::setTitle(const QString& title)
{
    if (inputs_.title == title)
        return;
    // The title plays no part in the plan, so no replan follows.
    inputs_.title = title;
    emit inputsChanged();
}

void VarnelSidebarModel::setConversations(const QVariantList& conversations)
{
    conversations_ = conversations;
    // Both are cleared together, since a time left from the previous list would still date a
    // conversation with the same key.
    inputs_.conversations.clear();
    inputs_.times.clear();
    for (const QVariant& entry : conversations) {
        const QVariantMap map = entry.toMap();
        VarnelSidebarConversation conversation;
        conversation.key = map.value(QStringLiteral("key")).toString();
        conversation.title = map.value(QStringLiteral("title")).toString();
        const QString status = map.value(QStringLiteral("status")).toString();
        // A missing status and an empty one both leave the optional unset.
        if (!status.isEmpty())
            conversation.status = status;
        const QDateTime time = map.value(QStringLiteral("time")).toDateTime();
        // A conversation without a valid time gets no entry and so falls into the undated group.
        // When two entries share a key, the later valid time replaces the earlier one and dates
        // both.
        if (time.isValid())
            inputs_.times.insert(conversation.key, time);
        inputs_.conversations.append(conversation);
    }
    emit inputsChanged();
    replan();
}

void VarnelSidebarModel::setSelectedKey(const QString& key)
{
    // QML passes an empty string for no selection; storing std::nullopt keeps it from matching a
    // conversation whose key is empty.
    const std::optional<QString> next = key.isEmpty() ? std::nullopt : std::optional<QString>(key);
    if (inputs_.selectedKey == next)
        return;
    inputs_.selectedKey = next;
    emit inputsChanged();
    replan();
}

bool VarnelSidebarModel::searchOpen() const { return state_->searchOpen(); }
QString VarnelSidebarModel::query() const { return state_->query(); }
void VarnelSidebarModel::setQuery(const QString& query) { state_->setQuery(query); }
void VarnelSidebarModel::toggleSearch() { state_->toggleSearch(); }

// Only reports the choice, through conversationSelected; the highlighted row changes when
// setSelectedKey is called.
void VarnelSidebarModel::select(const QString& conversationKey)
{
    if (inputs_.onSelect)
        inputs_.onSelect(conversationKey);
}

// Has to run after inputs_ is complete, because the plan is a snapshot. planChanged is emitted
// even when the new plan equals the old one.
void VarnelSidebarModel::replan()
{
    plan_ = state_->plan(inputs_);
    emit planChanged();
}

// Builds new lists at each call. In a row, "key" is the prefixed form and "conversation" the plain
// key: for "a1" they are "varnel.sidebar.session.a1" and "a1". The plain one is what select
// expects.
QVariantList VarnelSidebarModel::groups() const
{
    QVariantList groups;
    for (const VarnelSidebarGroup& group : plan_.groups) {
        QVariantList rows;
        for (const VarnelSidebarRow& row : group.rows)
            rows.append(QVariantMap{{QStringLiteral("key"), varnelSidebarRowKey(row.key)},
                                    {QStringLiteral("conversation"), row.key},
                                    {QStringLiteral("title"), row.title},
                                    {QStringLiteral("selected"), row.selected},
                                    {QStringLiteral("busy"), row.busy},
                                    {QStringLiteral("statusText"), row.statusText}});
        groups.append(QVariantMap{{QStringLiteral("title"), group.title}, {QStringLiteral("rows"), rows}});
    }
    return groups;
}

} // namespace varnel::shell_app
