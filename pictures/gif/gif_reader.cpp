/*
 * Parses a whole GIF file held in memory into a TWkGIFImage: header, logical screen and global
 * colour table, then extensions and frames up to the trailer or the end of the data. Extensions
 * read before a frame wait in a pending list and go to that frame; its graphic control extensions
 * then set its transparency, delay and disposal. Comments pending after the last frame become the
 * picture's comment when it has none. Frame data is copied as it stands, still compressed. A short
 * read or unknown block throws EInvalidGraphicOperation, except that a frame cut short is kept
 * when GifTolerantDecode is set.
 */
#include "pictures/gif/gif_reader.h"

#include "pictures/gif/gif_image.h"
#include "platform/ui/graphic.h"

#include <cstring>

namespace {

[[noreturn]] void Fail(const QString& message) {
    throw EInvalidGraphicOperation(message);
}

[[noreturn]] void ReadError() {
    Fail(QStringLiteral("Stream read error"));
}

} // namespace

class TGifStreamReader {
public:
    TGifStreamReader(TWkGIFImage& image, std::span<const std::uint8_t> bytes)
        : FImage(image), FBytes(bytes) {}

    void Read() {
        readHeader();
        readScreen();
        int c = nextBlockChar();
        std::vector<TExtension> pending;
        // nextBlockChar skips zero bytes and returns 0 at the end of the data, so both 0 and ';'
        // end the loop. After a frame, a character that starts no block also ends reading quietly,
        // so trailing bytes are ignored.
        while (c != 0 && c != ';') {
            while (c == '!') {
                readExtension(pending);
                c = atEnd() ? ';' : nextBlockChar();
            }
            if (c == ',') {
                readFrame(pending);
                c = atEnd() ? ';' : nextBlockChar();
                if (c != '!' && c != ',' && c != ';')
                    c = 0;
            } else if (FImage.FImage->FComment.isEmpty() && !pending.empty()) {
                takeGlobalComment(pending);
            } else if (c != 0 && c != ';') {
                ReadError();
            }
        }
    }

private:
    bool atEnd() const { return FPos >= FBytes.size(); }

    // Compares against what remains rather than computing FPos + count, so a huge count cannot
    // wrap around; FPos never passes the end.
    const std::uint8_t* take(std::size_t count) {
        if (count > FBytes.size() - FPos)
            ReadError();
        const std::uint8_t* at = FBytes.data() + FPos;
        FPos += count;
        return at;
    }
    std::uint8_t byte() { return *take(1); }
    static std::uint16_t word(const std::uint8_t* at) {
        return static_cast<std::uint16_t>(at[0] | at[1] << 8);
    }

    int nextBlockChar() {
        while (!atEnd() && FBytes[FPos] == 0)
            ++FPos;
        return atEnd() ? 0 : FBytes[FPos++];
    }

    void readHeader() {
        const std::uint8_t* header = take(6);
        if (std::memcmp(header, "GIF", 3) != 0)
            Fail(QStringLiteral("Unknown GIF version"));
        if (std::memcmp(header + 3, "87a", 3) == 0)
            FImage.FVersion = gv87a;
        else if (std::memcmp(header + 3, "89a", 3) == 0)
            FImage.FVersion = gv89a;
        else
            Fail(QStringLiteral("Unknown GIF version"));
    }

    void readScreen() {
        const std::uint8_t* screen = take(7);
        FImage.FScreenWidth = word(screen);
        FImage.FScreenHeight = word(screen + 2);
        const int packed = screen[4];
        TGIFData& data = *FImage.FImage;
        // The low three bits give the global table size, so 7 means 8 bits and 256 entries. The
        // background index becomes a colour only when it lies within the table.
        data.FBitsPerPixel = static_cast<std::uint8_t>((packed & 7) + 1);
        data.FColorResBits = static_cast<std::uint8_t>(((packed >> 4) & 7) + 1);
        data.FAspectRatio = screen[6];
        if (packed & 0x80) {
            readTable(data.FColorMap, data.FBitsPerPixel);
            if (screen[5] < data.FColorMap.Count)
                FImage.FBackgroundColor = data.FColorMap.ColorAt(screen[5]);
        }
    }

    void readTable(TGIFColorTable& table, int bits) {
        table.Count = 1 << bits;
        std::memcpy(table.Colors.data(), take(table.Count * 3), table.Count * 3);
    }

    // Reads length-prefixed blocks up to a zero length or the end of the data; a block longer than
    // what remains throws from take.
    QList<QByteArray> readSubBlocks() {
        QList<QByteArray> blocks;
        while (!atEnd()) {
            const std::size_t length = byte();
            if (length == 0)
                break;
            blocks.append(QByteArray(reinterpret_cast<const char*>(take(length)),
                                     static_cast<qsizetype>(length)));
        }
        return blocks;
    }

    void readExtension(std::vector<TExtension>& pending) {
        TExtension extension;
        const int label = byte();
        switch (label) {
        // The six bytes include the block's own terminator, so no sub-blocks are read after it.
        case 0xF9: {
            const std::uint8_t* gce = take(6);
            extension.FExtType = etGraphic;
            extension.GCE = {gce[0], gce[1], word(gce + 2), gce[4], gce[5]};
            pending.push_back(extension);
            return;
        }
        case 0xFE:
            extension.FExtType = etComment;
            extension.FData = readSubBlocks();
            pending.push_back(extension);
            return;
        // Plain text is skipped, and the extensions pending for the next frame are discarded along
        // with it.
        case 0x01:
            take(13);
            readSubBlocks();
            pending.clear();
            return;
        // Only the loop count is taken from an application extension; the extension itself is not
        // kept for any frame.
        case 0xFF: {
            const std::uint8_t* app = take(12);
            extension.FExtType = etApplication;
            extension.APPE.BlockSize = app[0];
            std::memcpy(extension.APPE.AppId.data(), app + 1, 8);
            std::memcpy(extension.APPE.Authentication.data(), app + 9, 3);
            extension.FData = readSubBlocks();
            if (extension.IsLoopExtension()) {
                FImage.FLooping = true;
                FImage.FRepeatCount = extension.LoopCount();
            }
            return;
        }
        default:
            // The label is shown as two hex digits, so 0x3A gives 3a.
            Fail(QStringLiteral("Unrecognized extension block: %1")
                     .arg(label, 2, 16, QLatin1Char('0')));
        }
    }

    // Appends each comment's sub-blocks in order, with a "\r\n\r\n" item between comments. Other
    // pending extensions are dropped with the clear.
    void takeGlobalComment(std::vector<TExtension>& pending) {
        QList<QByteArray>& comment = FImage.FImage->FComment;
        for (const TExtension& extension : pending) {
            if (extension.FExtType != etComment)
                continue;
            if (!comment.isEmpty())
                comment.append(QByteArrayLiteral("\r\n\r\n"));
            comment.append(extension.FData);
        }
        pending.clear();
    }

    void readFrame(std::vector<TExtension>& pending) {
        auto frame = std::make_unique<TWkGIFFrame>(&FImage);
        TGIFItem& item = *frame->FImage;
        const TGIFColorTable& global = FImage.FImage->FColorMap;
        // A global table sets the frame's default bit count; a local table read below overrides
        // it.
        if (global.Count > 0) {
            item.FBitsPerPixel = static_cast<std::uint8_t>(GifColorBits(global.Count));
            if (item.FBitsPerPixel == 0)
                Fail(QStringLiteral("Wrong number of colors; must be a power of 2"));
        }
        frame->FExtensions = std::move(pending);
        // A moved-from vector is not guaranteed to be empty, so it is cleared for the next frame.
        pending.clear();

        const std::uint8_t* descriptor = take(9);
        const int packed = descriptor[8];
        frame->FInterlaced = packed & 0x40;
        frame->FLocalColors = packed & 0x80;
        // The local table lies between the descriptor and the data in the file, so it must be read
        // before readFrameData.
        if (frame->FLocalColors) {
            item.FBitsPerPixel = static_cast<std::uint8_t>((packed & 7) + 1);
            readTable(item.FColorMap, item.FBitsPerPixel);
        }
        readFrameData(*frame);

        int width = word(descriptor + 4);
        int height = word(descriptor + 6);
        // A zero width or height takes the screen's, so width 0 on a 320-wide screen gives 320.
        if (width == 0)
            width = FImage.FScreenWidth;
        if (height == 0)
            height = FImage.FScreenHeight;
        CheckGifFrameSize(width, height);
        // The running total lets the picture check see every frame read so far, not only this one.
        FPixels += std::int64_t{width} * height;
        CheckGifPictureSize(FPixels);
        frame->FTopLeft = QPoint(word(descriptor), word(descriptor + 2));
        item.Width = width;
        item.Height = height;
        item.FPackedFields = static_cast<std::uint8_t>(packed);
        // The global table is copied before applyControlExtensions, which may make the transparent
        // entry unique within this frame's own table.
        if (!frame->FLocalColors)
            item.FColorMap = global;
        // The screen stays as described, also when a frame lies beyond it.
        applyControlExtensions(*frame);
        FImage.FItems.push_back(std::move(frame));
    }

    // Copies the code size byte and the sub-blocks as they stand; a sub-block cut by the end of
    // the data is left out and the frame is corrupt.
    void readFrameData(TWkGIFFrame& frame) {
        std::vector<std::uint8_t>& data = frame.FImage->FImageData;
        const std::size_t start = FPos;
        take(1);
        // Only finds where the data ends: FPos jumps over each block, and everything from the code
        // size byte is copied in one go afterwards.
        while (!atEnd()) {
            const std::size_t length = FBytes[FPos];
            if (length == 0) {
                ++FPos;
                break;
            }
            // A block that runs past the end marks the frame corrupt; the blocks before it are
            // still copied.
            if (length + 1 > FBytes.size() - FPos) {
                frame.FCorrupted = true;
                break;
            }
            FPos += length + 1;
        }
        data.assign(FBytes.begin() + start, FBytes.begin() + FPos);
        if (frame.FCorrupted) {
            // Moving to the end makes Read see the end of the data and stop after this frame.
            FPos = FBytes.size();
            if (!GifTolerantDecode)
                ReadError();
        }
    }

    void applyControlExtensions(TWkGIFFrame& frame) {
        TGIFColorTable& table = frame.FImage->FColorMap;
        // When a frame has several graphic control extensions, the last sets transparency and
        // disposal, while the delay kept is the largest.
        for (const TExtension& extension : frame.FExtensions) {
            if (extension.FExtType != etGraphic)
                continue;
            const TGraphicControlExtension& gce = extension.GCE;
            // Bit 0 flags transparency; an index outside the table leaves the transparent colour
            // as it was.
            if (gce.PackedFields & 1) {
                if (gce.TransparentColorIndex < table.Count) {
                    table.MakeEntryUnique(gce.TransparentColorIndex);
                    frame.FTransparentColor = table.ColorAt(gce.TransparentColorIndex);
                }
            } else {
                frame.FTransparentColor = clNone;
            }
            // The delay is in hundredths of a second, so 7 becomes 70.
            frame.FAnimateInterval =
                std::max<std::uint32_t>(gce.DelayTime * 10u, frame.FAnimateInterval);
            // Bits 2 to 4 of the packed field select the disposal method.
            frame.FDisposal = static_cast<TDisposalMethod>((gce.PackedFields >> 2) & 7);
        }
    }

    TWkGIFImage& FImage;
    std::span<const std::uint8_t> FBytes;
    std::size_t FPos = 0;
    // Of all frames read so far: what decoding them all will allocate.
    std::int64_t FPixels = 0;
};

void ReadGifStream(TWkGIFImage& image, std::span<const std::uint8_t> bytes) {
    TGifStreamReader(image, bytes).Read();
}
