// Saving a picture to a file on a file system that is full or read-only: the save raises the
// picture error naming the file and the reason, and the old file keeps its bytes.

#include "platform/ui/bitmap.h"
#include "platform/ui/picture.h"
#include "tests/support/small_tmpfs.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

const QByteArray OldBytes = QByteArray("old picture ").repeated(100);

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(GraphicFile, AFailedSaveKeepsTheOldFileAndRaises) {
    const struct {
        const char* name;
        bool readOnly;
        const char* reason;
    } conditions[] = {
        {"full", false, "No space left on device"},
        {"read-only", true, "Read-only file system"},
    };
    for (const auto& condition : conditions) {
        SCOPED_TRACE(condition.name);
        SmallTmpfs fs;
        REQUIRE_SMALL_TMPFS(fs);
        const QString path = fs.filePath("picture.bmp");
        {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            ASSERT_EQ(old.write(OldBytes), OldBytes.size());
        }
        ASSERT_TRUE(condition.readOnly ? fs.remountReadOnly() : fs.fill());
        TPicture picture;
        picture.Bitmap().SetSize(16, 16);
        try {
            picture.SaveToFile(path);
            ADD_FAILURE() << "the save raised nothing";
        } catch (const EInvalidGraphic& e) {
            EXPECT_TRUE(e.Message().contains(path)) << e.what();
            EXPECT_TRUE(e.Message().contains(condition.reason)) << e.what();
        }
        EXPECT_EQ(Contents(path), OldBytes);
    }
}

} // namespace
