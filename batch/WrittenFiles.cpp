#include "batch/WrittenFiles.h"

#include <functional>

namespace fatigue {
namespace {

size_t SlotsFor(size_t names)
{
    size_t slots = 16;
    // Filled to at most 7/8: linear probing still finds a name in a few steps.
    while (slots * 7 < names * 8)
        slots *= 2;
    return slots;
}

// A slot: the hash's upper half, then the name's place on the spool plus 1 (0 is an
// empty slot).
uint64_t Tag(uint64_t hash) { return hash & ~uint64_t(0xFFFFFFFF); }
uint64_t Place(uint64_t slot) { return (slot & 0xFFFFFFFF) - 1; }

} // namespace

// 64 bits on every platform (size_t has 32 on some): the multiplication spreads the
// hash into the upper half that the slots keep.
uint64_t WrittenFiles::Hash(std::string_view name)
{
    return uint64_t(std::hash<std::string_view>{}(name)) * 0x9E3779B97F4A7C15u;
}

WrittenFiles::WrittenFiles(size_t rows, HashFunction hash) : hash_(hash) { slots_.assign(SlotsFor(rows), 0); }

int WrittenFiles::add(const std::string& name, int row)
{
    if ((count_ + 1) * 8 > slots_.size() * 7)
        grow();
    const uint64_t hash = hash_(name);
    const size_t at = find(name, hash);
    if (slots_[at] != 0)
        return rowAt(Place(slots_[at]));
    const uint32_t head[2] = {static_cast<uint32_t>(row), static_cast<uint32_t>(name.size())};
    // The spool holds fewer bytes than 4 GiB: a table is at most 64 MiB, and a row
    // adds its name (a cell of it) and a few bytes.
    const uint64_t place = names_.append(std::string_view(reinterpret_cast<const char*>(head), sizeof head));
    names_.append(name);
    slots_[at] = Tag(hash) | (place + 1);
    ++count_;
    return 0;
}

// The slot of `name`, or the empty slot where it goes.
size_t WrittenFiles::find(std::string_view name, uint64_t hash)
{
    const size_t mask = slots_.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask)
        if (slots_[at] == 0 || (Tag(slots_[at]) == Tag(hash) && nameAt(Place(slots_[at])) == name))
            return at;
}

void WrittenFiles::grow()
{
    std::vector<uint64_t> old(slots_.size() * 2, 0);
    old.swap(slots_);
    for (uint64_t slot : old)
        if (slot != 0) {
            const std::string name(nameAt(Place(slot)));
            slots_[find(name, hash_(name))] = slot;
        }
}

uint32_t WrittenFiles::field(uint64_t place, size_t k) { return names_.readWord(place + k * sizeof(uint32_t)); }

std::string_view WrittenFiles::nameAt(uint64_t place)
{
    return names_.read(place + 2 * sizeof(uint32_t), field(place, 1));
}

} // namespace fatigue
