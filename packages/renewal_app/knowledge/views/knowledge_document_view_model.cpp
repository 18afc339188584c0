/*
 * Setters drop a value equal to the stored one, so the view is notified only of real changes. A
 * new document or range goes through resplit(), which remakes the highlighted split before it
 * emits; the other setters store and emit at once. The sub-line is put together from the stored
 * parts on each read.
 */
#include "renewal_app/knowledge/views/knowledge_document_view_model.h"

namespace varnel::renewal_app {

void KnowledgeDocumentViewModel::setDocument(const KnowledgeDocument& document)
{
    // The flag lets a first document through even when it equals a default-made one, so its rule
    // summary is still read.
    if (hasDocument_ && document_ == document)
        return;
    document_ = document;
    hasDocument_ = true;
    summary_ = KnowledgeRuleSummary::parse(document_.text);
    ++summaryReads_;
    resplit();
}

void KnowledgeDocumentViewModel::setReading(bool reading)
{
    if (reading_ == reading)
        return;
    reading_ = reading;
    emit changed();
}

void KnowledgeDocumentViewModel::setChangedSources(const QStringList& sources)
{
    if (changedSources_ == sources)
        return;
    changedSources_ = sources;
    emit changed();
}

void KnowledgeDocumentViewModel::setOrganizedAt(std::optional<Timestamp> organizedAt)
{
    if (organizedAt_ == organizedAt)
        return;
    organizedAt_ = organizedAt;
    emit changed();
}

void KnowledgeDocumentViewModel::setNow(std::optional<Timestamp> now)
{
    if (now_ == now)
        return;
    now_ = now;
    emit changed();
}

void KnowledgeDocumentViewModel::setRange(std::optional<KnowledgeLineRange> range)
{
    if (range_ == range)
        return;
    range_ = range;
    resplit();
}

QString KnowledgeDocumentViewModel::subline() const
{
    const QString organized = knowledgeOrganizedText(organizedAt_, now_.value_or(nowTimestamp()));
    return knowledgeDocumentSubline(document_.path, reading_, summary_, organized, range_);
}

void KnowledgeDocumentViewModel::close()
{
    if (onClose_)
        onClose_();
}

void KnowledgeDocumentViewModel::reorganize()
{
    if (onReorganize_)
        onReorganize_();
}

void KnowledgeDocumentViewModel::resplit()
{
    // The split and the key are both set before the signal, so a handler of changed() sees them
    // together.
    split_ = knowledgeSplit(document_.text, range_);
    ++highlightKey_;
    emit changed();
}

} // namespace varnel::renewal_app
