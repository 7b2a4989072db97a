/*
 * Turns a reaction typed as one line into the rows of the panel, then sets the ratios and the
 * limiting reactant on those rows. The text is split at its equals sign, each side at its plus
 * signs, and each term into an optional coefficient and a name; parsing throws at the first fault
 * and does not touch the panel. Ratios and limit are matched against the reactant names read back
 * from the panel, so it has to be filled before either is applied.
 */
#include "cli/ReactionText.h"

#include "cli/CalcFailure.h"
#include "cli/CommandNumber.h"
#include "common/ShiftJis.h"

namespace {

using Kind = PanelControl::Kind;

[[noreturn]] void refuse(const QString& message, const QString& value = {})
{
    throw CalcFailure{.Cause = FailureCause::ReactionSyntax, .Message = message, .Value = value};
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Splits at the separator character sep that stands between blanks outside double quotes.
QStringList splitOutsideQuotes(const QString& text, QChar sep)
{
    // Quotes and the blanks beside a separator stay in the parts, for the later steps to remove:
    // "2 CO + H2" gives "2 CO " and " H2".
    QStringList parts;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"')
            quoted = !quoted;
        // The blanks on both sides keep signs within names whole: in "Na+ + Cl-" only the second
        // plus splits. A separator at the very start or end of the text never does.
        if (!quoted && c == sep && i > 0 && isBlank(text[i - 1]) && i + 1 < text.size() && isBlank(text[i + 1])) {
            parts << current;
            current.clear();
            continue;
        }
        current += c;
    }
    if (quoted)
        refuse(QStringLiteral("reaction: a double quote is not closed"));
    parts << current;
    return parts;
}

// A word that can only have been meant as a coefficient: it starts like a number and holds
// nothing but what numbers are written with ("2", "0.5", "1,5", "2e"), where a name such as
// "1-butene" holds letters. It must then be a number by the command line's strict rule.
bool isCoefficientWord(const QString& word)
{
    if (word.isEmpty() || !(word[0].isDigit() || word[0] == u'.' || word[0] == u'+' || word[0] == u'-'))
        return false;
    for (const QChar c : word) {
        if (!(c.isDigit() || QStringLiteral("+-.,eEdD").contains(c)))
            return false;
    }
    return true;
}

QString unquotedName(const QString& text, const QString& term)
{
    if (!text.startsWith(u'"'))
        return text;
    // A lone quote both starts and ends the text, hence the test of the length before the middle
    // is cut out.
    if (text.size() < 2 || !text.endsWith(u'"') || text.mid(1, text.size() - 2).contains(u'"'))
        refuse(QStringLiteral("reaction: text after a quoted name in \"%1\"").arg(term));
    return text.mid(1, text.size() - 2);
}

ReactionTerm parseTerm(const QString& raw)
{
    const QString term = TrimBlanks(raw);
    ReactionTerm result;
    QString rest = term;
    // The term is trimmed, so a blank in it has something after it. A term that is just "2" has no
    // blank and becomes a name, not a coefficient.
    const qsizetype blank = term.indexOf(u' ');
    if (!term.startsWith(u'"') && blank > 0 && isCoefficientWord(term.left(blank))) {
        const QString word = term.left(blank);
        // Form comes before range, so that "2e" is refused for its spelling and "1e999" for its
        // size.
        if (!IsDecimalNumber(word))
            refuse(QStringLiteral("reaction: the coefficient \"%1\" of \"%2\" is not a number: write a decimal "
                                  "number such as 2, 0.5 or 1e-3")
                       .arg(word, term),
                   word);
        if (!DecimalValue(word))
            refuse(QStringLiteral("reaction: the coefficient \"%1\" of \"%2\" is beyond the range of a double")
                       .arg(word, term),
                   word);
        result.Coefficient = word;
        rest = TrimBlanks(QStringView(term).mid(blank + 1));
    }
    result.Name = unquotedName(rest, term);
    // Catches a quoted name of blanks only, as well as the gap between the two plus signs of "A +
    // + B".
    if (TrimBlanks(result.Name).isEmpty())
        refuse(QStringLiteral("reaction: an empty term in \"%1\"").arg(raw));
    return result;
}

QList<ReactionTerm> parseSide(const QString& side, const char* which)
{
    QList<ReactionTerm> terms;
    for (const QString& part : splitOutsideQuotes(TrimBlanks(side), u'+'))
        terms << parseTerm(part);
    if (terms.size() > PanelView::Rows)
        refuse(QStringLiteral("reaction: more than four %1").arg(QLatin1StringView(which)));
    return terms;
}

}  // namespace

ReactionText ParseReactionText(const QString& text)
{
    const QStringList sides = splitOutsideQuotes(text, u'=');
    if (sides.size() > 2)
        refuse(QStringLiteral("reaction \"%1\": more than one \" = \"; write it as \"A + B = C + D\"").arg(text), text);
    if (sides.size() < 2) {
        // "A=B" comes back as one part too; telling it from a text without any equals sign lets
        // the message name the missing blanks.
        const bool bareEquals = text.contains(u'=');
        refuse(QStringLiteral("reaction \"%1\": %2; write it as \"A + B = C + D\", the sides separated by \" = \" "
                              "and the terms by \" + \"")
                   .arg(text, bareEquals ? QStringLiteral("its \"=\" needs a blank on each side")
                                         : QStringLiteral("there is no \" = \" between two sides")),
               text);
    }
    // Braced initializers are evaluated left to right, so a fault among the reactants is reported
    // before one among the products.
    return {parseSide(sides[0], "reactants"), parseSide(sides[1], "products")};
}

void FillPanel(PanelView& panel, const ReactionText& reaction)
{
    // Every row is written, the unused ones with empty text, so that nothing of an earlier
    // reaction remains. The ratios are emptied as well, which is why ApplyRatios has to come after
    // this.
    for (int row = 0; row < PanelView::Rows; ++row) {
        const bool reactant = row < reaction.Reactants.size();
        const bool product = row < reaction.Products.size();
        panel.SetText({Kind::ReactNum, row}, reactant ? reaction.Reactants[row].Coefficient : QString());
        panel.SetText({Kind::React, row}, reactant ? reaction.Reactants[row].Name : QString());
        panel.SetText({Kind::Molar, row}, QString());
        panel.SetText({Kind::ProductNum, row}, product ? reaction.Products[row].Coefficient : QString());
        panel.SetText({Kind::Product, row}, product ? reaction.Products[row].Name : QString());
    }
}

void ApplyRatios(PanelView& panel, const QString& ratios)
{
    const QStringList values = ratios.split(u':');
    // Counts the reactants met so far, not the rows: with reactants in the first and third rows,
    // "1:1.5" puts 1.5 in the third.
    qsizetype next = 0;
    for (int row = 0; row < PanelView::Rows; ++row) {
        if (TrimBlanks(panel.Text({Kind::React, row})).isEmpty())
            continue;
        panel.SetText({Kind::Molar, row}, next < values.size() ? TrimBlanks(values[next]) : QString());
        ++next;
    }
    // Known only after the walk, so the panel already holds the first ratios when this throws.
    if (values.size() > next)
        refuse(QStringLiteral("--ratio: %1 ratios for %2 reactants").arg(values.size()).arg(next));
}

void ApplyLimit(PanelView& panel, const QString& limit)
{
    const QString wanted = TrimBlanks(limit);
    for (int row = 0; row < PanelView::Rows; ++row) {
        // Names are tried before row numbers, so a reactant named "2" wins over the second row. Of
        // two rows with the same name the first is taken, and an empty limit matches no empty row.
        if (!wanted.isEmpty() && TrimBlanks(panel.Text({Kind::React, row})) == wanted) {
            panel.SelectRestrict(row);
            return;
        }
    }
    bool isRow = false;
    const int row = wanted.toInt(&isRow);
    if (!isRow || row < 1 || row > PanelView::Rows)
        refuse(QStringLiteral("--limit: \"%1\" is neither a reactant nor a row 1 to 4").arg(limit));
    // Rows count from 1 on the command line and from 0 in the panel: "2" selects row 1.
    panel.SelectRestrict(row - 1);
}
