#pragma once
// The two relationship pair choosers, one class over two tables:
// "Counseling Reports and Handouts" (frmCounselling, couples) and
// "Workplace Relationships" (frmWorkRelationships, colleagues). The trainer
// picks the person the reports are for in the left grid and the other
// person in the right one, ticks reports and handouts, and may ask for a
// second run with the two swapped. OK writes the pair row of the pair
// database first (even with nothing ticked), then the flags, and hands the
// job to the print dialog.
#include "data/Recordset.h"
#include "selection/ChooserForm.h"

class DataGrid;
class QLabel;

namespace Chooser {

// The flag of an item, for the windows and the batches alike.
template <int N>
inline constexpr Flag counselItem = flagAt<&CS::gCounselFlags, N>;
template <int N>
inline constexpr Flag workRelItem = flagAt<&CS::gWorkRelFlags, N>;

// What a pair chooser adds to a chooser's table.
struct PairSpec {
    Design chooser; // the item boxes in item order, OK, Cancel, kind, id
    QString youFirstNameHeading; // the left grid's "First Name" column
    double reportsLeft = 0, handoutsLeft = 0, columnTop = 0; // the two box columns, twips
    double bothTop = 0; // chkBoth, under the report column
    Button findLeft, findRight;
};

const PairSpec& counselling();
const PairSpec& workRelationships();

} // namespace Chooser

class PairChooserForm : public ChooserForm {
    Q_OBJECT
public:
    explicit PairChooserForm(const Chooser::PairSpec& table);

    // The data controls of the grids: every person, first row current.
    Recordset adoYou;
    Recordset adoPartner;
    DataGrid* TDBGridYou = nullptr;
    DataGrid* TDBGridPartner = nullptr;
    QAbstractButton* SSCommand1 = nullptr; // "Find &Left"
    QAbstractButton* SSCommand4 = nullptr; // "Find &Right"
    QCheckBox* chkBoth = nullptr;          // "Print for both people?"
    QLabel* lblReports = nullptr;
    QLabel* lblHandouts = nullptr;

    void SSCommand1_Click();
    void SSCommand4_Click();

    inline static const QString kEmptyMessage = QStringLiteral("Choose at least one handout or report!");
    inline static const QString kNobody = QStringLiteral(
        "There is nobody in the current data file to print these reports for.");
    inline static const QString kNoPerson = QStringLiteral(
        "Please choose a person in both lists: the person the reports are for on the left and the other "
        "person on the right.");
    // The pair row could not be written; %1: why.
    inline static const QString kNotWritten = QStringLiteral(
        "The two people could not be written to the pair database, so nothing was printed.\n\n%1");

protected:
    void loadExtras() override;
    // The pair row, written before the boxes are looked at; false (told)
    // when there is no person on a side or the row could not be written.
    bool checkExtras() override;
    void writeExtras() override;

private:
    const Chooser::PairSpec& m_pair;
};
