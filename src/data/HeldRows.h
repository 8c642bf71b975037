#pragma once
// The rows a list holds, by index, of which a long list read as it
// scrolls holds only those read so far. Rows are kept in blocks made when
// a row of theirs is first held: a list of 100,000 rows of which one page
// is read costs one block, not room for 100,000 rows.
#include <QVariantList>

#include <bitset>
#include <memory>
#include <vector>

class HeldRows {
public:
    static constexpr size_t kBlock = 256;

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    void clear();
    // `n` rows, none held.
    void reset(size_t n);

    // Whether row `r` holds its values.
    bool isHeld(size_t r) const;
    // Row `r`'s values; empty for a row not held.
    const QVariantList& row(size_t r) const;
    // Row `r`, held from now on (empty until it is given values).
    QVariantList& hold(size_t r);
    // The first row from `from` on that is not held; size() when none.
    size_t firstNotHeld(size_t from = 0) const;

    // A held row at the end.
    void append(QVariantList row);
    // Removes row `r`; the rows after it move up one.
    void erase(size_t r);

private:
    struct Block {
        QVariantList rows[kBlock];
        std::bitset<kBlock> held;
    };
    Block& block(size_t r);

    std::vector<std::unique_ptr<Block>> m_blocks;
    size_t m_size = 0;
};
