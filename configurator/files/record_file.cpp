/*
 * Stores a report image as one raw record of ReportImageSize bytes. Reading opens only regular
 * files and accepts nothing short of a full record; writing hands the bytes to SafeReplaceFile.
 */
#include "configurator/files/record_file.h"

#include "configurator/files/regular_file.h"
#include "platform/ui/safe_replace.h"

#include <QFile>

std::optional<ReportImage> readRecordFile(const QString& path, QString* error) {
    QFile file;
    if (!openRegularFile(file, path, error))
        return std::nullopt;
    ReportImage image{};
    const qint64 got = file.read(reinterpret_cast<char*>(image.data()), ReportImageSize);
    // A negative count is a read error, reported with Qt's reason; a short count is reported with
    // the byte counts instead.
    if (got != ReportImageSize) {
        const QString reason =
            got < 0 ? file.errorString()
                    : QStringLiteral("the file holds %1 of %2 bytes").arg(got).arg(ReportImageSize);
        *error = QStringLiteral("Reading '%1' failed: %2").arg(path, reason);
        return std::nullopt;
    }
    return image;
}

bool writeRecordFile(const QString& path, const ReportImage& image, QString* error) {
    return SafeReplaceFile(
        path, QByteArrayView(reinterpret_cast<const char*>(image.data()), ReportImageSize), error);
}
