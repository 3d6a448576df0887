// The names a class has written: a name written again is found with the row that
// wrote it first, and names that only share a hash are never taken for one file.
#include "batch/WrittenFiles.h"

#include <gtest/gtest.h>

#include <string>

using fatigue::WrittenFiles;

namespace {

uint64_t OneHashForAll(std::string_view) { return 0x5EED00000000002Au; }
// Hashes that share the upper half the slots keep but fall on different slots.
uint64_t SameTag(std::string_view name) { return 0x5EED000000000000u | name.size(); }

} // namespace

TEST(WrittenFiles, FindsANameWrittenAgainAndNoOtherWhateverTheHashes)
{
    for (const WrittenFiles::HashFunction hash : {&WrittenFiles::Hash, &OneHashForAll, &SameTag}) {
        // Room for a few names only: the table grows while names collide.
        WrittenFiles written(2, hash);
        constexpr int kNames = 3000; // the spool's first pieces go to its file
        for (int row = 1; row <= kNames; ++row)
            ASSERT_EQ(written.add("lab4_" + std::to_string(row) + ".res", row + 1), 0) << row;
        for (const int row : {1, 2, 777, kNames})
            EXPECT_EQ(written.add("lab4_" + std::to_string(row) + ".res", 9999), row + 1) << row;
        // Close to a name already there, or its prefix: a file of its own.
        EXPECT_EQ(written.add("lab4_1.re", 10000), 0);
        EXPECT_EQ(written.add("lab4_1.res ", 10001), 0);
        EXPECT_EQ(written.add("", 10002), 0);
        EXPECT_EQ(written.add("", 10003), 10002);
    }
}
