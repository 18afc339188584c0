/*
 * Checks two path filters with tables of paths and expected results: one decides which files count
 * as app sources, the other applies ignore lines. Both take project-relative paths with forward
 * slashes and are tested on strings alone, with no files on disk.
 */
#include "project_builder/edits/source_filter.h"

#include <gtest/gtest.h>

using namespace varnel::project_builder;

TEST(SourceFilter, KeepsAppSourcesOnly)
{
    // Close pairs mark the limits: "library/main.dart" fails because "lib" must be a whole
    // segment, and "lib/main.DART" because the extension is case-sensitive, while the capital in
    // "lib/Credentials.dart" does not get it through.
    const std::pair<const char*, bool> cases[] = {
        {"lib/main.dart", true},
        {"packages/app/lib/main.ts", true},
        {"web/src/App.tsx", true},
        {"src/styles.css", true},
        {"src/index.html", true},
        {"src/a.jsx", true},
        {"lib/README.md", false},
        {"test/widget_test.dart", false},
        {"lib/src/foo_secret.ts", false},
        {"lib/Credentials.dart", false},
        {"lib/firebase_options.dart", false},
        {"src/.env.ts", false},
        {"src/env.ts", false},
        {"lib/app.env.dart", false},
        {"lib/.hidden/a.ts", false},
        {"a/build/lib/x.ts", false},
        {"src/vendor/x.js", false},
        {"src/node_modules/x.js", false},
        {"lib/generated/x.dart", false},
        {"lib/model.g.dart", false},
        {"lib/model.freezed.dart", false},
        {"library/main.dart", false},
        {"lib/main.DART", false},
    };
    for (const auto& [path, kept] : cases)
        EXPECT_EQ(isSourceCandidate(QString::fromLatin1(path)), kept) << path;
}

TEST(SourceFilter, IgnoreLinesMatchWholeSegmentsAnywhere)
{
    // The "!" line brings nothing back: "lib/gen/keep.dart" stays ignored through "lib/gen". A
    // single "*" stops at a slash, "**" crosses it, "?" stands for one character and "+" is
    // literal.
    const IgnoreRules rules({QStringLiteral("  # a comment"), QStringLiteral("!lib/gen/keep.dart"), QStringLiteral(""),
                             QStringLiteral("lib/gen"), QStringLiteral("build/"), QStringLiteral("/src/*.css"),
                             QStringLiteral("docs/**/x.ts"), QStringLiteral("v?.js"), QStringLiteral("a+b.dart")});
    const std::pair<const char*, bool> cases[] = {
        {"lib/gen/x.dart", true},
        {"lib/gen/keep.dart", true},
        {"pkg/lib/gen/x.dart", true},
        {"lib/generated.dart", false},
        {"a/build/x.ts", true},
        {"a/builder/x.ts", false},
        {"src/a.css", true},
        {"src/deep/a.css", false},
        {"docs/a/b/x.ts", true},
        {"lib/v1.js", true},
        {"lib/v12.js", false},
        {"lib/a+b.dart", true},
        {"lib/aab.dart", false},
        {"lib/main.dart", false},
    };
    for (const auto& [path, ignored] : cases)
        EXPECT_EQ(rules.ignores(QString::fromLatin1(path)), ignored) << path;
    EXPECT_FALSE(IgnoreRules().ignores(QStringLiteral("lib/gen/x.dart")));
}
