/*
 * Compresses rows of 1-, 4- or 8-bit palette indices into GIF LZW data: a code size byte, then
 * variable-width codes in length-prefixed sub-blocks, then a zero terminator. EncodeGifLzw feeds
 * the rows, in interlaced order when asked, to TGifEncoder. TGifEncoder finds the longest known
 * string through a hash table of (prefix code, pixel) nodes and passes each finished code to
 * TCodeBitWriter. Finish must follow the last row.
 */
#include "pictures/gif/gif_lzw.h"
#include "pictures/gif/gif_lzw_progress.h"

#include <algorithm>
#include <array>

namespace {

constexpr int MaxCodes = 1 << 12;
// The encoder stops assigning codes here and clears, so a code never needs 13 bits.
constexpr int LastEncoderCode = 4094;
constexpr int HashSize = 17777;

// The leftmost pixel sits in the highest bits of its byte; at 4 bits, x = 3 takes the low nibble
// of row[1].
int PixelAt(const std::uint8_t* row, int x, int bits) {
    switch (bits) {
    case 1:
        return (row[x / 8] >> (7 - x % 8)) & 1;
    case 4:
        return (row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F;
    default:
        return row[x];
    }
}

// Packs codes least significant bit first into 255-byte sub-blocks.
class TCodeBitWriter {
public:
    explicit TCodeBitWriter(std::vector<std::uint8_t>& out) : FOut(out) {}

    // Each code goes above the pending bits, lowest bits first. With width 9, two codes make 18
    // bits, so two bytes go out and 2 bits wait.
    void WriteCodeBits(int code, int width) {
        FBits |= static_cast<std::uint64_t>(code) << FCount;
        FCount += width;
        while (FCount >= 8) {
            FBlock[FBlockLength++] = static_cast<std::uint8_t>(FBits);
            FBits >>= 8;
            FCount -= 8;
            if (FBlockLength == FBlock.size())
                writeBlock();
        }
    }

    // Pads the last byte with zero bits and ends the data with a zero-length block; call it once,
    // after the end code.
    void Flush() {
        if (FCount > 0) {
            FBlock[FBlockLength++] = static_cast<std::uint8_t>(FBits);
            FBits = 0;
            FCount = 0;
        }
        if (FBlockLength > 0)
            writeBlock();
        FOut.push_back(0);
    }

private:
    void writeBlock() {
        FOut.push_back(static_cast<std::uint8_t>(FBlockLength));
        FOut.insert(FOut.end(), FBlock.begin(), FBlock.begin() + FBlockLength);
        FBlockLength = 0;
    }

    std::vector<std::uint8_t>& FOut;
    std::array<std::uint8_t, 255> FBlock{};
    std::size_t FBlockLength = 0;
    std::uint64_t FBits = 0;
    int FCount = 0;
};

// addPixel mixes each further pixel and the string length into this seed, so equal strings always
// probe from the same slot.
int LzwHashStart(int pixel) {
    return (pixel + 3) * 301;
}

class TGifEncoder {
public:
    TGifEncoder(const TGifConstRows& rows, std::vector<std::uint8_t>& out)
        : FRows(rows), FWriter(out) {
        // One-bit pictures still use minimum code size 2. For 8 bits the width is 9, clear is 256
        // and end is 257.
        FStartWidth = rows.Bits + 1 == 2 ? 3 : rows.Bits + 1;
        FClear = 1 << (FStartWidth - 1);
        FEnd = FClear + 1;
        out.push_back(static_cast<std::uint8_t>(FStartWidth - 1));
        FHash.resize(HashSize);
        FNodePrefix.resize(MaxCodes);
        FNodeSuffix.resize(MaxCodes);
        restart();
        FWriter.WriteCodeBits(FClear, FWidth);
    }

    void AddRow(const std::uint8_t* row) {
        for (int x = 0; x < FRows.Width; ++x)
            addPixel(PixelAt(row, x, FRows.Bits));
    }

    void Finish() {
        if (FHasPrefix)
            FWriter.WriteCodeBits(FPrefix, FWidth);
        FWriter.WriteCodeBits(FEnd, FWidth);
        FWriter.Flush();
    }

private:
    // A slot value of 0 means empty; stored codes are always above the end code, so they never
    // read as empty.
    void restart() {
        FWidth = FStartWidth;
        FCapacity = 1 << FWidth;
        FLastCode = FEnd;
        std::fill(FHash.begin(), FHash.end(), 0);
    }

    // A hit moves the prefix to the longer string's code. A miss writes the prefix, stores
    // prefix+pixel as the next code and restarts at this pixel. There are under 4096 nodes in
    // 17777 slots, so probing always ends.
    void addPixel(int pixel) {
        if (!FHasPrefix) {
            FHasPrefix = true;
            FPrefix = pixel;
            FHashValue = LzwHashStart(pixel);
            FLength = 1;
            return;
        }
        ++FLength;
        FHashValue = static_cast<int>((static_cast<std::int64_t>(pixel) + FLength + 4) *
                                      FHashValue % HashSize);
        int slot = FHashValue;
        while (FHash[slot] != 0) {
            const int node = FHash[slot];
            if (FNodePrefix[node] == FPrefix && FNodeSuffix[node] == pixel) {
                FPrefix = node;
                return;
            }
            slot = slot + 1 == HashSize ? 0 : slot + 1;
        }
        FWriter.WriteCodeBits(FPrefix, FWidth);
        const int code = ++FLastCode;
        FHash[slot] = static_cast<std::uint16_t>(code);
        FNodePrefix[code] = static_cast<std::uint16_t>(FPrefix);
        FNodeSuffix[code] = static_cast<std::uint8_t>(pixel);
        FPrefix = pixel;
        FHashValue = LzwHashStart(pixel);
        FLength = 1;
        // With 9-bit codes, assigning code 512 makes all later codes 10 bits wide.
        if (code >= FCapacity) {
            FCapacity <<= 1;
            ++FWidth;
        }
        // At code 4094 the one-pixel string is written, then a clear code, and the next pixel
        // starts afresh with the table and width reset.
        if (code >= LastEncoderCode) {
            FWriter.WriteCodeBits(FPrefix, FWidth);
            FWriter.WriteCodeBits(FClear, FWidth);
            restart();
            FHasPrefix = false;
        }
    }

    const TGifConstRows& FRows;
    TCodeBitWriter FWriter;
    std::vector<std::uint16_t> FHash;
    std::vector<std::uint16_t> FNodePrefix;
    std::vector<std::uint8_t> FNodeSuffix;
    int FStartWidth = 0;
    int FWidth = 0;
    int FCapacity = 0;
    int FClear = 0;
    int FEnd = 0;
    int FLastCode = 0;
    int FPrefix = 0;
    int FHashValue = 0;
    std::uint16_t FLength = 0;
    bool FHasPrefix = false;
};

} // namespace

void EncodeGifLzw(const TGifConstRows& rows, bool interlaced, std::vector<std::uint8_t>& out,
                  const TGifProgress& progress) {
    TGifProgressReport report(progress);
    report.Run([&] {
        TGifEncoder encoder(rows, out);
        int row = 0;
        int pass = 0;
        for (int done = 0; done < rows.Height && row < rows.Height; ++done) {
            encoder.AddRow(rows.Row(row));
            row = interlaced ? NextInterlacedRow(row, rows.Height, pass) : row + 1;
            // Counts rows written rather than row numbers, so progress rises steadily in
            // interlaced order too.
            report.Running(static_cast<std::size_t>(done) + 1,
                           static_cast<std::size_t>(rows.Height));
        }
        encoder.Finish();
        return true;
    });
}
