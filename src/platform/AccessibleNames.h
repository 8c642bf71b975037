#pragma once
// The names a screen reader says for the controls of a window: the words a
// sighted user reads beside each control. A window names a box by the
// label that stands beside it; a box in a grid by its row and its column.
#include <QString>

class QAbstractButton;
class QLabel;
class QWidget;

namespace AccessibleNames {

// A caption as it reads on the screen: the access key's "&" gone, "&&" an
// "&" ("&Print" reads "Print").
QString plain(const QString& caption);

// The words of a caption as they are read aloud: without access-key
// ampersands ("&&" is one "&"), without the ":", "*" or lone "=" that end a
// label ("Gender:*" reads "Gender", "Cutoff =" reads "Cutoff"), with single
// blanks between the words.
QString words(const QString& caption);

// A box in a grid of boxes: the row's caption, then the column's words
// ("E/I" and "Score*" read "E/I score"). The column's first letter is made
// small unless the column's caption is in capitals ("WP").
QString inGrid(const QString& rowCaption, const QString& columnCaption);
// A cell of a grid of rows (a cell being typed in): the column's words and
// the row's number ("Group" and 5 read "Group, row 5").
QString gridCell(const QString& columnCaption, int row);

// Names `control` by the label beside it (the label's words as they are
// now), and makes the label its buddy: a screen reader finds the label
// that names the control, and an access key in the label moves to it.
void labelledBy(QWidget* control, QLabel* label);
// Names `control`, which no words on the screen name (a combo box in a row
// of conditions), by `name` and by a label of its own that is not shown:
// on this desktop a screen reader reads a combo box by its value and by
// the label it is the buddy of. A combo box typed into (the preview's zoom
// box) goes by `name` itself too, its value in its text box.
void labelledByUnshown(QWidget* control, const QString& name);
// Names `control` by the caption of the button beside it (a box that
// belongs to a check box: "High Scores - Scores >=").
void labelledBy(QWidget* control, const QAbstractButton* button);

} // namespace AccessibleNames
