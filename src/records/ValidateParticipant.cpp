// The record check of the data entry window: the entry rules of a person,
// run before every save. It reads the boxes (not the stored row), reports
// the first fault only, puts the focus on the failing box and, for a value
// out of range, empties it.
#include "platform/Ui.h"
#include "platform/Vb.h"
#include "records/frmDataEntry.h"
#include "shared/Global.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

namespace {

// The four ways a failing rule is reported; every one but a question answered Yes ends the check
// with false, so nothing is saved.
enum class Fault {
    Missing,    // focus, refusal box
    OutOfRange, // focus, box emptied, refusal box
    Notice,     // range-notice box, then focus and box emptied
    Question,   // Yes goes on; No: focus and box emptied
};

// True when v halves to a whole number: 20 gives 10 and is even, 21 gives 10.5 and is odd, and 0
// counts as even, so a Form G strength of 0 is refused by the odd rule.
bool isEven(double v)
{
    return std::floor(v / 2) == v / 2;
}

// A letter is present unless its box is empty or holds a single blank.
bool present(const QLineEdit* b)
{
    return !b->text().isEmpty() && b->text() != QLatin1String(" ");
}

// Reads the box's text as a number through Vb::Val; every bound below compares this number, not
// the text.
double number(const QLineEdit* b)
{
    return Vb::Val(b->text());
}

// The inconsistency rules apply unless the box is empty or exactly "0".
bool hasInconsistency(const QLineEdit* b)
{
    return !b->text().isEmpty() && b->text() != QLatin1String("0");
}

} // namespace

bool frmDataEntry::ValidateParticipant()
{
    // true: the check goes on (a question answered Yes); false: refused.
    auto fault = [this](Fault kind, QLineEdit* b, const QString& text, const QString& onNo = QString()) {
        // The title of the Missing and OutOfRange boxes; Notice and Question use titles of their
        // own.
        const QString refusal = QStringLiteral("Data Entry Problem");
        switch (kind) {
        case Fault::Missing:
            focusBox(b);
            Ui::message(text, Ui::Buttons::Ok, Ui::Icon::Critical, refusal);
            return false;
        case Fault::OutOfRange:
            focusBox(b);
            b->setText(QString());
            Ui::message(text, Ui::Buttons::Ok, Ui::Icon::Critical, refusal);
            return false;
        case Fault::Notice:
            Ui::message(text, Ui::Buttons::Ok, Ui::Icon::None, QStringLiteral("Data Entry Problem."));
            focusBox(b);
            b->setText(QString());
            return false;
        case Fault::Question:
            // Yes returns true, so a caller written as "rule && !fault(Question, ...)" does not
            // return and goes on to the next rule.
            if (Ui::message(text + QStringLiteral(" Continue anyway?"), Ui::Buttons::YesNo, Ui::Icon::None,
                            QStringLiteral("Data Entry Problem. Proceed Anyway?")) == Ui::Answer::Yes)
                return true;
            focusBox(b);
            // On No the box gets onNo, which is empty unless given, so most questions empty the
            // box; the lowest E/I clarity puts "0" in it instead.
            b->setText(onNo);
            return false;
        }
        // Reached by no enumerator; it keeps every path of the lambda returning a bool.
        return false;
    };

    // The form kind is read from the check box's caption. Text other than these three labels turns
    // on neither formG nor formM, so only the name, gender, letter and presence rules and the
    // not-Form-G inconsistency bounds apply to it.
    const QString kind = chkFormM->text();
    const bool formG = kind == QLatin1String("Form G");
    // The Form M rules hold while the hidden "CPP Scoring" box is unticked,
    // which it always is.
    const bool formM = kind == QLatin1String("Form M") && !chkCPP->isChecked();
    // PCI is neither formG nor formM, so its scores meet only the final 1 to 30 rule and the
    // not-Form-G inconsistency bounds.
    const bool pci = kind == QLatin1String("PCI");

    // Names and gender.
    if (txtFirstName->text().isEmpty())
        return fault(Fault::Missing, txtFirstName, QStringLiteral("No first name entered!"));
    // Names are checked only for being empty; a name of blanks passes.
    if (txtLastName->text().isEmpty())
        return fault(Fault::Missing, txtLastName, QStringLiteral("No last name entered!"));
    // Only exactly "M" or "F" passes; a lower-case "m" is refused here, since the comparison is
    // case sensitive.
    const QString gender = txtGender->text();
    if (gender != QLatin1String("M") && gender != QLatin1String("F"))
        return fault(Fault::Missing, txtGender, QStringLiteral("Gender (F/M) is required!"));

    // Score bounds compare the letter in either case, inconsistency bounds
    // only in upper case.
    auto letterIs = [](const QLineEdit* b, const char* l) {
        // Case-insensitive, so "e" and "E" both select E's upper bound.
        return b->text().compare(QLatin1String(l), Qt::CaseInsensitive) == 0;
    };
    auto letterExactly = [](const QLineEdit* b, const char* l) { return b->text() == QLatin1String(l); };

    // E/I.
    if (!present(txtEI))
        return fault(Fault::Missing, txtEI, QStringLiteral("No E/I preference entered!"));
    // An empty strength is Missing; text that is no number still passes this and is judged by its
    // value below.
    if (txtEIScore->text().isEmpty())
        return fault(Fault::Missing, txtEIScore, QStringLiteral("No E/I preference strength entered!"));
    {
        const double s = number(txtEIScore);
        // For Form G the odd rule comes before the bounds here: 20 is refused as even before the
        // bound of 51 is looked at.
        if (formG && isEven(s))
            return fault(Fault::OutOfRange, txtEIScore, QStringLiteral("E/I preference strength must be odd!"));
        if (formG && (s < 0 || (letterIs(txtEI, "E") && s > 51) || (letterIs(txtEI, "I") && s > 57)))
            return fault(Fault::OutOfRange, txtEIScore,
                         QStringLiteral("E/I preference strength out of bounds! (Highest E=51, I=57)!"));
        // Form M above 21 is a notice that empties the box; below 11 only asks, so a low clarity
        // can still be saved.
        if (formM && s > 21)
            return fault(Fault::Notice, txtEIScore, QStringLiteral("E/I preference clarity out of bounds! (Highest=21)!"));
        if (formM && s < 11 &&
            !fault(Fault::Question, txtEIScore, QStringLiteral("E/I preference clarity out of bounds! (Lowest=11)"),
                   QStringLiteral("0")))
            return false;
        // Text "00" is not exactly "0", so it enters these rules; it reads as 0 and passes each of
        // them.
        if (hasInconsistency(txtEIDiscrep)) {
            const double d = number(txtEIDiscrep);
            const QString bounds = QStringLiteral("E/I word pair inconsistency out of bounds!");
            // letterExactly compares case sensitively, so a lower-case "e" or "i" meets only the
            // bound d < 0 here.
            if (formG && (d < 0 || (letterExactly(txtEI, "E") && d > 13) || (letterExactly(txtEI, "I") && d > 11)))
                return fault(Fault::OutOfRange, txtEIDiscrep, bounds);
            // For every kind but Form G the E/I inconsistency range 0 to 6 is a hard refusal,
            // where S/N, T/F and J/P only ask.
            if (!formG && (d < 0 || d > 6))
                return fault(Fault::OutOfRange, txtEIDiscrep, bounds);
            // The d != 0 test lets a typed "00" through, since exactly "0" never reaches this
            // point.
            if (formG && isEven(d) && d != 0)
                return fault(Fault::OutOfRange, txtEIDiscrep, QStringLiteral("E/I word pair inconsistency must be odd!"));
        }
    }

    // S/N.
    if (!present(txtSN))
        return fault(Fault::Missing, txtSN, QStringLiteral("No S/N preference entered!"));
    // S/N follows the E/I order of rules, with its own bounds.
    if (txtSNScore->text().isEmpty())
        return fault(Fault::Missing, txtSNScore, QStringLiteral("No S/N preference strength entered!"));
    {
        const double s = number(txtSNScore);
        if (formG && isEven(s))
            return fault(Fault::OutOfRange, txtSNScore, QStringLiteral("S/N preference strength must be odd!"));
        // Example: a Form G S score of 67 passes and 69 is refused; an N score of 53 is refused
        // (highest 51).
        if (formG && (s < 0 || (letterIs(txtSN, "S") && s > 67) || (letterIs(txtSN, "N") && s > 51)))
            return fault(Fault::OutOfRange, txtSNScore,
                         QStringLiteral("S/N preference strength out of bounds! (Highest S=67, N=51)!"));
        if (formM && s > 26)
            return fault(Fault::Notice, txtSNScore, QStringLiteral("S/N preference clarity out of bounds! (Highest=26)!"));
        // No onNo is given, so answering No empties the S/N score box.
        if (formM && s < 13 &&
            !fault(Fault::Question, txtSNScore, QStringLiteral("S/N preference clarity out of bounds! (Lowest=13)!")))
            return false;
        if (hasInconsistency(txtSNDiscrep)) {
            const double d = number(txtSNDiscrep);
            const QString bounds = QStringLiteral("S/N word pair inconsistency out of bounds!");
            if (formG && (d < 0 || (letterExactly(txtSN, "S") && d > 25) || (letterExactly(txtSN, "N") && d > 39)))
                return fault(Fault::OutOfRange, txtSNDiscrep, bounds);
            // Outside 0 to 17 the user is asked; with Yes the check goes on, and the odd rule
            // below is skipped for these kinds.
            if (!formG && (d < 0 || d > 17) && !fault(Fault::Question, txtSNDiscrep, bounds))
                return false;
            if (formG && isEven(d) && d != 0)
                return fault(Fault::OutOfRange, txtSNDiscrep, QStringLiteral("S/N word pair inconsistency must be odd!"));
        }
    }

    // T/F: the score bounds follow the gender box, the inconsistency bound
    // of T follows the shared gender.
    if (!present(txtTF))
        return fault(Fault::Missing, txtTF, QStringLiteral("No T/F preference entered!"));
    // Unlike E/I and S/N, the T/F strength bounds are checked before the odd rule.
    if (txtTFScore->text().isEmpty())
        return fault(Fault::Missing, txtTFScore, QStringLiteral("No T/F preference strength entered!"));
    {
        const double s = number(txtTFScore);
        // The gender box, already limited to "M" or "F", chooses the bound set; anything but "M"
        // takes the else branch.
        if (gender == QLatin1String("M")) {
            if (formG && (s < 0 || (letterIs(txtTF, "T") && s > 65) || (letterIs(txtTF, "F") && s > 37)))
                return fault(Fault::OutOfRange, txtTFScore,
                             QStringLiteral("T/F preference strength out of bounds! (Highest T=65, F=37)"));
            // For a man on Form M one question covers both ends, 12 to 24; for anyone else above
            // 24 is a notice and only below 12 is asked.
            if (formM && (s < 12 || s > 24) &&
                !fault(Fault::Question, txtTFScore,
                       QStringLiteral("T/F preference clarity out of bounds! (Lowest=12; Highest=24)")))
                return false;
        } else {
            if (formG && (s < 0 || (letterIs(txtTF, "T") && s > 65) || (letterIs(txtTF, "F") && s > 43)))
                return fault(Fault::OutOfRange, txtTFScore,
                             QStringLiteral("T/F preference strength out of bounds! (Highest T=65, F=43)"));
            if (formM && s > 24)
                return fault(Fault::Notice, txtTFScore,
                             QStringLiteral("T/F preference clarity out of bounds! (Highest=24)"));
            if (formM && s < 12 &&
                !fault(Fault::Question, txtTFScore, QStringLiteral("T/F preference clarity out of bounds! (Lowest=12)")))
                return false;
        }
        // Example: a Form G T score of 64 passes the bound of 65 and is then refused here as even.
        if (formG && isEven(s))
            return fault(Fault::OutOfRange, txtTFScore, QStringLiteral("T/F preference strength must be odd!"));
        if (hasInconsistency(txtTFDiscrep)) {
            const double d = number(txtTFDiscrep);
            // This reads Global::gGender, not the gender box checked above, so the two can
            // disagree.
            const bool man = Global::gGender == QLatin1String("M");
            const QString bounds = QStringLiteral("T/F word pair inconsistency out of bounds!");
            // Example: with gGender "M" a T inconsistency of 27 passes and 29 is refused;
            // otherwise 25 is the highest.
            if (formG && (d < 0 || (letterExactly(txtTF, "T") && d > (man ? 27 : 25)) ||
                          (letterExactly(txtTF, "F") && d > 49)))
                return fault(Fault::OutOfRange, txtTFDiscrep, bounds);
            // The not-Form-G range for T/F is 0 to 18, asked about rather than refused.
            if (!formG && (d < 0 || d > 18) && !fault(Fault::Question, txtTFDiscrep, bounds))
                return false;
            if (formG && isEven(d) && d != 0)
                return fault(Fault::OutOfRange, txtTFDiscrep,
                             man ? QStringLiteral("T/F word pair inconsistency must be odd!")
                                 : QStringLiteral("T/F word pair inconsistency must be odd"));
        }
    }

    // J/P.
    if (!present(txtJP))
        return fault(Fault::Missing, txtJP, QStringLiteral("No J/P preference entered!"));
    // J/P has no answer question, only the strength and inconsistency rules, with the odd rule
    // after the bounds.
    if (txtJPScore->text().isEmpty())
        return fault(Fault::Missing, txtJPScore, QStringLiteral("No J/P preference strength entered!"));
    {
        const double s = number(txtJPScore);
        // Example: a Form G J score of 55 passes, 57 is refused; a P score may reach 61.
        if (formG && (s < 0 || (letterIs(txtJP, "J") && s > 55) || (letterIs(txtJP, "P") && s > 61)))
            return fault(Fault::OutOfRange, txtJPScore,
                         QStringLiteral("J/P preference strength out of bounds! (Highest J=55, P=61)"));
        // Form M J/P clarity runs 11 to 22: above is a notice that empties the box, below is a
        // question.
        if (formM && s > 22)
            return fault(Fault::Notice, txtJPScore, QStringLiteral("J/P preference clarity out of bounds! (Highest=22)"));
        if (formM && s < 11 &&
            !fault(Fault::Question, txtJPScore, QStringLiteral("J/P preference clarity out of bounds! (Lowest=11)")))
            return false;
        // A Form G J/P score must also be odd; 54 passes the bound of 55 and is refused here.
        if (formG && isEven(s))
            return fault(Fault::OutOfRange, txtJPScore, QStringLiteral("J/P preference strength must be odd!"));
        if (hasInconsistency(txtJPDiscrep)) {
            const double d = number(txtJPDiscrep);
            const QString bounds = QStringLiteral("J/P word pair inconsistency out of bounds!");
            if (formG && (d < 0 || (letterExactly(txtJP, "J") && d > 23) || (letterExactly(txtJP, "P") && d > 21)))
                return fault(Fault::OutOfRange, txtJPDiscrep, bounds);
            // The not-Form-G J/P range is 0 to 6, asked about as for S/N and T/F.
            if (!formG && (d < 0 || d > 6) && !fault(Fault::Question, txtJPDiscrep, bounds))
                return false;
            if (formG && isEven(d) && d != 0)
                return fault(Fault::OutOfRange, txtJPDiscrep, QStringLiteral("J/P word pair inconsistency must be odd!"));
        }
    }

    // The third form kind: every score 1 to 30.
    if (pci) {
        // Runs only after every letter and inconsistency rule above passed, and checks the four
        // scores in E/I, S/N, T/F, J/P order.
        const std::pair<QLineEdit*, const char*> scores[] = {
            {txtEIScore, "E/I"}, {txtSNScore, "S/N"}, {txtTFScore, "T/F"}, {txtJPScore, "J/P"}};
        for (const auto& [b, scale] : scores) {
            const double s = number(b);
            // Example: 0 and 31 are refused with a notice that empties the box; 1 and 30 pass.
            if (s < 1 || s > 30)
                return fault(Fault::Notice, b,
                             QStringLiteral("%1 preference clarity out of bounds! (Must be 1-30)!")
                                 .arg(QLatin1String(scale)));
        }
    }
    // Every rule passed, or each question met was answered Yes; the save may go on.
    return true;
}
