// A .gitignore text (first line) judged against paths (the lines after it): rules that do not
// compile are skipped, and no text or path ends the program.
#include "workspace/ignore/gitignore_rules.h"

#include <cstdint>

using namespace varnel::workspace;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = input.indexOf(QLatin1String("\n\n"));
    const QString text = split < 0 ? input : input.left(split);
    const GitignoreRules rules = GitignoreRules::parse(text);
    QStringList paths = split < 0 ? QStringList{QStringLiteral("a/b.txt"), QStringLiteral("build")}
                                  : input.mid(split + 2).split(QLatin1Char('\n'));
    for (const QString& path : paths) {
        (void)rules.isIgnored(path, false);
        (void)rules.isIgnored(path, true);
    }
    return 0;
}
