/*
 * Parses the text line by line into rules kept in file order, which `isIgnored` then replays in
 * full for each path.
 */
#include "workspace/ignore/gitignore_rules.h"

#include "base/failures.h"

namespace varnel::workspace {

GitignoreRules GitignoreRules::parse(const QString& text)
{
    QList<GitignoreRule> rules;
    for (const QString& line : text.split(u'\n')) {
        // Only for the skip test: the rule gets the untrimmed line, because an escaped trailing
        // space belongs to the pattern.
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        try {
            rules.append(GitignoreRule::parse(line));
        } catch (const varnel::FormatError&) {
            // A bracket text git accepts but the class syntax does not ("[z-a]"): the line decides nothing.
        }
    }
    return GitignoreRules(std::move(rules));
}

const GitignoreRules& GitignoreRules::empty()
{
    static const GitignoreRules none;
    return none;
}

bool GitignoreRules::isIgnored(const QString& path, bool isDirectory) const
{
    bool ignored = false;
    // No early exit, as a later rule may overturn an earlier one: with `*.log` then `!keep.log`,
    // `keep.log` turns ignored and then not.
    for (const GitignoreRule& rule : rules_)
        if (rule.matches(path, isDirectory))
            ignored = !rule.negated();
    return ignored;
}

} // namespace varnel::workspace
