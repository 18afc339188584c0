/*
 * Flattens a parsed table's sections into one list of rows, so a caller finds the header row at
 * index 0 and the data rows after it.
 */
#include "renewal_app/knowledge/documents/knowledge_markdown_table.h"

namespace varnel::renewal_app {

QList<QStringList> markdownTableRows(const ui::MarkdownNode& table)
{
    QList<QStringList> rows;
    for (const ui::MarkdownNode& section : table.children) {
        for (const ui::MarkdownNode& row : section.children) {
            if (row.tag != u"tr")
                continue;
            QStringList cells;
            // An empty cell still adds an empty string, which keeps later cells under their own
            // header column.
            for (const ui::MarkdownNode& cell : row.children)
                if (!cell.isText())
                    cells.append(cell.textContent().trimmed());
            rows.append(cells);
        }
    }
    return rows;
}

} // namespace varnel::renewal_app
