/*
 * Sorts bare file and folder names by fixed lists, without touching the disk. isSourceFileName()
 * relies on fileExtension() to cut off the part it compares.
 */
#include "renewal_app/knowledge/documents/knowledge_source_files.h"

#include <array>

namespace varnel::renewal_app {

bool isIgnoredSourceEntry(QStringView name)
{
    static constexpr std::array<QStringView, 10> ignored{u".git", u".dart_tool", u".venv", u"build", u"node_modules",
                                                         u"vendor", u"Pods", u".next", u"dist", u"coverage"};
    for (const QStringView each : ignored)
        if (name == each)
            return true;
    return false;
}

bool isSourceFileName(QStringView name)
{
    static constexpr std::array<QStringView, 18> extensions{u".dart", u".ts", u".tsx", u".js", u".jsx", u".py",
                                                            u".go",   u".rs", u".kt",  u".swift", u".java", u".cs",
                                                            u".sql",  u".c",  u".cc",  u".cpp", u".h",   u".hpp"};
    const QStringView extension = fileExtension(name);
    // The size includes the dot: ".c" has 2 and ".swift" 6. A longer extension added to the list
    // needs a higher bound here, or it would never match.
    if (extension.size() < 2 || extension.size() > 6)
        return false;
    for (const QStringView each : extensions)
        if (extension.compare(each, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringView fileExtension(QStringView name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    // "a.test.ts" gives ".ts", while ".gitignore" has its dot at 0 and gives nothing. The result
    // is a view into the name and must not outlive it.
    return dot > 0 ? name.sliced(dot) : QStringView();
}

} // namespace varnel::renewal_app
