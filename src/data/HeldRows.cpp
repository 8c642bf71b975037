/*
 * Holds a list's rows in blocks of kBlock rows, each block made when one of its rows is first
 * held. A null block stands for kBlock rows, none of them held.
 */
#include "data/HeldRows.h"

#include <utility>

void HeldRows::clear()
{
    m_blocks.clear();
    m_size = 0;
}

void HeldRows::reset(size_t n)
{
    m_blocks.clear();
    // Rounds up: 257 rows need 2 blocks, both left null.
    m_blocks.resize((n + kBlock - 1) / kBlock);
    m_size = n;
}

bool HeldRows::isHeld(size_t r) const
{
    const Block* b = r < m_size ? m_blocks[r / kBlock].get() : nullptr;
    return b && b->held[r % kBlock];
}

const QVariantList& HeldRows::row(size_t r) const
{
    static const QVariantList none;
    const Block* b = r < m_size ? m_blocks[r / kBlock].get() : nullptr;
    // A row past the end or in a null block reads as one shared empty list.
    return b ? b->rows[r % kBlock] : none;
}

HeldRows::Block& HeldRows::block(size_t r)
{
    std::unique_ptr<Block>& b = m_blocks[r / kBlock];
    if (!b)
        b = std::make_unique<Block>();
    return *b;
}

QVariantList& HeldRows::hold(size_t r)
{
    Block& b = block(r);
    b.held[r % kBlock] = true;
    return b.rows[r % kBlock];
}

size_t HeldRows::firstNotHeld(size_t from) const
{
    for (size_t r = from; r < m_size; ++r) {
        const Block* b = m_blocks[r / kBlock].get();
        if (!b || !b->held[r % kBlock])
            return r;
    }
    return m_size;
}

void HeldRows::append(QVariantList row)
{
    // At a multiple of kBlock the new row starts a new block; for example, the 257th row needs
    // block 1.
    if (m_size % kBlock == 0)
        m_blocks.emplace_back();
    ++m_size;
    hold(m_size - 1) = std::move(row);
}

void HeldRows::erase(size_t r)
{
    if (r >= m_size)
        return;
    for (size_t i = r; i + 1 < m_size; ++i) {
        if (isHeld(i + 1))
            hold(i) = std::move(block(i + 1).rows[(i + 1) % kBlock]);
        else if (Block* b = m_blocks[i / kBlock].get()) {
            b->rows[i % kBlock] = QVariantList();
            b->held[i % kBlock] = false;
        }
    }
    --m_size;
    // After the shift the old last slot is cleared, and a block left empty (size 257 down to 256)
    // is dropped.
    if (Block* b = m_blocks[m_size / kBlock].get()) {
        b->rows[m_size % kBlock] = QVariantList();
        b->held[m_size % kBlock] = false;
    }
    if (m_size % kBlock == 0)
        m_blocks.pop_back();
}
