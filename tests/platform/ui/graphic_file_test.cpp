// Saving a picture to a file on a file system that is full or read-only: the save raises the
// picture error naming the file and the reason, and the old file keeps its bytes.

#include "platform/ui/bitmap.h"
#include "platform/ui/picture.h"
#include "tests/support/small_tmpfs.h"

#include <gtest/gtest.h>

namespace {

const QByteArray OldBytes = QByteArray("old picture ").repeated(100);

TEST(GraphicFile, AFailedSaveKeepsTheOldFileAndRaises) {
    for (const Unwritable& condition : UnwritableKinds) {
        SCOPED_TRACE(condition.name);
        SmallTmpfs fs;
        REQUIRE_SMALL_TMPFS(fs);
        const QString path = fs.filePath("picture.bmp");
        ASSERT_TRUE(PutFileBytes(path, OldBytes));
        ASSERT_TRUE(fs.makeUnwritable(condition));
        TPicture picture;
        picture.Bitmap().SetSize(16, 16);
        try {
            picture.SaveToFile(path);
            ADD_FAILURE() << "the save raised nothing";
        } catch (const EInvalidGraphic& e) {
            EXPECT_TRUE(e.Message().contains(path)) << e.what();
            EXPECT_TRUE(e.Message().contains(condition.reason)) << e.what();
        }
        EXPECT_EQ(FileBytes(path), OldBytes);
    }
}

} // namespace
