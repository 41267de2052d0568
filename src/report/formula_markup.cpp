/*
 * Turns formula markup into tokens and evaluates it in one pass. A Lexer cuts the text into
 * numbers, symbols with an optional subscript and primes, operators, braces and the \frac and
 * \sqrt commands. A recursive-descent Parser computes the value straight from that token list
 * without building a tree. Values carry either a decimal or a double, and apply picks the
 * arithmetic for each operator. symbolsOf and substitute reuse only the Lexer, so they throw
 * FormulaError for the same bad characters.
 */
#include "report/formula_markup.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <utility>

namespace corecalc::report {
namespace {

enum class Tok {
    Number,
    Symbol,
    Plus,
    Minus,
    Times,
    DoubleTimes,
    Divide,
    Open,
    Close,
    BraceOpen,
    BraceClose,
    Power,
    Frac,
    Sqrt,
    End
};

struct Token {
    Tok kind = Tok::End;
    std::size_t begin = 0, end = 0;  // the token's bytes in the markup
};

// The code point at pos and its length in bytes (a malformed byte counts alone).
std::pair<std::uint32_t, std::size_t> codePoint(std::string_view s, std::size_t pos) {
    // The length comes from the lead byte as in UTF-8, and a sequence that would run past the end
    // is taken as one raw byte. The lead byte keeps its low 7 − length bits, and each following
    // byte adds six bits. For example, C3 97 has length 2 and gives (0x03 << 6) | 0x17 = 0xD7, the
    // times sign.
    const auto byte = static_cast<unsigned char>(s[pos]);
    std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    if (pos + length > s.size()) length = 1;
    std::uint32_t cp = length == 1 ? byte : byte & (0xFF >> (length + 1));
    for (std::size_t i = 1; i < length; ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[pos + i]) & 0x3F);
    return {cp, length};
}

constexpr std::uint32_t kMinusSign = 0x2212, kTimes = 0xD7, kDivide = 0xF7, kMiddleDot = 0xB7;

// ASCII letters count, and so does any non-ASCII code point other than the four operator signs.
// Greek letters and primes therefore extend a symbol, while digits, '_' and spaces end it.
bool isSymbolChar(std::uint32_t cp) {
    if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z');
    return cp != kMinusSign && cp != kTimes && cp != kDivide && cp != kMiddleDot;
}

class Lexer {
public:
    explicit Lexer(std::string_view text) : text_(text) {}

    // The list always ends with one End token placed at the text's end, which Parser::take relies
    // on never passing.
    std::vector<Token> tokens() {
        std::vector<Token> out;
        for (Token t = next(); t.kind != Tok::End; t = next()) out.push_back(t);
        out.push_back({Tok::End, text_.size(), text_.size()});
        return out;
    }

private:
    // Only spaces and tabs are skipped. A number is any run of digits and dots; whether it is a
    // valid decimal is left to Parser::number.
    Token next() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
        const std::size_t begin = pos_;
        if (pos_ >= text_.size()) return {Tok::End, begin, begin};
        const char c = text_[pos_];
        if ((c >= '0' && c <= '9') || c == '.') {
            while (pos_ < text_.size() && ((text_[pos_] >= '0' && text_[pos_] <= '9') || text_[pos_] == '.'))
                ++pos_;
            return {Tok::Number, begin, pos_};
        }
        // A backslash starts a command name of ASCII letters. Only frac and sqrt are known; any
        // other name, or a lone backslash, throws.
        if (c == '\\') {
            ++pos_;
            while (pos_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[pos_]))) ++pos_;
            const std::string_view name = text_.substr(begin + 1, pos_ - begin - 1);
            if (name == "frac") return {Tok::Frac, begin, pos_};
            if (name == "sqrt") return {Tok::Sqrt, begin, pos_};
            throw FormulaError("unknown command \\" + std::string(name));
        }
        const auto [cp, length] = codePoint(text_, pos_);
        switch (cp) {
            case '+':
                return single(Tok::Plus, length);
            case '-':
            case kMinusSign:
                return single(Tok::Minus, length);
            case '*':
            case kTimes:
                return single(Tok::Times, length);
            case kMiddleDot:
                return single(Tok::DoubleTimes, length);
            case '/':
            case kDivide:
                return single(Tok::Divide, length);
            case '(':
                return single(Tok::Open, length);
            case ')':
                return single(Tok::Close, length);
            case '{':
                return single(Tok::BraceOpen, length);
            case '}':
                return single(Tok::BraceClose, length);
            case '^':
                return single(Tok::Power, length);
            default:
                break;
        }
        // Any other character, such as '_' at a token's start, '[' or a newline, stops lexing with
        // an error.
        if (!isSymbolChar(cp)) throw FormulaError("unexpected character in formula");
        // A symbol: letters, then an optional subscript _{...} (braces balanced).
        while (pos_ < text_.size()) {
            const auto [cp2, length2] = codePoint(text_, pos_);
            if (!isSymbolChar(cp2)) break;
            pos_ += length2;
        }
        // The first pass steps over '_', then the depth count follows the braces. The loop stops
        // at the '}' that brings the depth back to 0, so B_{m_{1}} is one symbol; reaching the end
        // first throws.
        if (text_.substr(pos_, 2) == "_{") {
            int depth = 0;
            do {
                if (pos_ >= text_.size()) throw FormulaError("unclosed subscript");
                if (text_[pos_] == '{') ++depth;
                if (text_[pos_] == '}') --depth;
                ++pos_;
            } while (depth > 0 || text_[pos_ - 1] != '}');
            // A prime may follow the subscript: N_{1}′.
            while (text_.substr(pos_, 3) == "′") pos_ += 3;
        }
        // The token spans name, subscript and primes, so "N_{1}′" is looked up as a whole. The
        // prime is three bytes in UTF-8, and primes right after the letters are already taken by
        // the symbol loop.
        return {Tok::Symbol, begin, pos_};
    }
    Token single(Tok kind, std::size_t length) {
        const std::size_t begin = pos_;
        pos_ += length;
        return {kind, begin, pos_};
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// A double is converted through DecimalValue::fromDouble. When that yields nothing, a DecimalError
// of kind NotANumber is thrown, not a FormulaError.
DecimalValue asDecimal(const FormulaValue& v) {
    if (!v.isDouble) return v.decimal;
    const auto d = DecimalValue::fromDouble(v.real);
    if (!d) throw DecimalError(DecimalError::Kind::NotANumber);
    return *d;
}
double asDouble(const FormulaValue& v) {
    return v.isDouble ? v.real : v.decimal.toDouble();
}
FormulaValue ofDecimal(DecimalValue d) {
    FormulaValue v;
    v.decimal = d;
    return v;
}
FormulaValue ofDouble(double d) {
    FormulaValue v;
    v.isDouble = true;
    v.real = d;
    return v;
}

// C++'s rules for the code's operands: decimal with decimal stays decimal,
// double with double stays double, and a mix is decimal (the double rounded
// to 15 significant digits).
FormulaValue apply(Tok op, const FormulaValue& a, const FormulaValue& b) {
    // The · operator always multiplies as doubles, even for two decimals. For the other operators,
    // any decimal operand makes the whole step decimal. The default branches divide, because
    // Divide is the only other operator the Parser passes.
    if (op == Tok::DoubleTimes) return ofDouble(asDouble(a) * asDouble(b));
    if (a.isDouble && b.isDouble) {
        switch (op) {
            case Tok::Plus:
                return ofDouble(a.real + b.real);
            case Tok::Minus:
                return ofDouble(a.real - b.real);
            case Tok::Times:
                return ofDouble(a.real * b.real);
            default:
                return ofDouble(a.real / b.real);
        }
    }
    const DecimalValue x = asDecimal(a), y = asDecimal(b);
    switch (op) {
        case Tok::Plus:
            return ofDecimal(x + y);
        case Tok::Minus:
            return ofDecimal(x - y);
        case Tok::Times:
            return ofDecimal(x * y);
        default:
            return ofDecimal(x / y);
    }
}

// Grammar, lowest precedence first: expression = term {(+|−) term}; term = unary {(× | · | ÷)
// unary}; unary = − unary | primary {^ braced}; primary = number | symbol | (expression) |
// {expression} | \frac braced braced | \sqrt braced.
class Parser {
public:
    Parser(std::string_view text, const SymbolLookup& lookup)
        : text_(text), tokens_(Lexer(text).tokens()), lookup_(lookup) {}

    FormulaValue parseAll() {
        FormulaValue v = expression();
        if (peek() != Tok::End) throw FormulaError("unexpected text after formula");
        return v;
    }

private:
    Tok peek() const { return tokens_[at_].kind; }
    // Returns the current token and advances, except at the final End token, which is returned
    // again so peek never runs past the vector.
    const Token& take() { return tokens_[at_ < tokens_.size() - 1 ? at_++ : at_]; }
    void expect(Tok kind, const char* what) {
        if (peek() != kind) throw FormulaError(std::string("expected ") + what);
        take();
    }

    FormulaValue expression() {
        FormulaValue v = term();
        // Folding into v as each operator comes makes 10 − 4 − 3 = (10 − 4) − 3 = 3.
        while (peek() == Tok::Plus || peek() == Tok::Minus) {
            const Tok op = take().kind;
            v = apply(op, v, term());
        }
        return v;
    }
    FormulaValue term() {
        FormulaValue v = unary();
        while (peek() == Tok::Times || peek() == Tok::DoubleTimes || peek() == Tok::Divide) {
            const Tok op = take().kind;
            v = apply(op, v, unary());
        }
        return v;
    }
    FormulaValue unary() {
        // The minus is applied after the powers of its operand, so −2^{2} is −(2^{2}) = −4.
        // Negating keeps the value's kind.
        if (peek() == Tok::Minus) {
            take();
            FormulaValue v = unary();
            if (v.isDouble)
                v.real = -v.real;
            else
                v.decimal = -v.decimal;
            return v;
        }
        FormulaValue base = primary();
        // Powers fold from the left, so 2^{3}^{2} is (2^{3})^{2} = 64. The exponent must be
        // braced, and the result is always a double.
        while (peek() == Tok::Power) {
            take();
            const FormulaValue exponent = braced();
            base = ofDouble(std::pow(asDouble(base), asDouble(exponent)));
        }
        return base;
    }
    FormulaValue braced() {
        expect(Tok::BraceOpen, "{");
        FormulaValue v = expression();
        expect(Tok::BraceClose, "}");
        return v;
    }
    FormulaValue primary() {
        const Token t = take();
        switch (t.kind) {
            case Tok::Number:
                return number(text_.substr(t.begin, t.end - t.begin));
            case Tok::Symbol: {
                const std::string_view name = text_.substr(t.begin, t.end - t.begin);
                // An empty lookup, which is evaluate's default, makes every symbol unknown. The
                // value text is parsed by a fresh Parser with no lookup. A value may therefore be
                // an expression such as "0.4 · 3.14159", but it may not name another symbol.
                const auto value = lookup_ ? lookup_(name) : std::nullopt;
                if (!value) throw FormulaError("unknown symbol " + std::string(name));
                return Parser(*value, {}).parseAll();
            }
            case Tok::Open: {
                FormulaValue v = expression();
                expect(Tok::Close, ")");
                return v;
            }
            // Braces group like parentheses, so {a + b} × c also works outside \frac and ^.
            case Tok::BraceOpen: {
                FormulaValue v = expression();
                expect(Tok::BraceClose, "}");
                return v;
            }
            case Tok::Frac: {
                // The numerator is read into a local first. In a single call apply(Tok::Divide,
                // braced(), braced()) the two arguments could be evaluated in either order, which
                // would swap numerator and denominator.
                const FormulaValue numerator = braced();
                return apply(Tok::Divide, numerator, braced());
            }
            case Tok::Sqrt:
                // The root is taken in doubles whatever the operand's kind.
                return ofDouble(std::sqrt(asDouble(braced())));
            default:
                throw FormulaError("expected a number");
        }
    }
    static FormulaValue number(std::string_view text) {
        const auto d = DecimalValue::parse(text);
        if (!d) throw FormulaError("bad number " + std::string(text));
        return ofDecimal(*d);
    }

    std::string_view text_;
    std::vector<Token> tokens_;
    std::size_t at_ = 0;
    // lookup_ is held by reference, so the SymbolLookup must outlive the Parser. evaluate passes
    // its own argument, and primary passes a temporary that lasts through the nested parse.
    const SymbolLookup& lookup_;
};

}  // namespace

// Dispatches on isDouble to the free corecalc formatting for doubles or to DecimalValue's own; the
// member not selected is ignored.
std::string FormulaValue::resultText() const {
    return isDouble ? corecalc::resultText(real) : decimal.resultText();
}
std::string FormulaValue::plainText() const {
    return isDouble ? corecalc::plainText(real) : decimal.plainText();
}

std::vector<std::string> symbolsOf(std::string_view markup) {
    std::vector<std::string> out;
    // The whole markup is lexed even though only symbols are kept, so bad markup throws here too.
    // The linear search keeps first-appearance order: "B · A + B" gives {B, A}.
    for (const Token& t : Lexer(markup).tokens()) {
        if (t.kind != Tok::Symbol) continue;
        std::string name(markup.substr(t.begin, t.end - t.begin));
        bool seen = false;
        for (const std::string& s : out) seen = seen || s == name;
        if (!seen) out.push_back(std::move(name));
    }
    return out;
}

std::string substitute(std::string_view markup, const SymbolLookup& lookup) {
    std::string out;
    std::size_t copied = 0;
    // Text between symbols, spacing and operators included, is copied unchanged, and copied marks
    // how far that copy has reached. A value of digits and dots goes in bare. A "-" followed by
    // digits becomes "(−…)" with the minus sign U+2212, and anything else is bracketed. So "N · B"
    // with N → "-3" and B → "0.4 · 3.14" gives "(−3) · (0.4 · 3.14)", which evaluate reads back
    // with the same grouping.
    for (const Token& t : Lexer(markup).tokens()) {
        if (t.kind != Tok::Symbol) continue;
        const std::string_view name = markup.substr(t.begin, t.end - t.begin);
        auto value = lookup ? lookup(name) : std::nullopt;
        if (!value) throw FormulaError("unknown symbol " + std::string(name));
        out.append(markup.substr(copied, t.begin - copied));
        const bool number = value->find_first_not_of("0123456789.") == std::string::npos;
        if (!value->empty() && value->front() == '-' &&
            value->find_first_not_of("0123456789.", 1) == std::string::npos)
            out += "(−" + value->substr(1) + ")";
        else if (number)
            out += *value;
        else
            out += "(" + *value + ")";
        copied = t.end;
    }
    // This appends the tail after the last symbol, or the whole markup when it has no symbols.
    out.append(markup.substr(copied));
    return out;
}

// Symbols are resolved while parsing, so lookup is called once per occurrence, in reading order.
FormulaValue evaluate(std::string_view markup, const SymbolLookup& lookup) {
    return Parser(markup, lookup).parseAll();
}

}  // namespace corecalc::report
