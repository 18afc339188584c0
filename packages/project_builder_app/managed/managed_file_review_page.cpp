#include "project_builder_app/managed/managed_file_review_page.h"

namespace varnel::project_builder_app {

ManagedFileReviewPage::ManagedFileReviewPage(std::shared_ptr<ManagedAgentFileBridge> bridge, QString conversationId,
                                             QString title, std::function<void()> chatCallback,
                                             std::function<void()> onClose, QObject* parent)
    : QObject(parent),
      bridge_(std::move(bridge)),
      conversationId_(std::move(conversationId)),
      title_(std::move(title)),
      chatCallback_(std::move(chatCallback)),
      onClose_(std::move(onClose))
{
    if (bridge_)
        connect(bridge_.get(), &ManagedAgentFileBridge::changed, this, &ManagedFileReviewPage::changed);
}

QStringList ManagedFileReviewPage::proposals() const
{
    QStringList lines;
    if (!bridge_)
        return lines;
    for (const ManagedFileProposal& proposal : bridge_->proposals())
        if (proposal.context.sessionId() == conversationId_)
            lines.append(proposal.paths.join(QStringLiteral(", ")));
    return lines;
}

void ManagedFileReviewPage::close()
{
    if (onClose_)
        onClose_();
}

void ManagedFileReviewPage::showChat()
{
    if (chatCallback_)
        chatCallback_();
}

} // namespace varnel::project_builder_app
