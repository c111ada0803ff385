/*
 * Loads a compiled gettext catalogue (.mo) and answers lookups of English texts with their
 * translations. parse() checks the tables, the texts, their argument places, the charset and the
 * plural rule; the first failure throws away what was read and leaves an empty catalogue with a
 * reason. The plural rule is compiled once into a list of nodes and evaluated by the plural
 * lookups. A lookup that finds nothing hands back the English it was given, so a returned view
 * points either into the catalogue's entries or into the caller's text, and must not outlive it.
 */
#include "stage/catalogue.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

#include "stage/printable_text.h"
#include "stage/regular_file.h"

namespace stage {

// --- The plural rule: the C expression of a catalogue's header, over n ---------------------

// A compiled expression: nodes in a flat list, each naming its operands by index.
class Catalogue::PluralRule {
public:
    // The rule of "nplurals=...; plural=...;", or nothing when it is no expression of n.
    static std::optional<PluralRule> compile(std::string_view expression);
    // Needs a rule made by compile(): root_ starts at -1, which would index outside the list.
    unsigned long operator()(unsigned long n) const { return eval(root_, n); }

private:
    enum class Op { N, Number, Not, Or, And, Eq, Ne, Lt, Gt, Le, Ge, Add, Sub, Mul, Div, Mod, If };
    // Operands are indices into nodes_, -1 where the operator has none. An operand is added before
    // the node that uses it, so indices point backwards and evaluation cannot loop. "n != 1"
    // becomes N at 0, Number 1 at 1 and Ne(0, 1) at 2, the root.
    struct Node {
        Op op;
        unsigned long value = 0;
        int a = -1, b = -1, c = -1;
    };
    class Parser;

    unsigned long eval(int at, unsigned long n) const;

    std::vector<Node> nodes_;
    int root_ = -1;
};

// A recursive descent parser that appends to the rule's own node list. Its parsing methods return
// the index of the node they built, or nothing on failure. A failure anywhere is passed up and
// fails the whole rule, which is why the early returns need not restore depth_.
class Catalogue::PluralRule::Parser {
public:
    Parser(std::string_view text, std::vector<Node>& nodes) : text_(text), nodes_(nodes) {}

    std::optional<int> whole() {
        // Text left after a complete expression is a failure too: "n 1" parses as n and is then
        // refused.
        const std::optional<int> root = conditional();
        skip_space();
        if (!root || at_ != text_.size()) return std::nullopt;
        return root;
    }

private:
    // Deeper nesting than any language's rule needs is refused rather than followed down the stack.
    static constexpr int max_depth = 64;
    // This also bounds the recursion of eval(). A long chain such as n + n + n grows a tree that
    // is deep on the left without raising depth_, so only the number of nodes limits it.
    static constexpr std::size_t max_nodes = 512;

    std::optional<int> conditional() {
        if (++depth_ > max_depth) return std::nullopt;
        // Both branches are parsed as conditionals, so a chain groups to the right: "n==1 ? 0 :
        // n==2 ? 1 : 2" gives 0 for 1, 1 for 2 and 2 for the rest.
        std::optional<int> test = binary(0);
        if (test && take("?")) {
            const std::optional<int> yes = conditional();
            if (!yes || !take(":")) return std::nullopt;
            const std::optional<int> no = conditional();
            if (!no) return std::nullopt;
            test = add({Op::If, 0, *test, *yes, *no});
        }
        --depth_;
        return test;
    }

    // Binary operators by C's precedence, loosest first.
    struct Level {
        std::initializer_list<std::pair<std::string_view, Op>> ops;
    };
    // Parses one level of precedence, taking its operands from the next tighter level and, past
    // the last, from unary(). The loop folds each new operand into the left side, so operators of
    // one level group to the left: 10 - 3 - 2 is 5, not 9.
    std::optional<int> binary(std::size_t level) {
        static const Level levels[] = {
            {{{"||", Op::Or}}},
            {{{"&&", Op::And}}},
            {{{"==", Op::Eq}, {"!=", Op::Ne}}},
            {{{"<=", Op::Le}, {">=", Op::Ge}, {"<", Op::Lt}, {">", Op::Gt}}},
            {{{"+", Op::Add}, {"-", Op::Sub}}},
            {{{"*", Op::Mul}, {"/", Op::Div}, {"%", Op::Mod}}},
        };
        if (level == std::size(levels)) return unary();
        std::optional<int> left = binary(level + 1);
        while (left) {
            const Op* found = nullptr;
            for (const auto& [token, op] : levels[level].ops)
                if (take(token)) {
                    found = &op;
                    break;
                }
            if (!found) break;
            const std::optional<int> right = binary(level + 1);
            if (!right) return std::nullopt;
            left = add({*found, 0, *left, *right});
        }
        return left;
    }

    std::optional<int> unary() {
        // Shares its depth count with conditional(), so a pair of parentheses costs two levels: 31
        // nested pairs around n reach 64 and pass, 32 are refused. A run of "!" costs one level
        // each.
        if (++depth_ > max_depth) return std::nullopt;
        std::optional<int> out;
        skip_space();
        if (take("!")) {
            if (const auto operand = unary()) out = add({Op::Not, 0, *operand});
        } else if (take("(")) {
            out = conditional();
            if (out && !take(")")) out.reset();
        } else if (take("n")) {
            out = add({Op::N});
        } else if (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
            unsigned long v = 0;
            for (; at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_])); ++at_) {
                // Tested before the multiplication, so the largest value that can come out is
                // 1000000009, which fits even a 32-bit unsigned long.
                if (v > 100000000) return std::nullopt;  // no rule counts this high
                v = v * 10 + static_cast<unsigned long>(text_[at_] - '0');
            }
            out = add({Op::Number, v});
        }
        --depth_;
        return out;
    }

    // Hands out an index rather than a pointer, because growing the vector may move its nodes.
    std::optional<int> add(Node node) {
        if (nodes_.size() >= max_nodes) return std::nullopt;
        nodes_.push_back(node);
        return static_cast<int>(nodes_.size() - 1);
    }
    void skip_space() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
    }
    // Moves past the token only on a match, though leading spaces are skipped either way. A caller
    // can therefore try one token after another at the same place.
    bool take(std::string_view token) {
        skip_space();
        if (text_.substr(at_, token.size()) != token) return false;
        // "<" is not the start of "<=", nor "!" of "!=", nor "|" a whole "||".
        if (token.size() == 1 && at_ + 1 < text_.size() && text_[at_ + 1] == '=' && std::string_view("<>!=").find(token[0]) != std::string_view::npos)
            return false;
        at_ += token.size();
        return true;
    }

    std::string_view text_;
    std::vector<Node>& nodes_;
    std::size_t at_ = 0;
    int depth_ = 0;
};

// The parser holds a reference to rule.nodes_, so it must not outlive this call. The indices stay
// good when the rule is moved out.
std::optional<Catalogue::PluralRule> Catalogue::PluralRule::compile(std::string_view expression) {
    PluralRule rule;
    Parser parser(expression, rule.nodes_);
    const std::optional<int> root = parser.whole();
    if (!root) return std::nullopt;
    rule.root_ = *root;
    return rule;
}

// Operands are evaluated only when asked for, so || and && stop early and a conditional runs just
// the branch it picks. Comparisons and logic yield 0 or 1. Arithmetic is unsigned: 1 - 2 wraps to
// the largest value instead of going negative, and a form number that large falls back to English
// in the lookup.
unsigned long Catalogue::PluralRule::eval(int at, unsigned long n) const {
    const Node& x = nodes_[static_cast<std::size_t>(at)];
    auto a = [&] { return eval(x.a, n); };
    auto b = [&] { return eval(x.b, n); };
    switch (x.op) {
        case Op::N: return n;
        case Op::Number: return x.value;
        case Op::Not: return !a();
        case Op::Or: return a() || b();
        case Op::And: return a() && b();
        case Op::Eq: return a() == b();
        case Op::Ne: return a() != b();
        case Op::Lt: return a() < b();
        case Op::Gt: return a() > b();
        case Op::Le: return a() <= b();
        case Op::Ge: return a() >= b();
        case Op::Add: return a() + b();
        case Op::Sub: return a() - b();
        case Op::Mul: return a() * b();
        // A rule that divides by zero picks the first form instead of stopping the game.
        case Op::Div: {
            const unsigned long d = b();
            return d == 0 ? 0 : a() / d;
        }
        case Op::Mod: {
            const unsigned long d = b();
            return d == 0 ? 0 : a() % d;
        }
        case Op::If: return a() ? b() : eval(x.c, n);
    }
    return 0;
}

// --- Formats ---------------------------------------------------------------------------------

namespace {

// One place of a pattern at `at` (which holds a '%'): the argument it asks for (1-based), 0 for
// "%%", -1 when it is no place; and how many bytes it takes.
struct Place {
    int argument;
    std::size_t length;
};
// Only an unnumbered place advances next_in_turn, so "%2$s %s" asks for argument 2 and then 1.
// Numbers have a single digit, 1 to 9; "%10$s" is no place. For what is no place the length is 1,
// the '%' alone, and the scan goes on with the character after it.
Place place_at(std::string_view p, std::size_t at, int& next_in_turn) {
    auto conversion = [](char c) { return c == 's' || c == 'd'; };
    if (at + 1 >= p.size()) return {-1, 1};
    const char c = p[at + 1];
    if (c == '%') return {0, 2};
    if (conversion(c)) return {++next_in_turn, 2};
    if (c >= '1' && c <= '9' && at + 3 < p.size() && p[at + 2] == '$' && conversion(p[at + 3])) return {c - '0', 4};
    return {-1, 1};
}

}  // namespace

// Fills the pattern in one pass, so a '%' inside an argument is not expanded again. "%2$s: %1$s"
// with "a" and "b" gives "b: a". A '%' that starts no place is kept as it stands, as in "100%",
// and a place beyond the given arguments adds nothing.
std::string format_text(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    int in_turn = 0;
    for (std::size_t i = 0; i < pattern.size();) {
        if (pattern[i] != '%') {
            out += pattern[i++];
            continue;
        }
        const Place p = place_at(pattern, i, in_turn);
        if (p.argument == 0) out += '%';
        else if (p.argument < 0) out.append(pattern.substr(i, p.length));
        else if (static_cast<std::size_t>(p.argument) <= args.size()) out.append(*(args.begin() + (p.argument - 1)));
        i += p.length;
    }
    return out;
}

// Lists each argument once, in the order of first use: "%s of %2$s, %1$s" gives 1, 2. It shares
// place_at() with format_text(), so what parse() checks agrees with what is filled in later.
std::vector<int> format_arguments(std::string_view pattern) {
    std::vector<int> out;
    int in_turn = 0;
    for (std::size_t i = 0; i < pattern.size();) {
        if (pattern[i] != '%') {
            ++i;
            continue;
        }
        const Place p = place_at(pattern, i, in_turn);
        if (p.argument > 0 && std::find(out.begin(), out.end(), p.argument) == out.end()) out.push_back(p.argument);
        i += p.length;
    }
    return out;
}

// --- Reading a .mo file ----------------------------------------------------------------------

namespace {

constexpr std::uint32_t mo_magic = 0x950412de;
// Seven 32-bit words. Checking for them first lets parse() read its header words without further
// tests.
constexpr std::size_t mo_header_bytes = 28;
// Limits both the count a header declares and the forms a single entry may hold.
constexpr unsigned long most_plural_forms = 10;

// The first byte tells how many continuation bytes follow; one cut off by the end of the text
// fails. C0 80, for example, decodes to 0, below the 0x80 that two bytes must reach, and is
// refused as overlong. NUL passes as plain ASCII, which lets plural texts be checked whole,
// separators included.
bool valid_utf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if ((c & 0xe0) == 0xc0) extra = 1, cp = c & 0x1fu;
        else if ((c & 0xf0) == 0xe0) extra = 2, cp = c & 0x0fu;
        else if ((c & 0xf8) == 0xf0) extra = 3, cp = c & 0x07u;
        else return false;
        if (i + extra >= s.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xc0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3fu);
        }
        // Overlong forms, surrogates and what lies past U+10FFFF are no UTF-8.
        static constexpr std::uint32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (cp < least[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
        i += extra + 1;
    }
    return true;
}

// A view of the file's bytes that owns nothing: the strings it returns point into the same buffer
// and must be copied to be kept.
class MoBytes {
public:
    MoBytes(std::string_view bytes, bool swapped) : bytes_(bytes), swapped_(swapped) {}
    // Builds the value byte by byte, lowest first, so neither the host's byte order nor alignment
    // matters; a file in the other order is then reversed. There is no bounds check: the caller
    // makes sure that four bytes lie at `at`.
    std::uint32_t word(std::size_t at) const {
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k)
            v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[at + static_cast<std::size_t>(k)])) << (8 * k);
        if (swapped_) v = (v >> 24) | ((v >> 8) & 0xff00u) | ((v << 8) & 0xff0000u) | (v << 24);
        return v;
    }
    // The string whose length and offset stand at `entry` in a table, or why it cannot be read.
    std::optional<std::string_view> string_at(std::size_t entry, std::string& fault) const {
        // Widened to 64 bits so that offset + length + 1 cannot wrap round and slip under the size
        // check.
        const std::uint64_t length = word(entry), offset = word(entry + 4);
        // Each string ends with a NUL that its length does not count.
        if (offset + length + 1 > bytes_.size() || bytes_[static_cast<std::size_t>(offset + length)] != '\0') {
            fault = "is cut short or damaged: a text at byte " + std::to_string(offset) + " runs past its end";
            return std::nullopt;
        }
        return bytes_.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
    }

private:
    std::string_view bytes_;
    bool swapped_;
};

// Returns at least one piece, even for an empty text, so callers may use front() without asking.
// "file\0files" gives "file" and "files".
std::vector<std::string> split_nul(std::string_view s) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t nul = s.find('\0', from);
        out.emplace_back(s.substr(from, nul == std::string_view::npos ? std::string_view::npos : nul - from));
        if (nul == std::string_view::npos) return out;
        from = nul + 1;
    }
}

// The value of a header field ("Plural-Forms"), or nothing.
std::optional<std::string_view> header_field(std::string_view header, std::string_view name) {
    // The name must match in case and be followed directly by the colon; the first such line wins.
    // The value keeps its leading space.
    for (std::size_t from = 0; from < header.size();) {
        std::size_t end = header.find('\n', from);
        if (end == std::string_view::npos) end = header.size();
        const std::string_view line = header.substr(from, end - from);
        if (line.size() > name.size() && line.substr(0, name.size()) == name && line[name.size()] == ':')
            return line.substr(name.size() + 1);
        from = end + 1;
    }
    return std::nullopt;
}

// The cast matters: std::tolower is undefined for the negative values a plain char can hold.
std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

}  // namespace

Catalogue::Read Catalogue::parse(std::string_view bytes, std::string language) {
    Read out;
    // Drops the entries gathered so far, so a fault never comes with half a catalogue. It moves
    // `out` away, so its result has to be returned at once.
    auto refuse = [&out](std::string why) {
        out.catalogue = Catalogue{};
        out.fault = std::move(why);
        return std::move(out);
    };
    if (bytes.size() < mo_header_bytes)
        return refuse("is " + std::to_string(bytes.size()) + " bytes long, too short for a catalogue's header");
    const MoBytes probe(bytes, false);
    const std::uint32_t magic = probe.word(0);
    // If the first word is not the magic number, the file is tried in the other byte order; only
    // when that fails as well is it refused.
    const bool swapped = magic != mo_magic;
    const MoBytes mo(bytes, swapped);
    if (swapped && mo.word(0) != mo_magic) return refuse("is no compiled catalogue: it does not begin with a .mo file's magic number");
    // The upper 16 bits are the major revision, of which 0 and 1 are accepted; the minor one below
    // them is ignored.
    if ((mo.word(4) >> 16) > 1) return refuse("is of catalogue revision " + std::to_string(mo.word(4) >> 16) + ", which the game cannot read");

    // In 64 bits, since count * 8 can exceed 32. Once both tables are known to fit, string_at()
    // can read any entry's length and offset without leaving the file.
    const std::uint64_t count = mo.word(8), originals = mo.word(12), translations = mo.word(16);
    for (const std::uint64_t table : {originals, translations})
        if (table + count * 8 > bytes.size())
            return refuse("is cut short or damaged: its table of " + std::to_string(count) + " texts runs past its end");

    Catalogue& c = out.catalogue;
    c.language_ = std::move(language);
    std::string header;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::string fault;
        const auto source = mo.string_at(static_cast<std::size_t>(originals + i * 8), fault);
        const auto translation = source ? mo.string_at(static_cast<std::size_t>(translations + i * 8), fault) : std::nullopt;
        if (!translation) return refuse(fault);
        if (!valid_utf8(*source) || !valid_utf8(*translation))
            return refuse("holds a text that is not UTF-8: \"" + printable_text(*source) + "\"");
        // A plural entry holds its singular and plural parted by a NUL, and its translation holds
        // the forms in the same way.
        std::vector<std::string> english = split_nul(*source);
        // The entry with an empty original is the catalogue's header. It can be used only after
        // the loop, and is kept out of the entries so that looking up an empty text does not
        // return it.
        if (english.front().empty()) {
            header = std::string(*translation);
            continue;
        }
        std::vector<std::string> forms = split_nul(*translation);
        if (forms.size() > most_plural_forms) return refuse("gives \"" + printable_text(english.front()) + "\" more forms than any language has");
        // A place the English does not fill would show nothing, or another text's argument.
        std::vector<int> given;
        // Places are pooled over the singular and the plural, so with "One file" and "%d files"
        // every translated form may use argument 1. A form may also leave a place out.
        for (const std::string& e : english)
            for (int a : format_arguments(e)) given.push_back(a);
        for (const std::string& f : forms)
            for (int a : format_arguments(f))
                if (std::find(given.begin(), given.end(), a) == given.end())
                    return refuse("translates \"" + printable_text(english.front()) + "\" with a place for argument " +
                                  std::to_string(a) + ", which its English does not give");
        // Leaving the entry out makes its lookups return the English.
        if (forms.size() == 1 && forms.front().empty()) continue;  // not translated
        // The key is the singular alone, with its context in front if it has one. Of two entries
        // with the same key the first stays.
        c.entries_.try_emplace(std::move(english.front()), std::move(forms));
    }

    // A header that names no charset is accepted, as the texts themselves have been checked by
    // now. The name is compared in lower case and runs to the end of the line.
    if (const auto type = header_field(header, "Content-Type")) {
        const std::string t = lowered(*type);
        const std::size_t at = t.find("charset=");
        if (at != std::string::npos) {
            const std::string charset(trimmed(std::string_view(t).substr(at + 8)));
            if (charset != "utf-8" && charset != "utf8")
                return refuse("is written in " + printable_text(charset) + ", not UTF-8");
        }
    }
    if (const auto rule = header_field(header, "Plural-Forms")) {
        const std::string_view r = *rule;
        // For "nplurals=2; plural=(n != 1);" this finds 2 forms and the expression "(n != 1)"; 9
        // and 7 are the lengths of the two names. "plural=" is looked for only after "nplurals=".
        const std::size_t np = r.find("nplurals="), pl = r.find("plural=", np == std::string_view::npos ? 0 : np + 9);
        unsigned long n = 0;
        if (np != std::string_view::npos) {
            // Stops as soon as n passes the limit, so a long run of digits cannot overflow:
            // "99999" ends at 99 and is refused below.
            for (std::size_t k = np + 9; k < r.size() && std::isdigit(static_cast<unsigned char>(r[k])) && n <= most_plural_forms; ++k)
                n = n * 10 + static_cast<unsigned long>(r[k] - '0');
        }
        if (n < 1 || n > most_plural_forms || pl == std::string_view::npos)
            return refuse("has a plural rule the game cannot read: \"" + printable_text(trimmed(r)) + "\"");
        std::string_view expression = r.substr(pl + 7);
        if (const std::size_t semicolon = expression.find(';'); semicolon != std::string_view::npos)
            expression = expression.substr(0, semicolon);
        auto compiled = PluralRule::compile(expression);
        if (!compiled) return refuse("has a plural rule the game cannot read: \"" + printable_text(trimmed(r)) + "\"");
        // The rule is constant once compiled, so copies of the catalogue can share it.
        c.plural_ = std::make_shared<const PluralRule>(std::move(*compiled));
        c.plurals_ = n;
    }
    return out;
}

// An unreadable file gives an empty catalogue and the reader's reason. The entries are strings of
// their own, so the file's text may go when this returns.
Catalogue::Read Catalogue::read(const std::filesystem::path& file, std::string language) {
    const RegularFile f = read_regular_file(file, file_limits::catalogue);
    if (!f.read()) return Read{Catalogue{}, f.why};
    return parse(f.text, std::move(language));
}

// --- Lookups ---------------------------------------------------------------------------------

const std::vector<std::string>* Catalogue::find(std::string_view key) const {
    // Saves building a key string when no translation is loaded. The pointer returned below holds
    // only while the entries stay unchanged.
    if (entries_.empty()) return nullptr;
    const auto it = entries_.find(std::string(key));
    return it == entries_.end() ? nullptr : &it->second;
}

namespace {
// Gettext joins context and text with the byte 4, so the key equals the original as it stands in
// the file.
std::string with_context(std::string_view context, std::string_view text) {
    std::string key(context);
    key += '\x04';
    key += text;
    return key;
}
}  // namespace

std::string_view Catalogue::tr(std::string_view text) const {
    const auto* forms = find(text);
    return forms ? std::string_view(forms->front()) : text;
}

// A text missing under its context is returned in English, even where the same text is translated
// without one.
std::string_view Catalogue::tr_ctx(std::string_view context, std::string_view text) const {
    if (context.empty()) return tr(text);
    const auto* forms = find(with_context(context, text));
    return forms ? std::string_view(forms->front()) : text;
}

std::string_view Catalogue::tr_n(std::string_view one, std::string_view many, unsigned long n) const {
    return tr_n_ctx({}, one, many, n);
}

// The entry is found by the singular alone; `many` serves only the English fallback. With the rule
// "n != 1" and two forms, n = 5 evaluates to 1 and picks the second.
std::string_view Catalogue::tr_n_ctx(std::string_view context, std::string_view one, std::string_view many, unsigned long n) const {
    const auto* forms = find(context.empty() ? std::string(one) : with_context(context, one));
    if (forms) {
        // Without a rule of its own the catalogue is read by the English one: the first form for
        // 1, the second for everything else, 0 included.
        const unsigned long form = plural_ ? (*plural_)(n) : (n == 1 ? 0 : 1);
        // A form the catalogue lacks (a rule that counts past its forms) is said in English.
        if (form < forms->size() && form < plurals_) return (*forms)[form];
    }
    return n == 1 ? one : many;
}

}  // namespace stage
