/*
 * Holds the chooser's ticks and order numbers and turns them into the show order, a stable sort of
 * the ticked rows by number. The first select click clears every number. Later clicks hand out 1,
 * 2, 3 in click order, and an untick closes the gap, so the numbers stay consecutive.
 */
#include "slides/SlideOrder.h"

#include <algorithm>

QList<int> slidesInOrder(const std::array<bool, SlideCatalogue::kRows>& ticked,
                         const std::array<int, SlideCatalogue::kRows>& numbers)
{
    QList<int> rows;
    for (int row = 1; row <= SlideCatalogue::kRows; ++row)
        if (ticked[static_cast<size_t>(row - 1)])
            rows << row;
    // Stable: equal numbers keep the row order.
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        return numbers[static_cast<size_t>(a - 1)] < numbers[static_cast<size_t>(b - 1)];
    });
    return rows;
}

SlideOrder::SlideOrder()
{
    for (int row = 1; row <= SlideCatalogue::kRows; ++row)
        m_numbers[idx(row)] = row;
}

void SlideOrder::setTicked(int row, bool on)
{
    m_ticked[idx(row)] = on;
}

void SlideOrder::setNumber(int row, int number)
{
    m_numbers[idx(row)] = number;
}

void SlideOrder::select(int row)
{
    if (!m_started) {
        m_started = true;
        m_numbers.fill(0);
        m_editable = false;
    }
    if (!m_ticked[idx(row)]) {
        m_ticked[idx(row)] = true;
        // Example: clicking rows 5, 2 and 9 numbers them 1, 2 and 3, and the counter reads 3.
        m_numbers[idx(row)] = ++m_counter;
        return;
    }
    m_ticked[idx(row)] = false;
    const int gone = m_numbers[idx(row)];
    // A row that never took a number (preselected or ticked directly) is
    // only unticked: it holds no place in the count.
    if (gone == 0)
        return;
    // Clicking row 2 again then leaves row 5 at 1, moves row 9 to 2 and lowers the counter to 2.
    for (int& n : m_numbers)
        if (n > gone)
            --n;
    m_numbers[idx(row)] = 0;
    --m_counter;
}

void SlideOrder::resetAll()
{
    m_started = false;
    for (int row = 1; row <= SlideCatalogue::kRows; ++row) {
        m_numbers[idx(row)] = row;
        m_ticked[idx(row)] = false;
    }
    m_editable = true;
    m_counter = 0;
}

void SlideOrder::restartNumbering()
{
    // Ticks and numbers are kept; the next select click clears the numbers again.
    m_started = false;
    m_counter = 0;
}
