#pragma once
// What the LZW decoder and encoder share: their error texts and the progress report.

#include "pictures/gif/gif_lzw.h"

#include <cstddef>
#include <exception>

QString GifCodeSizeText();
QString GifCorruptText();
// The text of what was thrown, for the progress handler.
QString GifExceptionText(std::exception_ptr thrown);

// Tells the progress handler about the start, each new percentage only, and the end.
class TGifProgressReport {
public:
    explicit TGifProgressReport(const TGifProgress& handler) : FHandler(handler) {}

    // Reports the start, runs the coder's work and reports its end. Whatever the work or the
    // handler throws (an abort among them) is reported as the end with its text, unless the end
    // was reported already, and passes on.
    template <class Work> auto Run(Work work) {
        try {
            report(TProgressStage::psStarting, 0, QString());
            auto result = work();
            Ending(QString());
            return result;
        } catch (...) {
            if (!FEnded)
                Ending(GifExceptionText(std::current_exception()));
            throw;
        }
    }
    void Running(std::size_t done, std::size_t total);

private:
    // An empty message is a normal end (reported as 100); otherwise the coder's error text.
    void Ending(const QString& message);
    void report(TProgressStage stage, int percent, const QString& message);

    // A copy: the handler may replace the picture's handler while it runs.
    const TGifProgress FHandler;
    int FLast = -1;
    bool FEnded = false;
};
