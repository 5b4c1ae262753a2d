/*
 * Supplies the coder's error texts and progress reporting, and steps through rows in interlaced
 * order.
 */
#include "pictures/gif/gif_lzw.h"

#include "pictures/gif/gif_lzw_progress.h"

QString GifCodeSizeText() {
    return QStringLiteral("GIF code size not in range 2 to 9");
}

QString GifCorruptText() {
    return QStringLiteral("GIF encoded data is corrupt");
}

QString GifExceptionText(std::exception_ptr thrown) {
    try {
        std::rethrow_exception(thrown);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

void TGifProgressReport::Running(std::size_t done, std::size_t total) {
    if (total == 0)
        return;
    // 130 bytes of 400 give 32; the handler hears only a changed percentage, and a total of 0
    // reports nothing.
    const int percent = static_cast<int>(done * 100 / total);
    if (percent != FLast) {
        FLast = percent;
        report(TProgressStage::psRunning, percent, QString());
    }
}

void TGifProgressReport::Ending(const QString& message) {
    // Marked first: a handler that throws at the end is not told the end twice.
    FEnded = true;
    report(TProgressStage::psEnding, message.isEmpty() ? 100 : FLast, message);
}

void TGifProgressReport::report(TProgressStage stage, int percent, const QString& message) {
    if (FHandler)
        FHandler(stage, percent, message);
}

int NextInterlacedRow(int row, int height, int& pass) {
    static constexpr int Starts[] = {0, 4, 2, 1};
    static constexpr int Steps[] = {8, 8, 4, 2};
    row += Steps[pass];
    // For height 5, row 0 gives 8, which is too far, so pass 1 starts at 4; then come 2, 1 and 3,
    // and finally 5, which ends the picture.
    while (row >= height && pass < 3) {
        ++pass;
        row = Starts[pass];
    }
    return row;
}
