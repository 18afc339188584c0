/*
 * Checks on a table of paths that the file name or its last extension picks the language, whatever
 * the case.
 */
#include "editor/webeditor/varnel_monaco_language.h"

#include <gtest/gtest.h>

namespace varnel::editor {

TEST(MonacoLanguage, NamesTheLanguageByTheLastSegmentInLowerCase)
{
    // a.tar.gz is judged by gz alone, w.d/readme ignores the folder's dot, and .bash counts as an
    // extension though nothing precedes it.
    const std::pair<const char*, const char*> cases[] = {
        {"Dockerfile", "dockerfile"}, {"sub/DOCKERFILE", "dockerfile"}, {"X.M", "cpp"}, {"a\\b.kts", "kotlin"},
        {"noext", "plaintext"},       {"lib/main.dart", "dart"},       {"a.tar.gz", "plaintext"}, {"w.d/readme", "plaintext"},
        {"p.PLIST", "xml"},           {".bash", "shell"},              {"x.h", "c"},
    };
    for (const auto& [path, id] : cases)
        EXPECT_EQ(varnelMonacoLanguageOf(QString::fromUtf8(path)), QString::fromUtf8(id)) << path;
}

} // namespace varnel::editor
