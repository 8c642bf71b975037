#pragma once
// What the chosen-people and chosen-groups windows share: the picker's
// list with a "Print?" tick stored in the data file on the click, Reset
// clearing every tick of the file, and OK counting the stored ticks by
// form, warning when Form G and other forms are mixed, and handing on to
// the grouping board (batch kind 8) or the print dialog.
#include "data/PrintTicks.h"
#include "selection/PrintPicker.h"

class ChosenPicker : public PrintPicker {
    Q_OBJECT
protected:
    ChosenPicker(const Design& d, PrintTicks::Kind kind, const char* keyField, const char* tickField);

    void resetTicks();
    void okChosen();

private:
    void pick(int) override {}
    bool storeTick(int row, const QVariant& value);

    PrintTicks::Kind m_kind;
    QString m_keyField;
};
