/*
 * Renders either outcome of listing a folder for an output stream: the entries in stored order,
 * separated by commas, or the refusal followed by its message.
 */
#include "workspace/scan/directory_listing.h"

namespace varnel::workspace {

void PrintTo(const DirectoryEntries& listing, std::ostream* out)
{
    *out << "DirectoryEntries(";
    for (qsizetype i = 0; i < listing.entries.size(); ++i)
        *out << (i ? ", " : "") << listing.entries.at(i).toString().toStdString();
    *out << ")";
}

void PrintTo(const DirectoryUnreadable& listing, std::ostream* out)
{
    *out << "DirectoryUnreadable(" << toString(listing.refusal).toStdString() << ", " << listing.message.toStdString() << ")";
}

} // namespace varnel::workspace
