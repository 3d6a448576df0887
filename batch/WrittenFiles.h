#pragma once
// The result files a class has written, each with the row that wrote it, so that a
// row writing a file again is found.
#include "batch/Spool.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fatigue {

// The names wait on a spool; in memory is only an open hash table of 8 bytes a slot,
// a name's hash beside its place on the spool, so a class of 100,000 rows takes
// about 10 bytes a row. A hash that matches is only a candidate: the name on the
// spool decides, so two names of one hash are never taken for one file.
class WrittenFiles {
public:
    using HashFunction = uint64_t (*)(std::string_view name);
    static uint64_t Hash(std::string_view name);

    // Room for about `rows` names, so that the table is not rebuilt as it fills.
    // `hash` is Hash but in tests of names whose hashes are equal.
    explicit WrittenFiles(size_t rows, HashFunction hash = Hash);

    // Records `name` as written by `row` (from 1); returns 0, or the row that wrote
    // it before (then nothing is recorded). Names are compared exactly: the caller
    // folds case where the file system does.
    int add(const std::string& name, int row);

private:
    size_t find(std::string_view name, uint64_t hash);
    void grow();
    uint32_t field(uint64_t place, size_t k);
    int rowAt(uint64_t place) { return static_cast<int>(field(place, 0)); }
    std::string_view nameAt(uint64_t place);

    HashFunction hash_;
    Spool names_; // each name: its row, its length (4 bytes each), its bytes
    std::vector<uint64_t> slots_; // see Tag and Place in WrittenFiles.cpp
    size_t count_ = 0;
};

} // namespace fatigue
