#pragma once
// ListRows: a list control's rows in order, read as a vector of rows is read
// (size, index, walk from the front, clear, push_back), and kept in blocks of
// at most kBlockRows rows: a row inserted or erased in the middle moves the
// rows of its block only, not every row after it, so a list whose rows go in
// anywhere costs the same per row at 20,000 rows as at 200. Appending fills
// the last block. Not locked: the list control's owner serialises its use.
// Header only, as the rest of the control state: the snapshots and tests
// that read it link no control code.

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace hvr::host {

struct ListCell {
    std::u16string text;
    int nData = -1;
};

class ListRows {
public:
    using Row = std::vector<ListCell>;
    static constexpr size_t kBlockRows = 256;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Row;
        using difference_type = std::ptrdiff_t;
        using pointer = const Row*;
        using reference = const Row&;

        const_iterator() = default;
        reference operator*() const { return m_rows->m_blocks[m_block].rows[m_offset]; }
        pointer operator->() const { return &**this; }
        const_iterator& operator++()
        {
            if (++m_offset == m_rows->m_blocks[m_block].rows.size()) {
                ++m_block;
                m_offset = 0;
            }
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const = default;

    private:
        friend ListRows;
        const_iterator(const ListRows* rows, size_t block) : m_rows(rows), m_block(block) {}

        const ListRows* m_rows = nullptr;
        size_t m_block = 0;
        size_t m_offset = 0;
    };

    ListRows() = default;
    ListRows(std::initializer_list<Row> rows) { *this = rows; }
    ListRows& operator=(std::initializer_list<Row> rows)
    {
        clear();
        for (const Row& row : rows)
            push_back(row);
        return *this;
    }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    // row < size()
    const Row& operator[](size_t row) const
    {
        const Block& block = m_blocks[BlockOf(row)];
        return block.rows[row - block.first];
    }
    Row& operator[](size_t row)
    {
        Block& block = m_blocks[BlockOf(row)];
        return block.rows[row - block.first];
    }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, m_blocks.size()); }

    void clear()
    {
        m_blocks.clear();
        m_size = 0;
    }

    void push_back(Row row)
    {
        if (m_blocks.empty() || m_blocks.back().rows.size() >= kBlockRows)
            m_blocks.push_back(Block{m_size, {}});
        m_blocks.back().rows.push_back(std::move(row));
        ++m_size;
    }

    // Before row `at`; at size() or beyond, appended.
    void insert(size_t at, Row row)
    {
        if (at >= m_size) {
            push_back(std::move(row));
            return;
        }
        size_t block = BlockOf(at);
        if (m_blocks[block].rows.size() >= kBlockRows) {
            Split(block);
            if (at >= m_blocks[block + 1].first)
                ++block;
        }
        std::vector<Row>& rows = m_blocks[block].rows;
        rows.insert(rows.begin() + Offset(at - m_blocks[block].first), std::move(row));
        MoveFirsts(block, 1);
        ++m_size;
    }

    // Row `at`; nothing beyond the rows.
    void erase(size_t at)
    {
        if (at >= m_size)
            return;
        const size_t block = BlockOf(at);
        std::vector<Row>& rows = m_blocks[block].rows;
        rows.erase(rows.begin() + Offset(at - m_blocks[block].first));
        MoveFirsts(block, -1);
        --m_size;
        if (rows.empty())
            m_blocks.erase(m_blocks.begin() + Offset(block));
    }

private:
    struct Block {
        size_t first = 0; // the list's index of the block's first row
        std::vector<Row> rows;
    };

    static std::ptrdiff_t Offset(size_t n) { return static_cast<std::ptrdiff_t>(n); }

    // The block that holds row `row` (row < size()): the last one whose first
    // row is at or before it.
    size_t BlockOf(size_t row) const
    {
        const auto after = std::upper_bound(m_blocks.begin(), m_blocks.end(), row,
                                            [](size_t index, const Block& block) { return index < block.first; });
        return static_cast<size_t>(after - m_blocks.begin()) - 1;
    }

    // Block `block` gives its second half to a new block after it.
    void Split(size_t block)
    {
        std::vector<Row>& rows = m_blocks[block].rows;
        const size_t half = rows.size() / 2;
        Block second{m_blocks[block].first + half, {}};
        second.rows.assign(std::make_move_iterator(rows.begin() + Offset(half)), std::make_move_iterator(rows.end()));
        rows.erase(rows.begin() + Offset(half), rows.end());
        m_blocks.insert(m_blocks.begin() + Offset(block) + 1, std::move(second));
    }

    // The blocks after `block` start `by` rows later (or earlier).
    void MoveFirsts(size_t block, std::ptrdiff_t by)
    {
        for (size_t later = block + 1; later < m_blocks.size(); ++later)
            m_blocks[later].first = static_cast<size_t>(Offset(m_blocks[later].first) + by);
    }

    // Never an empty block.
    std::vector<Block> m_blocks;
    size_t m_size = 0;
};

} // namespace hvr::host
