#pragma once
// The slide chooser's ticks and order numbers, without widgets: the rows
// are numbered by the clicks on their select buttons, and the chosen
// slides come out in that order.
#include "slides/SlideCatalogue.h"

#include <QList>
#include <array>

// Ticked rows by order number, then by row: the order in which the
// chosen slides are shown. Rows are 1 to 19; index 0 of each array is
// row 1.
QList<int> slidesInOrder(const std::array<bool, SlideCatalogue::kRows>& ticked,
                         const std::array<int, SlideCatalogue::kRows>& numbers);

class SlideOrder {
public:
    // A freshly loaded chooser: nothing ticked, the rows numbered 1 to 19,
    // read-only, numbering not started, counter 0.
    SlideOrder();

    bool ticked(int row) const { return m_ticked[idx(row)]; }
    int number(int row) const { return m_numbers[idx(row)]; }
    // The order boxes take typed numbers (after Reset All).
    bool editable() const { return m_editable; }
    // A select click has cleared the numbers since the last reset.
    bool started() const { return m_started; }
    // The click counter: the number the last select tick gave.
    int counter() const { return m_counter; }

    // The check box ticked or unticked directly: no number changes.
    void setTicked(int row, bool on);
    // A number typed into an editable order box.
    void setNumber(int row, int number);

    // The row's select button. The first click clears every number to 0;
    // a tick takes the next number, an untick closes the gap behind it.
    void select(int row);
    // Reset All: nothing ticked, the rows numbered 1 to 19 and editable.
    void resetAll();
    // After a presentation run: numbering and counter start again.
    void restartNumbering();

    QList<int> chosenInOrder() const { return slidesInOrder(m_ticked, m_numbers); }

private:
    static size_t idx(int row) { return static_cast<size_t>(row - 1); }

    std::array<bool, SlideCatalogue::kRows> m_ticked{};
    std::array<int, SlideCatalogue::kRows> m_numbers{};
    bool m_editable = false;
    bool m_started = false;
    int m_counter = 0;
};
