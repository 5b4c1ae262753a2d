// The grid's file saves on a file system that is full or read-only: the save raises the library's
// exception naming the file and the reason, and the old file keeps its bytes.

#include "components/base/exception.h"
#include "components/grid/string_grid.h"
#include "tests/support/small_tmpfs.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QByteArray OldBytes = QByteArray("old,grid\n").repeated(100);

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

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
    const struct {
        const char* name;
        bool readOnly;
        const char* reason;
    } conditions[] = {
        {"full", false, "No space left on device"},
        {"read-only", true, "Read-only file system"},
    };
    for (const auto& save : saves) {
        for (const auto& condition : conditions) {
            SCOPED_TRACE(std::string(save.name) + ", " + condition.name);
            SmallTmpfs fs;
            REQUIRE_SMALL_TMPFS(fs);
            const QString path = fs.filePath("grid.dat");
            {
                QFile old(path);
                ASSERT_TRUE(old.open(QIODevice::WriteOnly));
                ASSERT_EQ(old.write(OldBytes), OldBytes.size());
            }
            ASSERT_TRUE(condition.readOnly ? fs.remountReadOnly() : fs.fill());
            TWkStringGrid grid;
            grid.SetCells(1, 1, QStringLiteral("new cell"));
            try {
                save.save(grid, path);
                ADD_FAILURE() << "the save raised nothing";
            } catch (const EWkException& e) {
                EXPECT_TRUE(e.Message().contains(path)) << e.what();
                EXPECT_TRUE(e.Message().contains(condition.reason)) << e.what();
            }
            EXPECT_EQ(Contents(path), OldBytes);
        }
    }
}

} // namespace
