// The grid's file saves on a file system that is full or read-only: the save raises the library's
// exception naming the file and the reason, and the old file keeps its bytes.

#include "components/base/exception.h"
#include "components/grid/string_grid.h"
#include "tests/support/small_tmpfs.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

const QByteArray OldBytes = QByteArray("old,grid\n").repeated(100);

TEST(StringGridFile, AFailedSaveKeepsTheOldFileAndRaises) {
    const struct {
        const char* name;
        std::function<void(TWkStringGrid&, const QString&)> save;
    } saves[] = {
        {"stream",
         [](TWkStringGrid& grid, const QString& path) {
             grid.SaveToFile(path);
         }},
        {"csv",
         [](TWkStringGrid& grid, const QString& path) {
             grid.SaveToCSV(path);
         }},
    };
    for (const auto& save : saves) {
        for (const Unwritable& condition : UnwritableKinds) {
            SCOPED_TRACE(std::string(save.name) + ", " + condition.name);
            SmallTmpfs fs;
            REQUIRE_SMALL_TMPFS(fs);
            const QString path = fs.filePath("grid.dat");
            ASSERT_TRUE(PutFileBytes(path, OldBytes));
            ASSERT_TRUE(fs.makeUnwritable(condition));
            TWkStringGrid grid;
            grid.SetCells(1, 1, QStringLiteral("new cell"));
            try {
                save.save(grid, path);
                ADD_FAILURE() << "the save raised nothing";
            } catch (const EWkException& e) {
                EXPECT_TRUE(e.Message().contains(path)) << e.what();
                EXPECT_TRUE(e.Message().contains(condition.reason)) << e.what();
            }
            EXPECT_EQ(FileBytes(path), OldBytes);
        }
    }
}

} // namespace
