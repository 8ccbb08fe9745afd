/*
 * Reads the formulas of sheet cells for two uses: rewriting their references when rows or formulas
 * move, and calculating their values. Both start from the same list of tokens, each with its place
 * in the text. The rewriters replace just the references and copy everything between them
 * untouched. The calculator hands the tokens to a recursive-descent parser, which asks back for
 * the value of each cell it needs; a cell holding a formula is evaluated the same way, so
 * calculation follows references from cell to cell, with finished results remembered and cells in
 * progress marked to stop circles.
 */
#include "xlformula.h"
#include <QHash>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// One piece of a formula. The start and length give its place in the source text, which the
// rewriters rely on to cut out a reference and put another in its place.
struct Token {
    enum Kind { Number, String, Ref, Name, Func, Op, LParen, RParen, Comma, End, Bad };
    Kind kind = End;
    QString text;           // operator, name, number or string contents
    int start = 0, length = 0;
    // References: the sheet (empty: the formula's own) and each end's parts.
    QString sheet;
    // Kept raw so that a rewritten reference repeats the quotes and doubled apostrophes exactly,
    // while the sheet field holds the bare name used for lookup and comparison.
    QString sheetText;      // as written, with its "!" ("'my sheet'!")
    struct End_ { bool colAbs = false, rowAbs = false; int col = 0, row = 0; };
    // A single cell has both ends equal; with rowsOnly the columns stay 0 and are not written out.
    End_ a, b;
    bool isRange = false;
    bool rowsOnly = false;  // "3:5"
};

bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == '_' || c == '.'; }

// One end of a cell reference: $?letters$?digits at `pos`; false when none.
bool readCellEnd(const QString& s, int& pos, Token::End_& e)
{
    // Works on a copy of the position, so on failure the caller's position is unchanged and it can
    // try another reading of the same text.
    int p = pos;
    e = {};
    if (p < s.size() && s[p] == '$') { e.colAbs = true; ++p; }
    int ls = p;
    while (p < s.size() && s[p].isLetter() && s[p].unicode() < 128) ++p;
    // One to three letters make a column; a longer word, such as a function's name, is no
    // reference.
    if (p == ls || p - ls > 3) return false;
    e.col = xlColNumber(s.mid(ls, p - ls));
    if (p < s.size() && s[p] == '$') { e.rowAbs = true; ++p; }
    int ds = p;
    while (p < s.size() && s[p].isDigit()) ++p;
    if (p == ds || e.col == 0) return false;
    // The reference must end here: LOG10( has the shape of column LOG, row 10, but the bracket
    // makes it a function, and A1B is left to be read as a name.
    if (p < s.size() && (isIdentChar(s[p]) || s[p] == '(')) return false;
    e.row = s.mid(ds, p - ds).toInt();
    pos = p;
    return true;
}

// One end of a whole-row reference, digits with an optional $ before them. It also matches a plain
// number, so readRef accepts it only when a colon and a second row follow.
bool readRowEnd(const QString& s, int& pos, Token::End_& e)
{
    int p = pos;
    e = {};
    if (p < s.size() && s[p] == '$') { e.rowAbs = true; ++p; }
    int ds = p;
    while (p < s.size() && s[p].isDigit()) ++p;
    if (p == ds) return false;
    e.row = s.mid(ds, p - ds).toInt();
    pos = p;
    return true;
}

// A reference (after an optional sheet) at `pos`.
bool readRef(const QString& s, int& pos, Token& t)
{
    int p = pos;
    if (readCellEnd(s, p, t.a)) {
        t.b = t.a;
        int q = p;
        if (q < s.size() && s[q] == ':') {
            ++q;
            Token::End_ e;
            // The colon is consumed only with a valid second end; otherwise the first cell stands
            // alone and the position stays before the colon.
            if (readCellEnd(s, q, e)) { t.b = e; t.isRange = true; p = q; }
        }
        pos = p;
        return true;
    }
    p = pos;
    Token::End_ e1, e2;
    if (readRowEnd(s, p, e1) && p < s.size() && s[p] == ':') {
        ++p;
        if (readRowEnd(s, p, e2)) {
            t.a = e1; t.b = e2; t.rowsOnly = true; t.isRange = true;
            pos = p;
            return true;
        }
    }
    return false;
}

// Splits the formula into tokens. The list normally closes with an End token, but a character or
// reference that cannot be read ends it early with a Bad one, so a caller that walks the list by
// position must look for Bad first, as evaluate() does.
QList<Token> tokenize(const QString& s)
{
    QList<Token> out;
    int i = 0;
    while (i < s.size()) {
        QChar c = s[i];
        if (c.isSpace()) { ++i; continue; }
        Token t;
        t.start = i;
        if (c == '"') {
            QString v;
            int p = i + 1;
            bool closed = false;
            while (p < s.size()) {
                if (s[p] == '"') {
                    // A doubled quote inside a text stands for one quote: "say ""hi""" gives say
                    // "hi".
                    if (p + 1 < s.size() && s[p + 1] == '"') { v += '"'; p += 2; continue; }
                    closed = true; ++p; break;
                }
                v += s[p++];
            }
            t.kind = closed ? Token::String : Token::Bad;
            t.text = v;
            i = p;
        } else if (c == '\'' || c.isLetter() || c == '$' || c == '_') {
            // Sheet-qualified reference, plain reference, function or name.
            int p = i;
            QString sheet, sheetText;
            // A quoted sheet name may hold spaces and doubled apostrophes: 'Year''s end'!A1 names
            // the sheet Year's end. Without the closing quote and the "!" the token is Bad.
            if (c == '\'') {
                int q = p + 1;
                QString nm;
                while (q < s.size()) {
                    if (s[q] == '\'') {
                        if (q + 1 < s.size() && s[q + 1] == '\'') { nm += '\''; q += 2; continue; }
                        break;
                    }
                    nm += s[q++];
                }
                if (q + 1 < s.size() && s[q] == '\'' && s[q + 1] == '!') {
                    sheet = nm;
                    sheetText = s.mid(p, q + 2 - p);
                    p = q + 2;
                } else {
                    t.kind = Token::Bad; out.append(t); return out;
                }
            } else if (c != '$') {
                // Looks ahead for a "!" after the word. When there is none, p has not moved and
                // the same word is read again below as a reference, function or name.
                int q = p;
                while (q < s.size() && isIdentChar(s[q])) ++q;
                if (q < s.size() && s[q] == '!') {
                    sheet = s.mid(p, q - p);
                    sheetText = s.mid(p, q + 1 - p);
                    p = q + 1;
                }
            }
            int r = p;
            // A reference is tried before a name, so a word shaped like a cell address is taken as
            // the cell.
            if (readRef(s, r, t)) {
                t.kind = Token::Ref;
                t.sheet = sheet;
                t.sheetText = sheetText;
                i = r;
            } else if (sheet.isEmpty() && c != '$') {
                int q = p;
                while (q < s.size() && isIdentChar(s[q])) ++q;
                t.text = s.mid(p, q - p);
                int k = q;
                while (k < s.size() && s[k].isSpace()) ++k;
                // The bracket decides between function and name, and blanks before it are allowed:
                // SUM (A1) is still a call.
                t.kind = (k < s.size() && s[k] == '(') ? Token::Func : Token::Name;
                i = q;
            } else {
                t.kind = Token::Bad; out.append(t); return out;
            }
        } else if (c.isDigit() || c == '.') {
            int r = i;
            // Digits can open a row range, 3:5, as well as a number. The range is tried first,
            // since reading 3 as a number would leave the colon behind as a Bad token.
            if (readRef(s, r, t) && t.rowsOnly) {
                t.kind = Token::Ref;
                i = r;
            } else {
                int p = i;
                while (p < s.size() && (s[p].isDigit() || s[p] == '.')) ++p;
                t.kind = Token::Number;
                t.text = s.mid(i, p - i);
                i = p;
            }
        } else if (QStringLiteral("+-*/&^").contains(c)) {
            t.kind = Token::Op; t.text = c; ++i;
        } else if (c == '(') { t.kind = Token::LParen; ++i; }
        else if (c == ')') { t.kind = Token::RParen; ++i; }
        else if (c == ',' || c == ';') { t.kind = Token::Comma; ++i; }
        else { t.kind = Token::Bad; t.text = c; out.append(t); return out; }
        t.length = i - t.start;
        out.append(t);
    }
    Token e;
    e.kind = Token::End;
    e.start = s.size();
    out.append(e);
    return out;
}

// Writes one end back with its $ signs; a whole-row end gets no column letters.
QString endText(const Token::End_& e, bool rowsOnly)
{
    QString s;
    if (!rowsOnly) s += (e.colAbs ? "$" : "") + xlColLetters(e.col);
    s += (e.rowAbs ? "$" : "") + QString::number(e.row);
    return s;
}

} // namespace

// Adjusts a formula to rows inserted in targetSheet. Each end at or below row `at` moves by count,
// with or without $, because the cell itself has moved. With at 5 and count 2, A3+$A$7 becomes
// A3+$A$9, and A3:A6 grows to A3:A8. Pass the formula without its leading "=": the tokenizer stops
// there and the text would come back unchanged.
QString xlShiftFormulaRows(const QString& formula, const QString& formulaSheet,
                           const QString& targetSheet, int at, int count)
{
    const QList<Token> toks = tokenize(formula);
    QString out;
    int last = 0;
    for (const Token& t : toks) {
        if (t.kind != Token::Ref)
            continue;
        // A reference without a sheet belongs to the sheet the formula stands on, so it shifts
        // only when that is the target.
        const QString sh = t.sheet.isEmpty() ? formulaSheet : t.sheet;
        if (sh.compare(targetSheet, Qt::CaseInsensitive) != 0)
            continue;
        Token::End_ a = t.a, b = t.b;
        if (a.row >= at) a.row += count;
        if (b.row >= at) b.row += count;
        QString text = t.sheetText + endText(a, t.rowsOnly);
        if (t.isRange) text += ':' + endText(b, t.rowsOnly);
        // Copies the text since the previous reference as typed, so spacing, letter case and
        // quoted texts survive.
        out += formula.mid(last, t.start - last) + text;
        last = t.start + t.length;
    }
    out += formula.mid(last);
    return out;
}

// Adjusts a formula that is itself copied dr rows down and dc columns right: relative parts move,
// parts with $ stay. With dr 2 and dc 1, A1+$B$2+C$3 becomes B3+$B$2+D$3. As in
// xlShiftFormulaRows, the leading "=" must be off.
QString xlMoveFormula(const QString& formula, int dr, int dc)
{
    const QList<Token> toks = tokenize(formula);
    QString out;
    int last = 0;
    auto move = [&](Token::End_ e) {
        // Stops at the sheet's edge: with dr -5, row 3 becomes row 1.
        if (!e.rowAbs) e.row = std::max(1, e.row + dr);
        // Column 0 marks a whole-row reference, which has no column to move.
        if (!e.colAbs && e.col) e.col = std::max(1, e.col + dc);
        return e;
    };
    for (const Token& t : toks) {
        if (t.kind != Token::Ref)
            continue;
        QString text = t.sheetText + endText(move(t.a), t.rowsOnly);
        if (t.isRange) text += ':' + endText(move(t.b), t.rowsOnly);
        out += formula.mid(last, t.start - last) + text;
        last = t.start + t.length;
    }
    out += formula.mid(last);
    return out;
}

namespace {

// Result of a sub-expression: a value, or a range of cells for SUM.
struct Val {
    Val() = default;
    Val(XlValue x) : v(std::move(x)) {}
    XlValue v;
    // Set, together with range, only when isRange is true; v is then unused and scalar() fetches
    // the cell.
    XlSheet* sheet = nullptr;
    XlRange range;
    bool isRange = false;
};

const QString kValueErr = QStringLiteral("#VALUE!");
// Also the answer to a syntax error, such as a missing bracket or leftover tokens, besides an
// unknown name or function.
const QString kNameErr = QStringLiteral("#NAME?");
const QString kRefErr = QStringLiteral("#REF!");
const QString kDivErr = QStringLiteral("#DIV/0!");
const QString kNumErr = QStringLiteral("#NUM!");

// A computed binary number as the spreadsheet application shows it: 15 significant digits,
// here at most 8 decimals. It keeps the binary value for the formulas that go on with it, so
// =A1/3*3 gives 100 as there.
XlValue computed(double x)
{
    XlValue v;
    // Catches results that are no finite number, such as (-8)^0.5, before the logarithm and the
    // conversion to int below.
    if (!std::isfinite(x) || std::fabs(x) >= 1e29) return XlValue::error(kNumErr);
    const int intDigits = x == 0 ? 1 : int(std::floor(std::log10(std::fabs(x)))) + 1;
    // Digits before the point use up the 15: 1234567890.123 has 10, leaving 5 decimals. Small
    // numbers would leave more than a Decimal holds, hence the clamp.
    const int decimals = std::clamp(15 - intDigits, 0, Decimal::kScale);
    v = XlValue(Decimal::parse(QString::number(x, 'f', decimals)).value_or(Decimal()));
    v.real = x;
    return v;
}

// Evaluates while it parses, one method for each level of binding: expr, additive, term, power,
// unary, primary, from loosest to tightest. A failure is kept in m_failed and makes the loops
// stop; the empty values returned on the way out are ignored, since run() looks at the flag first.
// The token list is held by reference and must outlive the parser.
class Parser {
public:
    Parser(const QList<Token>& toks, XlSheet* sh, XlWorkbook& wb,
           std::function<XlValue(XlSheet*, int, int)> cellValue)
        : m_t(toks), m_sheet(sh), m_wb(wb), m_cell(std::move(cellValue)) {}

    XlValue run()
    {
        Val v = expr();
        if (m_failed)
            return XlValue::error(m_error);
        // Tokens left after a complete expression, as in 2 3, make the formula invalid.
        if (peek().kind != Token::End)
            return XlValue::error(kNameErr);
        return scalar(v);
    }

private:
    const Token& peek() const { return m_t[std::min<qsizetype>(m_pos, m_t.size() - 1)]; }
    // Does not step past the last token, so reading on at the end keeps returning End.
    const Token& take() { const Token& t = peek(); if (m_pos < m_t.size() - 1) ++m_pos; return t; }
    // The first error wins; later ones, often its consequences, do not replace it.
    void fail(const QString& e) { if (!m_failed) { m_failed = true; m_error = e; } }

    XlValue scalar(const Val& v)
    {
        if (!v.isRange)
            return v.v;
        // Where one value is wanted, a range gives its top left cell.
        return m_cell(v.sheet, v.range.r1, v.range.c1);
    }

    // Number of a value for arithmetic; sets an error when it has none.
    std::optional<Decimal> num(const XlValue& v)
    {
        switch (v.kind) {
        // An empty cell counts as 0 in arithmetic.
        case XlValue::Empty: return Decimal();
        case XlValue::Number: return v.number;
        case XlValue::Date: return xlDateSerial(v.date);
        case XlValue::Text: {
            // A text that reads as a number is used as one: "12"+1 is 13.
            auto d = Decimal::parse(v.text);
            if (d) return d;
            fail(kValueErr);
            return std::nullopt;
        }
        case XlValue::Error: fail(v.text); return std::nullopt;
        }
        return std::nullopt;
    }

    // The binary number arithmetic works on, as the spreadsheet application's does.
    std::optional<double> real(const XlValue& v)
    {
        // Prefers the unrounded value kept by computed(). With 10/3, the Decimal 3.33333333 times
        // 3 would give 9.99999999 instead of 10. NaN means that no binary value was kept.
        if (v.kind == XlValue::Number && !std::isnan(v.real)) return v.real;
        const std::optional<Decimal> d = num(v);
        if (!d) return std::nullopt;
        return d->toDouble();
    }

    // Both operands of a binary operator, or nothing after an error.
    std::optional<std::pair<double, double>> operands(const Val& l, const Val& r)
    {
        auto a = real(scalar(l));
        if (!a) return std::nullopt;
        auto b = real(scalar(r));
        if (!b) return std::nullopt;
        return std::make_pair(*a, *b);
    }

    // Turns an error value into a failure of the whole formula, so that it is not carried on as an
    // operand.
    Val result(const XlValue& v)
    {
        if (v.kind == XlValue::Error) { fail(v.text); return {}; }
        return Val{v};
    }

    QString text(const XlValue& v)
    {
        switch (v.kind) {
        case XlValue::Number: return v.number.toString();
        case XlValue::Date: return xlDateSerial(v.date).toString();
        case XlValue::Error: fail(v.text); return {};
        default: return v.text;
        }
    }

    Val expr()          // joining texts binds loosest
    {
        Val l = additive();
        while (!m_failed && peek().kind == Token::Op && peek().text == "&") {
            take();
            Val r = additive();
            QString a = text(scalar(l)), b = text(scalar(r));
            l = Val{XlValue(a + b)};
        }
        return l;
    }

    Val additive()
    {
        Val l = term();
        while (!m_failed && peek().kind == Token::Op && (peek().text == "+" || peek().text == "-")) {
            // Folding into l as it goes makes a chain run left to right: 10-4-3 is 3.
            const bool plus = take().text == "+";
            Val r = term();
            auto ab = operands(l, r);
            if (!ab) return {};
            l = result(computed(plus ? ab->first + ab->second : ab->first - ab->second));
        }
        return l;
    }

    Val term()
    {
        Val l = power();
        while (!m_failed && peek().kind == Token::Op && (peek().text == "*" || peek().text == "/")) {
            const bool times = take().text == "*";
            Val r = power();
            auto ab = operands(l, r);
            if (!ab) return {};
            if (!times && ab->second == 0) { fail(kDivErr); return {}; }
            l = result(computed(times ? ab->first * ab->second : ab->first / ab->second));
        }
        return l;
    }

    // "^" binds tighter than "*" and "/", and a leading minus tighter still (-2^2 is 4);
    // a chain goes left to right (2^3^2 is 64).
    Val power()
    {
        Val l = unary();
        while (!m_failed && peek().kind == Token::Op && peek().text == "^") {
            take();
            Val r = unary();
            auto ab = operands(l, r);
            if (!ab) return {};
            // Tested before pow, which would give infinity and so #NUM! instead of the division
            // error.
            if (ab->first == 0 && ab->second < 0) { fail(kDivErr); return {}; }
            l = result(computed(std::pow(ab->first, ab->second)));
        }
        return l;
    }

    Val unary()
    {
        if (peek().kind == Token::Op && (peek().text == "-" || peek().text == "+")) {
            const bool neg = take().text == "-";
            Val v = unary();
            if (m_failed) return {};
            XlValue x = scalar(v);
            auto a = num(x);
            if (!a) return {};
            XlValue out(neg ? -*a : *a);
            // The binary value must change sign along with the Decimal, or later arithmetic, which
            // prefers it, would lose precision.
            if (x.kind == XlValue::Number && !std::isnan(x.real)) out.real = neg ? -x.real : x.real;
            return Val{out};
        }
        return primary();
    }

    Val primary()
    {
        const Token& t = take();
        switch (t.kind) {
        case Token::Number: {
            auto d = Decimal::parse(t.text);
            if (!d) { fail(kValueErr); return {}; }
            return Val{XlValue(*d)};
        }
        case Token::String: return Val{XlValue(t.text)};
        case Token::LParen: {
            Val v = expr();
            if (take().kind != Token::RParen) fail(kNameErr);
            return v;
        }
        case Token::Ref: {
            XlSheet* sh = t.sheet.isEmpty() ? m_sheet : m_wb.sheet(t.sheet);
            if (!sh) { fail(kRefErr); return {}; }
            Val v;
            v.sheet = sh;
            v.isRange = true;
            // The ends may be written in either order: B5:A1 is read as A1:B5.
            if (t.rowsOnly) v.range = XlRange::rows(std::min(t.a.row, t.b.row), std::max(t.a.row, t.b.row));
            else v.range = {std::min(t.a.row, t.b.row), std::min(t.a.col, t.b.col),
                            std::max(t.a.row, t.b.row), std::max(t.a.col, t.b.col)};
            return v;
        }
        case Token::Name: {
            auto n = m_wb.resolveName(t.text);
            if (!n) { fail(kNameErr); return {}; }
            Val v;
            v.sheet = n->first;
            v.range = n->second;
            v.isRange = true;
            return v;
        }
        case Token::Func: return function(t.text.toUpper());
        default:
            fail(kNameErr);
            return {};
        }
    }

    // Reads the bracketed list, each argument a full expression. Empty brackets give no arguments,
    // while a gap between commas fails, because primary() finds no value there.
    QList<Val> arguments()
    {
        QList<Val> args;
        if (take().kind != Token::LParen) { fail(kNameErr); return args; }
        if (peek().kind == Token::RParen) { take(); return args; }
        while (!m_failed) {
            args.append(expr());
            const Token& t = take();
            if (t.kind == Token::RParen) break;
            if (t.kind != Token::Comma) { fail(kNameErr); break; }
        }
        return args;
    }

    Val function(const QString& name)
    {
        // Arguments are evaluated before the name is looked at, so an unknown function with 1/0
        // inside reports #DIV/0!, not #NAME?.
        QList<Val> args = arguments();
        if (m_failed) return {};
        if (name == "SUM") {
            double total = 0;
            for (const Val& a : args) {
                if (!a.isRange) {
                    // A value given directly must be a number or convert to one: SUM("5") is 5 and
                    // SUM("x") is #VALUE!, though the same texts inside a range are skipped.
                    auto d = real(a.v);
                    if (!d) return {};
                    total += *d;
                    continue;
                }
                // Only numbers in the range count; texts and empty cells are passed over.
                for (const auto& [rc, c] : a.sheet->cells()) {
                    if (!a.range.contains(rc.first, rc.second)) continue;
                    // Asks the calculator rather than reading c, so that a cell with a formula is
                    // worked out first.
                    XlValue v = m_cell(a.sheet, rc.first, rc.second);
                    if (v.kind == XlValue::Error) { fail(v.text); return {}; }
                    if (v.kind == XlValue::Number) total += std::isnan(v.real) ? v.number.toDouble() : v.real;
                }
            }
            return result(computed(total));
        }
        if (name == "ROUND") {
            if (args.size() != 2) { fail(kValueErr); return {}; }
            // Works on the Decimals, not the binary values: a typed 1.005 is rounded from exactly
            // 1.005, not from the slightly smaller nearest double.
            auto x = num(scalar(args[0])), n = num(scalar(args[1]));
            if (!x || !n) return {};
            int digits = int(n->toLongLong());
            if (digits >= 0)
                return Val{XlValue(x->rounded(std::min(digits, Decimal::kScale)))};
            // Negative digits round before the point by scaling down and up again: ROUND(1234,-2)
            // takes 12.34 to 12 and returns 1200.
            Decimal scale = 1;
            for (int i = 0; i < -digits && i < 18; ++i) scale *= Decimal(10);
            return Val{XlValue((*x / scale).rounded(0) * scale)};
        }
        fail(kNameErr);
        return {};
    }

    const QList<Token>& m_t;
    qsizetype m_pos = 0;
    XlSheet* m_sheet;
    XlWorkbook& m_wb;
    std::function<XlValue(XlSheet*, int, int)> m_cell;
    bool m_failed = false;
    QString m_error;
};

} // namespace

// Calculates a formula, with or without its "=", as if it stood on sheet sh. Unreadable text gives
// #NAME? before any cell is calculated, which also ensures that the parser gets a list closed by
// End.
XlValue XlCalculator::evaluate(const QString& formula, XlSheet* sh)
{
    QString f = formula.trimmed();
    if (f.startsWith('='))
        f.remove(0, 1);
    const QList<Token> toks = tokenize(f);
    for (const Token& t : toks)
        if (t.kind == Token::Bad)
            return XlValue::error(kNameErr);
    Parser p(toks, sh, m_wb, [this](XlSheet* s, int r, int c) { return cellValue(s, r, c); });
    return p.run();
}

// The value of a cell, calculated if it has a formula. This and evaluate() call each other down
// the chain of references. A finished result is returned from m_done without looking at the cells
// again, so later changes to them do not show in it.
XlValue XlCalculator::cellValue(XlSheet* sh, int r, int c)
{
    const XlCell* cl = sh ? sh->cellAt(r, c) : nullptr;
    if (!cl)
        return {};
    if (cl->formula.isEmpty())
        return cl->value;
    // The sheet's address is part of the key because the same row and column exist on every sheet.
    const QString key = QStringLiteral("%1!%2,%3").arg(QString::number(quintptr(sh)), QString::number(r), QString::number(c));
    auto it = m_done.constFind(key);
    if (it != m_done.constEnd())
        return *it;
    if (m_busy.contains(key))
        return XlValue(Decimal());      // a circular reference counts as 0, as in the application
    // Marked before evaluating, so that a way back to this cell is noticed. With A1 as B1+1 and B1
    // as A1+1, asking for A1 reaches A1 again, counts it as 0, and gives B1 = 1 and A1 = 2.
    // Without the mark the calls would never end.
    m_busy.insert(key);
    XlValue v = evaluate(cl->formula, sh);
    m_busy.remove(key);
    m_done.insert(key, v);
    return v;
}
