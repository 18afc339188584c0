#pragma once
// A proposed change: the model's Korean answer and, per edited file, its whole text before and after.
// `before` and `after` hold the same paths in the order each file was first edited; an answer that
// changes nothing has two empty maps.

#include <QList>
#include <QString>
#include <ostream>
#include <utility>

namespace varnel::project_builder {

// An insertion-ordered, read-only map from project-relative path to file text.
class FileTexts {
public:
    using Entry = std::pair<QString, QString>;

    FileTexts() = default;
    explicit FileTexts(QList<Entry> entries) : entries_(std::move(entries)) {}

    const QList<Entry>& entries() const { return entries_; }
    bool isEmpty() const { return entries_.isEmpty(); }
    qsizetype size() const { return entries_.size(); }
    bool contains(const QString& path) const;
    // The text of `path`, or a null text when it is absent.
    QString value(const QString& path) const;
    QList<QString> keys() const;

    bool operator==(const FileTexts&) const = default;

private:
    QList<Entry> entries_;
};

struct WorkspaceEdit {
    // The real path (links resolved) of the root the edit was computed for.
    QString directory;
    QString reply;
    FileTexts before;
    FileTexts after;

    bool hasChanges() const { return !after.isEmpty(); }
    bool operator==(const WorkspaceEdit&) const = default;
    // "WorkspaceEdit(directory: /r, reply: …, files: [a, b])"
    QString toString() const;
};

size_t qHash(const FileTexts& texts, size_t seed = 0);
size_t qHash(const WorkspaceEdit& edit, size_t seed = 0);
void PrintTo(const WorkspaceEdit& edit, std::ostream* out);

} // namespace varnel::project_builder
