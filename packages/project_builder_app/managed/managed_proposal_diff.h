#pragma once
// What the review shows of one proposal: the path, a one-letter status ("A" new file, "M" edited,
// "D" deleted, "R" renamed, with the destination as the path), the parsed unified diff and its line
// counts. Contents with a byte 0 or malformed UTF-8 on either side are shown as a binary change.

#include "project_builder_app/managed/managed_file_proposal.h"
#include "ui/diff/varnel_diff_document.h"

#include <QString>

namespace varnel::project_builder_app {

class ManagedProposalDiff {
public:
    // The proposal must carry its review.
    static ManagedProposalDiff of(const ManagedFileProposal& proposal);

    const QString& path() const { return path_; }
    const QString& status() const { return status_; }
    bool isText() const { return isText_; }
    const ui::VarnelDiffDocument& document() const { return document_; }
    int added() const;
    int removed() const;

private:
    ManagedProposalDiff(QString path, QString status, bool isText, ui::VarnelDiffDocument document);

    QString path_;
    QString status_;
    bool isText_;
    ui::VarnelDiffDocument document_;
};

} // namespace varnel::project_builder_app
