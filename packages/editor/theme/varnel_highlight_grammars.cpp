// The twelve grammars. Each is a few states of rules; the first rule to match earliest wins, so
// specific rules (a declaration's name, a regular expression after an operator) come before the
// general ones (keywords, operators) they overlap.

#include "editor/theme/varnel_highlight_grammar.h"

namespace varnel::editor {

namespace {

using Rule = VarnelGrammarRule;
using State = VarnelGrammarState;
using Action = VarnelGrammarRule::Action;
using End = VarnelGrammarState::End;

// `caseless` suits languages whose words may be written in either case: the Dockerfile and SQL
// word rules and YAML's literals pass true, and the other rules stay case-sensitive.
QRegularExpression grammarPattern(const QString& pattern, bool caseless = false)
{
    return QRegularExpression(pattern, caseless ? QRegularExpression::CaseInsensitiveOption
                                                : QRegularExpression::NoPatternOption);
}

// Colours the match and stays in the same state, since `action` keeps its default `none`; for
// tokens that begin and end on one line.
Rule mark(const QString& pattern, const QString& cls, bool caseless = false)
{
    return {.pattern = grammarPattern(pattern, caseless), .cls = cls};
}

// Colours a match piece by piece: one class per capture, in capture order. A piece that gets no
// colour, such as the blanks between `class` and its name, still needs a capture and an empty
// entry, or the later classes shift onto the wrong captures.
Rule groups(const QString& pattern, QList<QString> classes, bool caseless = false)
{
    return {.pattern = grammarPattern(pattern, caseless), .groupClasses = std::move(classes)};
}

// Colours an opening delimiter and enters `target`. The target is a plain position in the
// grammar's state list, so it has to agree with the order in which that list is written.
Rule push(const QString& pattern, const QString& cls, quint8 target)
{
    return {.pattern = grammarPattern(pattern), .cls = cls, .action = Action::push, .target = target};
}

// Colours a closing delimiter and returns to whichever state pushed this one, which is what lets
// one string state serve both top-level code and substitutions.
Rule pop(const QString& pattern, const QString& cls)
{
    return {.pattern = grammarPattern(pattern), .cls = cls, .action = Action::pop};
}

// A whole-word alternation of space-separated words.
QString words(const char* list)
{
    // "true false" becomes `\b(?:true|false)\b`. The words need exactly one space between them: a
    // doubled space would leave an empty alternative, which matches nothing at a word boundary.
    // Order within the list is free, because the closing `\b` makes `in` fail on `int` and lets
    // the longer word match.
    return QStringLiteral("\\b(?:%1)\\b").arg(QString::fromLatin1(list).split(u' ').join(u'|'));
}

const QString kComment = QStringLiteral("comment");
const QString kString = QStringLiteral("string");
const QString kSubst = QStringLiteral("subst");
const QString kKeyword = QStringLiteral("keyword");
const QString kLiteral = QStringLiteral("literal");
const QString kBuiltIn = QStringLiteral("built_in");
const QString kType = QStringLiteral("type");
const QString kNumber = QStringLiteral("number");
const QString kOperator = QStringLiteral("operator");
const QString kPunctuation = QStringLiteral("punctuation");
const QString kTitle = QStringLiteral("title");
const QString kFunctionTitle = QStringLiteral("function-title");
const QString kMeta = QStringLiteral("meta");
const QString kAttr = QStringLiteral("attr");
const QString kVariable = QStringLiteral("variable");
const QString kDoctag = QStringLiteral("doctag");

// Takes `0xFF_00`, `1_000` and `1.5e-3` whole. The closing `\b` rejects a number that runs into
// letters, so `12px` gets no number colour here; CSS has its own pattern that accepts units.
const QString kNumberPattern =
    QStringLiteral("\\b(?:0[xX][0-9a-fA-F_]+|\\d[\\d_]*(?:\\.\\d[\\d_]*)?(?:[eE][+-]?\\d+)?)\\b");

// A block comment state closed by `close`, with documentation tags.
State blockCommentState(const QString& close)
{
    // Left through `close` and not at a line end, so the comment carries over to the next lines.
    // Text that neither rule matches takes the state's own class, so in `@param x` just `@param`
    // stands out as a tag.
    return {.cls = kComment,
            .rules = {pop(close, kComment), mark(QStringLiteral("@\\w+|\\b(?:TODO|FIXME)\\b"), kDoctag)}};
}

// A quoted string; `interpolation` marks `$name` and `${` (which enters `substState`).
State quotedState(const QString& close, End end, bool interpolation, quint8 substState, bool dollarNames)
{
    // The escape rule eats a backslash together with the character after it, so the quote in
    // `'it\'s'` is consumed before the closing rule can see it. Without it the string would end at
    // the second quote and the rest of the line would be coloured the wrong way round.
    State state{.cls = kString, .rules = {mark(QStringLiteral("\\\\."), kString), pop(close, kString)}, .end = end};
    // With `interpolation` false the last two arguments are not read, so callers without
    // substitutions can pass 0 and false.
    if (interpolation) {
        state.rules.append(push(QStringLiteral("\\$\\{"), kSubst, substState));
        if (dollarNames)
            state.rules.append(mark(QStringLiteral("\\$[A-Za-z_]\\w*"), kSubst));
    }
    return state;
}

// Code inside `${…}`: braces nest, strings inside it return here.
State substState(quint8 self, QList<Rule> strings)
{
    // A `{` pushes this same state again, so each `}` undoes one level. In `${ {a: 1} }` the first
    // `}` returns from the inner level to the outer one and the second returns to the string.
    // `self` must therefore be this state's own position in its table; any other number would send
    // nested braces into a different state.
    State state{.cls = kSubst, .rules = {pop(QStringLiteral("\\}"), kSubst), push(QStringLiteral("\\{"), kSubst, self)}};
    state.rules.append(strings);
    return state;
}

VarnelHighlightGrammarTable dartGrammar()
{
    // The enumerators are positions in the state list returned below. Adding or moving a state
    // means changing both in step, as nothing checks that they agree.
    enum : quint8 { top, comment, sq, dq, tsq, tdq, rtsq, rtdq, subst };
    // Longer openers come first. If the one-line raw rule preceded `r'''`, it would take `r''` as
    // a complete empty string and leave the third quote to open an ordinary one. One-line raw
    // strings need no state, as a backslash has no meaning in them; the optional last quote lets
    // an unfinished one run to the line end.
    const QList<Rule> strings = {
        push(QStringLiteral("r'''"), kString, rtsq), push(QStringLiteral("r\"\"\""), kString, rtdq),
        mark(QStringLiteral("r'[^']*'?"), kString),  mark(QStringLiteral("r\"[^\"]*\"?"), kString),
        push(QStringLiteral("'''"), kString, tsq),   push(QStringLiteral("\"\"\""), kString, tdq),
        push(QStringLiteral("'"), kString, sq),      push(QStringLiteral("\""), kString, dq),
    };
    State topState{.rules = {mark(QStringLiteral("//.*"), kComment), push(QStringLiteral("/\\*"), kComment, comment)}};
    topState.rules.append(strings);
    // From special to general: `class Foo` must match as a pair before the keyword rule takes
    // `class` alone, or `Foo` would fall through to the type colour. Built-ins precede the
    // capitalised-name rule, so `String` is not a plain type. Calls come after keywords, so `if (`
    // stays a keyword, while `foo(` and `foo<int>(` are function names.
    topState.rules.append({
        mark(QStringLiteral("@[A-Za-z_]\\w*"), kMeta),
        groups(QStringLiteral("\\b(class|enum|extension|mixin|typedef)(\\s+)([A-Za-z_$][\\w$]*)"), {kKeyword, {}, kTitle}),
        mark(words("abstract as assert async await base break case catch class const continue covariant default "
                   "deferred do dynamic else enum export extends extension external factory final finally for get "
                   "hide if implements import in interface is late library mixin new on operator part required "
                   "rethrow return sealed set show static super switch sync this throw try typedef var void when "
                   "while with yield"),
             kKeyword),
        mark(words("true false null"), kLiteral),
        mark(words("int double num String bool List Map Set Future Stream Object Iterable Function Never Null "
                   "Type Symbol Record"),
             kBuiltIn),
        mark(QStringLiteral("\\b[A-Z][\\w$]*"), kType),
        mark(QStringLiteral("\\b[a-z_$][\\w$]*(?=\\s*(?:<[^>]*>)?\\()"), kFunctionTitle),
        mark(kNumberPattern, kNumber),
        mark(QStringLiteral("[-+*/%=<>!&|^~?:]+"), kOperator),
        mark(QStringLiteral("[{}()\\[\\];,.]"), kPunctuation),
    });
    // In the order of the enum above. One-line strings give up at the line end, so a missing quote
    // spoils one line; triple-quoted ones go on until their closing quotes. The two raw states
    // hold nothing but the closing rule, so in them a backslash or a `$` is ordinary text.
    return VarnelHighlightGrammarTable({
        topState,
        blockCommentState(QStringLiteral("\\*/")),
        quotedState(QStringLiteral("'"), End::atLineEnd, true, subst, true),
        quotedState(QStringLiteral("\""), End::atLineEnd, true, subst, true),
        quotedState(QStringLiteral("'''"), End::byRules, true, subst, true),
        quotedState(QStringLiteral("\"\"\""), End::byRules, true, subst, true),
        {.cls = kString, .rules = {pop(QStringLiteral("'''"), kString)}},
        {.cls = kString, .rules = {pop(QStringLiteral("\"\"\""), kString)}},
        substState(subst, strings),
    });
}

// JavaScript and TypeScript share these rules; `typed` adds further keywords and the lower-case
// primitive type names.
VarnelHighlightGrammarTable scriptGrammar(bool typed)
{
    // Positions in the state list at the end of this function; keep the two in the same order.
    enum : quint8 { top, comment, sq, dq, tmpl, subst };
    const QList<Rule> strings = {
        push(QStringLiteral("'"), kString, sq),
        push(QStringLiteral("\""), kString, dq),
        push(QStringLiteral("`"), kString, tmpl),
    };
    State topState{.rules = {mark(QStringLiteral("//.*"), kComment), push(QStringLiteral("/\\*"), kComment, comment)}};
    topState.rules.append(strings);
    // The look-behind tells a regular expression from a division: the slash must follow one of the
    // listed characters, or start the line, with blanks allowed between. In `x = /[/]+/g` it
    // follows `=`, and the slash inside the brackets does not close it because a bracketed set is
    // consumed as one piece. In `a / b / c` the slash follows a name, so it stays an operator. The
    // blanks before the slash belong to the match and share its class.
    topState.rules.append({
        // A regular expression where an operand is expected.
        mark(QStringLiteral("(?:(?<=[=(,:;!&|?{}\\[])|^)\\s*/(?![*/])(?:\\\\.|\\[(?:\\\\.|[^\\]\\\\])*\\]|[^/\\\\\\[])+/"
                            "[dgimsuy]*"),
             QStringLiteral("regexp")),
        mark(QStringLiteral("@[A-Za-z_]\\w*"), kMeta),
        groups(QStringLiteral("\\b(class|interface|enum|type|namespace)(\\s+)([A-Za-z_$][\\w$]*)"), {kKeyword, {}, kTitle}),
        groups(QStringLiteral("\\b(function\\*?)(\\s+)([A-Za-z_$][\\w$]*)"), {kKeyword, {}, kFunctionTitle}),
    });
    QString keywords = QStringLiteral(
        "as async await break case catch class const continue debugger default delete do else export extends "
        "finally for from function get if import in instanceof let new of return set static super switch this "
        "throw try typeof var void while with yield");
    // The appended text starts with a space because the list is split on spaces below; without it
    // `yield` and `abstract` would fuse into one word and neither would be marked.
    if (typed)
        keywords += QStringLiteral(" abstract declare enum implements interface is keyof namespace private "
                                   "protected public readonly satisfies type infer");
    topState.rules.append({
        mark(QStringLiteral("\\b(?:%1)\\b").arg(keywords.split(u' ').join(u'|')), kKeyword),
        mark(words("true false null undefined NaN Infinity"), kLiteral),
        mark(words("console window document globalThis Math JSON Promise Array Object String Number Boolean Map "
                   "Set Symbol Error RegExp Date"),
             kBuiltIn),
    });
    // Case tells these from the built-ins above: `string` is a type here, `String` a built-in
    // object. They are added before the call rule so that a type name followed by `(` keeps its
    // type colour.
    if (typed)
        topState.rules.append(mark(words("string number boolean any unknown never object bigint"), kType));
    // The call rule has no leading `\b`, because a `$` at the start of a line or after a blank has
    // no word boundary before it and `$(` would not match. Capitalised names are taken by the rule
    // above it, so `Foo(` has the type colour.
    topState.rules.append({
        mark(QStringLiteral("\\b[A-Z][\\w$]*"), kType),
        mark(QStringLiteral("[A-Za-z_$][\\w$]*(?=\\s*\\()"), kFunctionTitle),
        mark(kNumberPattern, kNumber),
        // A slash right after an operator opens a regular expression (the rule above), so it is left
        // out of operator runs.
        mark(QStringLiteral("[-+*%=<>!&|^~?:]+|/(?![/*])"), kOperator),
        mark(QStringLiteral("[{}()\\[\\];,.]"), kPunctuation),
    });
    // The template string is the one string state here that continues over line breaks and enters
    // substitutions. Its last argument is false because a bare `$name` has no special meaning in a
    // template, so it keeps the string colour.
    return VarnelHighlightGrammarTable({
        topState,
        blockCommentState(QStringLiteral("\\*/")),
        quotedState(QStringLiteral("'"), End::atLineEnd, false, subst, false),
        quotedState(QStringLiteral("\""), End::atLineEnd, false, subst, false),
        quotedState(QStringLiteral("`"), End::byRules, true, subst, false),
        substState(subst, strings),
    });
}

VarnelHighlightGrammarTable jsonGrammar()
{
    // One state is enough, as no token here crosses a line. The key rule differs from the string
    // rule by looking ahead for a colon, so it has to come first: in `"a": "b"` it takes `"a"`,
    // fails on `"b"` and leaves that to the string rule. The colon is not part of the match and is
    // coloured as punctuation. An unfinished string runs to the line end through its optional last
    // quote.
    return VarnelHighlightGrammarTable({{.rules = {
                                             mark(QStringLiteral("\"(?:\\\\.|[^\"\\\\])*\"(?=\\s*:)"), kAttr),
                                             mark(QStringLiteral("\"(?:\\\\.|[^\"\\\\])*\"?"), kString),
                                             mark(QStringLiteral("-?\\b\\d+(?:\\.\\d+)?(?:[eE][+-]?\\d+)?\\b"), kNumber),
                                             mark(words("true false null"), kLiteral),
                                             mark(QStringLiteral("[{}\\[\\],:]"), kPunctuation),
                                             mark(QStringLiteral("//.*"), kComment),
                                         }}});
}

VarnelHighlightGrammarTable xmlGrammar()
{
    // Positions in the state list below; `tag` is the state between an element's name and its
    // closing `>`.
    enum : quint8 { top, comment, cdata, tag, dq, sq };
    const QString tagCls = QStringLiteral("tag");
    // An element's name is coloured in the top state, and the rest is read in the tag state. For
    // `<a href="x">`, `<a` pushes it, `href` is an attribute, the quote pushes a string that
    // returns to the tag, and `>` pops to the text. Since quoted values have their own states, the
    // `>` in `title="a > b"` does not end the tag. The tag state has no line end, so attributes
    // may continue on later lines. Its rule is written out because `push()` takes a single class
    // and this match needs two.
    return VarnelHighlightGrammarTable({
        {.rules =
             {
                 push(QStringLiteral("<!--"), kComment, comment),
                 push(QStringLiteral("<!\\[CDATA\\["), kString, cdata),
                 mark(QStringLiteral("<\\?.*?\\?>|<!DOCTYPE[^>]*>"), kMeta),
                 {.pattern = grammarPattern(QStringLiteral("(</?)([\\w:.-]+)")),
                  .groupClasses = {tagCls, QStringLiteral("name")},
                  .action = Action::push,
                  .target = tag},
                 mark(QStringLiteral("&#?\\w+;"), QStringLiteral("symbol")),
             }},
        {.cls = kComment, .rules = {pop(QStringLiteral("-->"), kComment)}},
        {.cls = kString, .rules = {pop(QStringLiteral("\\]\\]>"), kString)}},
        {.rules =
             {
                 pop(QStringLiteral("/?>"), tagCls),
                 mark(QStringLiteral("[\\w:.-]+"), kAttr),
                 mark(QStringLiteral("="), kOperator),
                 push(QStringLiteral("\""), kString, dq),
                 push(QStringLiteral("'"), kString, sq),
             }},
        {.cls = kString, .rules = {pop(QStringLiteral("\""), kString)}},
        {.cls = kString, .rules = {pop(QStringLiteral("'"), kString)}},
    });
}

VarnelHighlightGrammarTable cssGrammar()
{
    // Positions in the state list returned below.
    enum : quint8 { top, comment, block, dq, sq };
    // Needed both among selectors and inside braces, and placed first in both states, so a brace
    // within a comment or a string is not counted as one.
    const QList<Rule> shared = {
        push(QStringLiteral("/\\*"), kComment, comment),
        push(QStringLiteral("\""), kString, dq),
        push(QStringLiteral("'"), kString, sq),
        mark(QStringLiteral("@[\\w-]+"), kKeyword),
    };
    State topState{.rules = shared};
    // Selector colours apply outside braces; `{` switches to the block rules, where the same
    // characters mean something else: `#abc` is an id here and a colour value there.
    topState.rules.append({
        push(QStringLiteral("\\{"), kPunctuation, block),
        mark(QStringLiteral("\\.[A-Za-z_-][\\w-]*"), QStringLiteral("selector-class")),
        mark(QStringLiteral("#[A-Za-z_-][\\w-]*"), QStringLiteral("selector-id")),
        mark(QStringLiteral("::?[A-Za-z-]+"), QStringLiteral("selector-attr")),
        mark(QStringLiteral("\\[[^\\]]*\\]"), QStringLiteral("selector-attr")),
        mark(QStringLiteral("\\b[A-Za-z][\\w-]*"), QStringLiteral("selector-tag")),
        mark(QStringLiteral("[>+~,*]"), kOperator),
    });
    State blockState{.rules = shared};
    // A nested `{` pushes the block state again, so every `}` closes one level. The look-ahead for
    // a colon belongs to the second half of the property pattern alone: `color` needs a colon
    // after it, while `--gap` is also marked where it is used, as in `var(--gap)`. Numbers take
    // their unit along, so `1.5em` and `50%` are one span each.
    blockState.rules.append({
        pop(QStringLiteral("\\}"), kPunctuation),
        push(QStringLiteral("\\{"), kPunctuation, block),
        mark(QStringLiteral("--[\\w-]+|[A-Za-z-][\\w-]*(?=\\s*:)"), QStringLiteral("property")),
        mark(QStringLiteral("#[0-9a-fA-F]{3,8}\\b"), kNumber),
        mark(QStringLiteral("-?(?:\\d+\\.?\\d*|\\.\\d+)(?:%|[a-zA-Z]+)?"), kNumber),
        mark(QStringLiteral("!important"), kKeyword),
        mark(QStringLiteral("[\\w-]+(?=\\()"), kBuiltIn),
        mark(QStringLiteral("[:;,()]"), kPunctuation),
    });
    // Strings get 0 as their substitution state, which is not read because interpolation is off.
    return VarnelHighlightGrammarTable({
        topState,
        blockCommentState(QStringLiteral("\\*/")),
        blockState,
        quotedState(QStringLiteral("\""), End::atLineEnd, false, 0, false),
        quotedState(QStringLiteral("'"), End::atLineEnd, false, 0, false),
    });
}

VarnelHighlightGrammarTable pythonGrammar()
{
    // Positions in the state list below; the triple-quoted states come before the one-line ones.
    enum : quint8 { top, tsq, tdq, sq, dq };
    // Triple quotes are tried before single ones, or `"""` would be read as an empty string plus
    // an opening quote. Up to two prefix letters are part of the opener, so the `rb` of `rb"x"`
    // has the string colour. `def` and `class` with their names precede the keyword list for the
    // same reason as in the other grammars, and the decorator rule precedes the operators, which
    // also contain `@`.
    return VarnelHighlightGrammarTable({
        {.rules =
             {
                 mark(QStringLiteral("#.*"), kComment),
                 push(QStringLiteral("[rRbBuUfF]{0,2}'''"), kString, tsq),
                 push(QStringLiteral("[rRbBuUfF]{0,2}\"\"\""), kString, tdq),
                 push(QStringLiteral("[rRbBuUfF]{0,2}'"), kString, sq),
                 push(QStringLiteral("[rRbBuUfF]{0,2}\""), kString, dq),
                 mark(QStringLiteral("@[\\w.]+"), kMeta),
                 groups(QStringLiteral("\\b(def)(\\s+)([A-Za-z_]\\w*)"), {kKeyword, {}, kFunctionTitle}),
                 groups(QStringLiteral("\\b(class)(\\s+)([A-Za-z_]\\w*)"), {kKeyword, {}, kTitle}),
                 mark(words("and as assert async await break class continue def del elif else except finally for "
                            "from global if import in is lambda match case nonlocal not or pass raise return try "
                            "while with yield"),
                      kKeyword),
                 mark(words("True False None"), kLiteral),
                 mark(words("print len range int str float bool list dict set tuple open super isinstance "
                            "enumerate zip map filter sorted self cls"),
                      kBuiltIn),
                 mark(QStringLiteral("[A-Za-z_]\\w*(?=\\s*\\()"), kFunctionTitle),
                 mark(kNumberPattern, kNumber),
                 mark(QStringLiteral("[-+*/%=<>!&|^~@:]+"), kOperator),
                 mark(QStringLiteral("[{}()\\[\\];,.]"), kPunctuation),
             }},
        quotedState(QStringLiteral("'''"), End::byRules, false, 0, false),
        quotedState(QStringLiteral("\"\"\""), End::byRules, false, 0, false),
        quotedState(QStringLiteral("'"), End::atLineEnd, false, 0, false),
        quotedState(QStringLiteral("\""), End::atLineEnd, false, 0, false),
    });
}

VarnelHighlightGrammarTable bashGrammar()
{
    // Positions in the state list below.
    enum : quint8 { top, dq, sq, subst, heredoc };
    // Shared by the top state and double quotes, since the shell expands variables in both. Single
    // quotes leave it out. `${` and `$(` do not match here; they enter the substitution state.
    const Rule variable = mark(QStringLiteral("\\$(?:[A-Za-z_]\\w*|[0-9@#?*!$-])"), kVariable);
    // A heredoc keeps capture 3 as its tag: `cat <<'EOF'` stores `EOF` without quotes, and `\2`
    // demands the same quote on both sides. Its rule must precede the operators, which also match
    // `<<`. `<<<` opens no heredoc: at its first `<` just the operator rule matches, and it takes
    // all three. Quotes nest through substitutions: `"$(dirname "$0")"` goes string, substitution,
    // inner string, then back out one pop at a time. Neither quoted state ends with the line, as
    // shell strings may span several.
    return VarnelHighlightGrammarTable({
        {.rules =
             {
                 mark(QStringLiteral("(?<![\\w$#])#.*"), kComment),
                 {.pattern = grammarPattern(QStringLiteral("(<<-?)\\s*(['\"]?)([A-Za-z_]\\w*)\\2")),
                  .groupClasses = {kOperator, kString, kString},
                  .action = Action::push,
                  .target = heredoc,
                  .tagFromGroup = 3},
                 push(QStringLiteral("\""), kString, dq),
                 push(QStringLiteral("'"), kString, sq),
                 push(QStringLiteral("\\$\\{|\\$\\("), kSubst, subst),
                 variable,
                 groups(QStringLiteral("^(\\s*)(?:(function)(\\s+))?([\\w-]+)(?=\\s*\\(\\))"), {{}, kKeyword, {}, kTitle}),
                 mark(words("if then else elif fi for while until do done case esac in function select return exit "
                            "local export readonly declare break continue"),
                      kKeyword),
                 mark(words("echo cd printf read test set unset shift source eval exec trap pwd exit true false"),
                      kBuiltIn),
                 mark(QStringLiteral("\\b\\d+\\b"), kNumber),
                 mark(QStringLiteral("[|&;<>]+|[!=]=?"), kOperator),
             }},
        {.cls = kString,
         .rules = {mark(QStringLiteral("\\\\."), kString), pop(QStringLiteral("\""), kString),
                   push(QStringLiteral("\\$\\{|\\$\\("), kSubst, subst), variable}},
        {.cls = kString, .rules = {pop(QStringLiteral("'"), kString)}},
        {.cls = kSubst,
         .rules = {pop(QStringLiteral("[})]"), kSubst), push(QStringLiteral("\\$\\{|\\$\\(|[({]"), kSubst, subst),
                   push(QStringLiteral("\""), kString, dq)}},
        {.cls = kString, .end = End::onTagLine, .endCls = kString},
    });
}

VarnelHighlightGrammarTable dockerfileGrammar()
{
    // Positions in the state list below.
    enum : quint8 { top, dq };
    // Used both outside and inside double quotes. One match covers the braces too, so `${NAME}`
    // needs no substitution state.
    const Rule variable = mark(QStringLiteral("\\$\\{?[A-Za-z_]\\w*\\}?"), kVariable);
    // Instructions count at the start of a line alone, so the word `copy` among a command's
    // arguments is not a keyword. A backslash counts as an operator when it is the last character
    // of the line, where it continues the instruction. Unlike in the shell grammar, a
    // double-quoted string ends with its line.
    return VarnelHighlightGrammarTable({
        {.rules =
             {
                 mark(QStringLiteral("^\\s*#.*"), kComment),
                 mark(QStringLiteral("^\\s*(?:FROM|RUN|CMD|LABEL|MAINTAINER|EXPOSE|ENV|ADD|COPY|ENTRYPOINT|VOLUME|"
                                     "USER|WORKDIR|ARG|ONBUILD|STOPSIGNAL|HEALTHCHECK|SHELL)\\b"),
                      kKeyword, true),
                 mark(QStringLiteral("\\bAS\\b"), kKeyword, true),
                 push(QStringLiteral("\""), kString, dq),
                 mark(QStringLiteral("'[^']*'?"), kString),
                 mark(QStringLiteral("--[\\w-]+"), kAttr),
                 variable,
                 mark(QStringLiteral("\\b\\d+\\b"), kNumber),
                 mark(QStringLiteral("[|&;=]+|\\\\$"), kOperator),
                 mark(QStringLiteral("[\\[\\],]"), kPunctuation),
             }},
        {.cls = kString,
         .rules = {mark(QStringLiteral("\\\\."), kString), pop(QStringLiteral("\""), kString), variable},
         .end = End::atLineEnd},
    });
}

VarnelHighlightGrammarTable sqlGrammar()
{
    // Positions in the state list below.
    enum : quint8 { top, comment, sq };
    return VarnelHighlightGrammarTable({
        {.rules =
             {
                 mark(QStringLiteral("--.*"), kComment),
                 push(QStringLiteral("/\\*"), kComment, comment),
                 push(QStringLiteral("'"), kString, sq),
                 mark(QStringLiteral("\"[^\"]*\"|`[^`]*`"), kVariable),
                 mark(words("select from where and or not insert into values update set delete create table drop "
                            "alter add column index view primary key foreign references join inner left right outer "
                            "full cross on as group by order having limit offset union all distinct case when then "
                            "else end if exists in is like between with returning default constraint unique check "
                            "begin commit rollback transaction asc desc"),
                      kKeyword, true),
                 mark(words("null true false"), kLiteral, true),
                 mark(words("int integer bigint smallint varchar char text boolean date timestamp real numeric "
                            "decimal float double blob serial"),
                      kType, true),
                 mark(words("count sum avg min max coalesce nullif length lower upper substr now cast"), kBuiltIn, true),
                 mark(kNumberPattern, kNumber),
                 mark(QStringLiteral("[-+*/%=<>!|]+"), kOperator),
                 mark(QStringLiteral("[(),;.]"), kPunctuation),
             }},
        blockCommentState(QStringLiteral("\\*/")),
        {.cls = kString, .rules = {mark(QStringLiteral("''"), kString), pop(QStringLiteral("'"), kString)}},
    });
}

VarnelHighlightGrammarTable yamlGrammar()
{
    // Positions in the state list below.
    enum : quint8 { top, block };
    return VarnelHighlightGrammarTable({
        {.rules =
             {
                 mark(QStringLiteral("(?:^|(?<=\\s))#.*"), kComment),
                 mark(QStringLiteral("^(?:---|\\.\\.\\.)\\s*$"), kMeta),
                 groups(QStringLiteral("^(\\s*)((?:-\\s+)*)([^\\s#:'\"][^#:]*?|\"[^\"]*\"|'[^']*')(\\s*:)(?=\\s|$)"),
                        {{}, kPunctuation, kAttr, kPunctuation}),
                 {.pattern = grammarPattern(QStringLiteral("[|>][-+0-9]*(?=\\s*(?:#.*)?$)")),
                  .cls = kPunctuation,
                  .action = Action::push,
                  .target = block,
                  .tagFromIndent = true},
                 mark(QStringLiteral("^\\s*-(?=\\s|$)"), kPunctuation),
                 mark(QStringLiteral("\"(?:\\\\.|[^\"\\\\])*\"?|'(?:''|[^'])*'?"), kString),
                 mark(QStringLiteral("[&*][\\w-]+"), kVariable),
                 mark(QStringLiteral("!!?[\\w/]+"), kType),
                 mark(QStringLiteral("\\b(?:true|false|null|yes|no|on|off)\\b|~"), kLiteral, true),
                 mark(QStringLiteral("(?<![\\w.])-?\\d+(?:\\.\\d+)?(?![\\w.])"), kNumber),
                 mark(QStringLiteral("[{}\\[\\],]"), kPunctuation),
             }},
        {.cls = kString, .end = End::onOutdent},
    });
}

VarnelHighlightGrammarTable markdownGrammar()
{
    // Positions in the state list below.
    enum : quint8 { top, fence, comment };
    // Rules for whole lines come before inline ones, so a heading or a quote takes its line as one
    // span. The fence stores its run of backticks or tildes as the tag: a block opened with four
    // backticks is not closed by a line of three, so it can show a fence inside it. In
    // `[docs](a.md)` the text and the target are captured and coloured, while the brackets stay
    // plain. `#tag` is no heading, because a blank or the line end must follow the hashes.
    return VarnelHighlightGrammarTable({
        {.rules =
             {
                 {.pattern = grammarPattern(QStringLiteral("^ {0,3}(`{3,}|~{3,}).*$")),
                  .cls = kString,
                  .action = Action::push,
                  .target = fence,
                  .tagFromGroup = 1},
                 mark(QStringLiteral("^ {0,3}#{1,6}(?:\\s.*)?$"), kTitle),
                 mark(QStringLiteral("^ {0,3}>.*"), QStringLiteral("quote")),
                 mark(QStringLiteral("^\\s*(?:[-*+]|\\d+[.)])(?=\\s)"), kPunctuation),
                 push(QStringLiteral("<!--"), kComment, comment),
                 mark(QStringLiteral("`[^`]+`"), kString),
                 groups(QStringLiteral("!?\\[([^\\]]*)\\]\\(([^)]*)\\)"), {kString, kVariable}),
                 mark(QStringLiteral("\\*\\*[^*]+\\*\\*|__[^_]+__"), kKeyword),
                 mark(QStringLiteral("</?[A-Za-z][^>]*>"), QStringLiteral("tag")),
             }},
        {.cls = kString, .end = End::onFenceLine, .endCls = kString},
        {.cls = kComment, .rules = {pop(QStringLiteral("-->"), kComment)}},
    });
}

} // namespace

const VarnelHighlightGrammarTable& VarnelHighlightGrammarTable::of(VarnelHighlightGrammar grammar)
{
    using G = VarnelHighlightGrammar;
    // The first call builds all twelve tables, whichever one it asks for; later calls just pick a
    // reference, which stays valid because the tables are static. A new grammar needs a builder, a
    // static here and a case below.
    static const VarnelHighlightGrammarTable dart = dartGrammar();
    static const VarnelHighlightGrammarTable javascript = scriptGrammar(false);
    static const VarnelHighlightGrammarTable typescript = scriptGrammar(true);
    static const VarnelHighlightGrammarTable json = jsonGrammar();
    static const VarnelHighlightGrammarTable xml = xmlGrammar();
    static const VarnelHighlightGrammarTable css = cssGrammar();
    static const VarnelHighlightGrammarTable python = pythonGrammar();
    static const VarnelHighlightGrammarTable bash = bashGrammar();
    static const VarnelHighlightGrammarTable dockerfile = dockerfileGrammar();
    static const VarnelHighlightGrammarTable sql = sqlGrammar();
    static const VarnelHighlightGrammarTable yaml = yamlGrammar();
    static const VarnelHighlightGrammarTable markdown = markdownGrammar();
    switch (grammar) {
    case G::dart: return dart;
    case G::javascript: return javascript;
    case G::typescript: return typescript;
    case G::json: return json;
    case G::xml: return xml;
    case G::css: return css;
    case G::python: return python;
    case G::bash: return bash;
    case G::dockerfile: return dockerfile;
    case G::sql: return sql;
    case G::yaml: return yaml;
    case G::markdown: return markdown;
    }
    // Reached for a value outside the enumerators listed above; the function must return some
    // table.
    return dart;
}

} // namespace varnel::editor
