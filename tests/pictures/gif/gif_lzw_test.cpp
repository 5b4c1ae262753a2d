/*
 * Tests the GIF LZW coder directly, below the image class. EncodeGifLzw turns packed rows,
 * described by TGifRows and TGifConstRows, into frame data: a code-size byte, length-prefixed
 * sub-blocks and a zero terminator. DecodeGifLzw reads such data back into rows. When its last
 * flag is true it returns whether the data were corrupt; otherwise it throws
 * EInvalidGraphicOperation. Round trips check pixel-exact results across bit depths, interlacing
 * and large frames, and PackCodes builds hand-made code streams for decoder edge cases. The final
 * tests follow the progress callback: a psStarting report, rising percentages and exactly one
 * psEnding report, even when an error or abort ends the work.
 */
#include "components/util/icon_drawing.h"
#include "pictures/gif/gif_lzw.h"
#include "platform/ui/graphic.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <utility>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Frame data from codes given with their widths, as a writer would pack them.
Bytes PackCodes(int codeSize, const std::vector<std::pair<int, int>>& codes) {
    Bytes packed;
    std::uint32_t bits = 0;
    int count = 0;
    for (const auto& [code, width] : codes) {
        // Codes are packed least significant bit first, each at its own width; packing 4 and then
        // 1 at three bits gives the byte 4 | 1 << 3 = 0x0C. Leftover bits are flushed into a final
        // byte.
        bits |= static_cast<std::uint32_t>(code) << count;
        count += width;
        while (count >= 8) {
            packed.push_back(static_cast<std::uint8_t>(bits));
            bits >>= 8;
            count -= 8;
        }
    }
    if (count > 0)
        packed.push_back(static_cast<std::uint8_t>(bits));
    // The stream starts with the code-size byte, then holds the packed bytes in sub-blocks of at
    // most 255, each after its length byte, and ends with a zero-length block.
    Bytes data{static_cast<std::uint8_t>(codeSize)};
    for (std::size_t pos = 0; pos < packed.size(); pos += 255) {
        const std::size_t length = std::min<std::size_t>(255, packed.size() - pos);
        data.push_back(static_cast<std::uint8_t>(length));
        data.insert(data.end(), packed.begin() + pos, packed.begin() + pos + length);
    }
    data.push_back(0);
    return data;
}

struct Picture {
    int width;
    int height;
    int bits;
    Bytes pixels;

    // Rows are padded to AlignedRowBytes, and the buffer starts zeroed, which the 4- and 1-bit
    // fillers rely on when they OR pixels in.
    Picture(int w, int h, int b) : width(w), height(h), bits(b), pixels(Stride() * h) {}
    std::ptrdiff_t Stride() const { return AlignedRowBytes(width * bits); }
    TGifRows Rows() { return {pixels.data(), Stride(), width, height, bits}; }
    TGifConstRows ConstRows() const { return {pixels.data(), Stride(), width, height, bits}; }
};

// Fills an 8-bit picture with random pixels and returns its frame data.
Bytes EncodeNoise(Picture& picture, unsigned seed) {
    std::mt19937 random(seed);
    for (auto& pixel : picture.pixels)
        pixel = static_cast<std::uint8_t>(random());
    Bytes data;
    EncodeGifLzw(picture.ConstRows(), false, data);
    return data;
}

// One row of 8-bit pixels decoded from frame data.
struct Decoded {
    Bytes pixels;
    bool corrupt;
};

Decoded DecodeRow(const Bytes& data, int width, int pixelBits = 8) {
    Picture picture(width, 1, 8);
    // The final true makes the decoder report corrupt data through its return value instead of
    // throwing.
    const bool corrupt = DecodeGifLzw(data, picture.Rows(), false, pixelBits, true);
    // Only the first width bytes hold pixels; the rest of the row is padding.
    picture.pixels.resize(width);
    return {picture.pixels, corrupt};
}

TEST(GifLzwTest, InterlacedRowsComeInTheFourPasses) {
    const struct {
        int height;
        std::vector<int> rows;
    } cases[] = {
        {10, {0, 8, 4, 2, 6, 1, 3, 5, 7, 9}},
        {1, {0}},
        {2, {0, 1}},
        {3, {0, 2, 1}},
        {5, {0, 4, 2, 1, 3}},
    };
    for (const auto& c : cases) {
        std::vector<int> rows;
        int pass = 0;
        // NextInterlacedRow steps through the four GIF passes, keeping the current pass in `pass`:
        // rows 0 mod 8, then 4 mod 8, then 2 mod 4, then the odd rows. For height 10 this gives 0,
        // 8, then 4, then 2, 6, then 1, 3, 5, 7, 9. The loop ends once it returns a row not below
        // the height.
        for (int row = 0; row < c.height; row = NextInterlacedRow(row, c.height, pass))
            rows.push_back(row);
        EXPECT_EQ(rows, c.rows) << c.height;
    }
}

TEST(GifLzwTest, EncodedPicturesDecodeToTheSamePixels) {
    const struct {
        const char* name;
        int width, height, bits;
        bool interlaced;
        int colors;
        // Pixels repeat the colours in turn, which makes strings far longer than a row.
        bool periodic;
    } cases[] = {
        {"8-bit noise, several clears", 300, 200, 8, false, 256, false},
        {"8-bit few colours", 113, 113, 8, false, 3, false},
        {"4-bit interlaced", 37, 29, 4, true, 16, false},
        {"1-bit odd width", 17, 9, 1, false, 2, false},
        {"1-bit interlaced", 65, 33, 1, true, 2, false},
        {"one pixel", 1, 1, 8, true, 256, false},
        {"8-bit strings across many rows", 3, 3000, 8, false, 5, true},
        {"8-bit one column, interlaced", 1, 5000, 8, true, 3, true},
        {"8-bit strings across a row end, interlaced", 500, 300, 8, true, 7, true},
        {"4-bit strings across many rows, interlaced", 5, 2000, 4, true, 3, true},
        {"1-bit strings across many rows", 2, 4000, 1, false, 2, true},
        // Past a quarter million pixels, frames whose rows do not follow each other in
        // decoding order are decoded row by row instead of through a scratch copy.
        {"8-bit interlaced, row by row", 700, 400, 8, true, 256, false},
        {"8-bit strings across padded rows, row by row", 701, 400, 8, false, 7, true},
        {"1-bit row by row", 1100, 300, 1, false, 2, false},
        {"4-bit strings across rows, interlaced, row by row", 999, 300, 4, true, 5, true},
    };
    std::mt19937 random(7);
    for (const auto& c : cases) {
        Picture source(c.width, c.height, c.bits);
        for (int y = 0; y < c.height; ++y) {
            std::uint8_t* row = source.Rows().Row(y);
            for (int x = 0; x < c.width; ++x) {
                const int pixel = static_cast<int>(c.periodic ? (y * c.width + x) % c.colors
                                                              : random() % c.colors);
                if (c.bits == 8) {
                    row[x] = static_cast<std::uint8_t>(pixel);
                } else if (c.bits == 4) {
                    // 4-bit pixels fill the high nibble first, and 1-bit pixels fill the high bit
                    // first.
                    row[x / 2] |= static_cast<std::uint8_t>(pixel << (x % 2 ? 0 : 4));
                } else {
                    row[x / 8] |= static_cast<std::uint8_t>(pixel << (7 - x % 8));
                }
            }
        }
        Bytes data;
        EncodeGifLzw(source.ConstRows(), c.interlaced, data);
        Picture decoded(c.width, c.height, c.bits);
        // The decode is not tolerant here, so a mismatch with the encoder would throw or fail the
        // expectations.
        EXPECT_FALSE(DecodeGifLzw(data, decoded.Rows(), c.interlaced, c.bits, false)) << c.name;
        EXPECT_EQ(decoded.pixels, source.pixels) << c.name;
        // The data end with the zero terminator.
        EXPECT_EQ(data.back(), 0) << c.name;
    }
}

TEST(GifLzwTest, OneBitPicturesUseCodeSizeTwo) {
    Picture picture(8, 1, 1);
    picture.pixels[0] = 0xA5;
    Bytes data;
    EncodeGifLzw(picture.ConstRows(), false, data);
    // A 1-bit picture is still written with code size 2.
    EXPECT_EQ(data[0], 2);
    // The first code is the clear code 4 at three bits.
    EXPECT_EQ(data[2] & 7, 4);
}

TEST(GifLzwTest, EncoderSubBlocksHoldAtMost255Bytes) {
    Picture picture(512, 64, 8);
    const Bytes data = EncodeNoise(picture, 3);
    // Walks the sub-block chain from just after the code-size byte; each length byte is followed
    // by that many data bytes.
    std::size_t pos = 1;
    int blocks = 0;
    while (data[pos] != 0) {
        const bool last = data[pos + data[pos] + 1] == 0;
        if (!last) {
            EXPECT_EQ(data[pos], 255) << "only the last sub-block is short";
        }
        pos += data[pos] + 1;
        ++blocks;
    }
    // The chain ends exactly at the last byte, the terminator.
    EXPECT_EQ(pos, data.size() - 1);
    EXPECT_GT(blocks, 10);
}

TEST(GifLzwTest, HandMadeStreamsDecode) {
    const struct {
        const char* name;
        int codeSize;
        std::vector<std::pair<int, int>> codes;
        int width;
        int pixelBits;
        Bytes pixels;
        bool corrupt;
    } cases[] = {
        {"a code equal to the free code repeats the old string and its first pixel",
         2,
         {{4, 3}, {1, 3}, {6, 3}, {5, 3}},
         3,
         8,
         {1, 1, 1},
         false},
        {"no leading clear code", 2, {{1, 3}, {2, 3}, {6, 3}, {5, 3}}, 4, 8, {1, 2, 1, 2}, false},
        {"a code below the clear code is masked to the frame's bits",
         2,
         {{4, 3}, {3, 3}, {2, 3}, {5, 3}},
         2,
         1,
         {1, 0},
         false},
        {"a code above the free code ends the frame",
         2,
         {{4, 3}, {1, 3}, {7, 3}, {1, 3}, {5, 3}},
         3,
         8,
         {1, 0, 0},
         true},
        {"the end code before the last row", 2, {{4, 3}, {3, 3}, {5, 3}}, 3, 8, {3, 0, 0}, false},
        {"data end before the last row", 2, {{4, 3}, {3, 3}}, 3, 8, {3, 0, 0}, true},
        {"code size 1 is taken as 2: only the code after each clear is output",
         1,
         {{4, 3}, {1, 3}, {4, 3}, {2, 3}, {0, 3}, {1, 3}},
         4,
         8,
         {1, 2, 0, 0},
         true},
    };
    // With code size 2, the clear code is 4, the end code is 5 and the first free code is 6, all
    // read at three bits. In the first case, clear then 1 gives pixel 1, and code 6, equal to the
    // free code, gives the old string 1 plus its first pixel, so 1, 1. The masked case decodes 3
    // and 2 at one pixel bit as 1 and 0. Pixels that are never reached stay 0.
    for (const auto& c : cases) {
        const Decoded result = DecodeRow(PackCodes(c.codeSize, c.codes), c.width, c.pixelBits);
        EXPECT_EQ(result.pixels, c.pixels) << c.name;
        EXPECT_EQ(result.corrupt, c.corrupt) << c.name;
    }
}

TEST(GifLzwTest, CorruptDataRaisesWithoutTheTolerantSwitch) {
    const struct {
        Bytes data;
        const char* message;
    } cases[] = {
        {PackCodes(2, {{4, 3}, {1, 3}, {7, 3}}), "GIF encoded data is corrupt"},
        {PackCodes(2, {{4, 3}}), "GIF encoded data is corrupt"},
        {PackCodes(12, {{4, 3}}), "GIF code size not in range 2 to 9"},
        {{}, "GIF encoded data is corrupt"},
    };
    // Non-tolerant decoding throws for a code above the free code, for data that stop without an
    // end code, for an out-of-range code size and for empty data.
    for (const auto& c : cases) {
        Picture picture(4, 1, 8);
        try {
            DecodeGifLzw(c.data, picture.Rows(), false, 8, false);
            ADD_FAILURE() << c.message;
        } catch (const EInvalidGraphicOperation& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

TEST(GifLzwTest, AFullDictionaryStaysAtTwelveBitsUntilAClear) {
    // Builds the codes a writer would send after a clear and a first pixel 0: alternating 0 and 1,
    // each adding a two-pixel entry. The width grows by one bit whenever the next free code
    // reaches 1 << width, up to 12 bits.
    std::vector<std::pair<int, int>> codes{{4, 3}, {0, 3}};
    int width = 3;
    int free = 6;
    bool full = false;
    int pixels = 1;
    for (int i = 0; i < 4200; ++i) {
        codes.push_back({i % 2, width});
        ++pixels;
        // Once 12 bits are reached and the table is full, no more entries are counted, and codes
        // stay at 12 bits.
        if (!full && ++free == (1 << width)) {
            if (width < 12)
                ++width;
            else
                full = true;
        }
    }
    ASSERT_TRUE(full);
    EXPECT_EQ(width, 12);
    // 4095, the last table entry, is a two-pixel string. Then 5 ends the data, still read at 12
    // bits because the full table kept that width.
    codes.push_back({4095, 12});
    codes.push_back({5, 12});
    const Decoded result = DecodeRow(PackCodes(2, codes), pixels + 2);
    EXPECT_FALSE(result.corrupt);
    ASSERT_EQ(static_cast<int>(result.pixels.size()), pixels + 2);
    // The last literal of the run comes from i = 4199, and 4199 % 2 = 1.
    EXPECT_EQ(result.pixels[pixels - 1], 1);
}

TEST(GifLzwTest, ProgressRunsFromStartToEnd) {
    Picture picture(64, 64, 8);
    Bytes data;
    std::vector<TProgressStage> stages;
    int lastPercent = -1;
    const TGifProgress progress = [&](TProgressStage stage, int percent, const QString&) {
        stages.push_back(stage);
        lastPercent = percent;
    };
    // Encoding a blank picture reports at least a start, a running step and an end at 100 percent.
    EncodeGifLzw(picture.ConstRows(), false, data, progress);
    ASSERT_GE(stages.size(), 3u);
    EXPECT_EQ(stages.front(), TProgressStage::psStarting);
    EXPECT_EQ(stages.back(), TProgressStage::psEnding);
    EXPECT_EQ(lastPercent, 100);

    // Decoding reports its progress as it takes in the data, a sub-block at a time.
    Picture noise(64, 64, 8);
    const Bytes noisy = EncodeNoise(noise, 5);
    std::vector<int> running;
    const TGifProgress decoding = [&](TProgressStage stage, int percent, const QString&) {
        stages.push_back(stage);
        lastPercent = percent;
        if (stage == TProgressStage::psRunning)
            running.push_back(percent);
    };
    stages.clear();
    Picture decoded(64, 64, 8);
    EXPECT_FALSE(DecodeGifLzw(noisy, decoded.Rows(), false, 8, false, decoding));
    EXPECT_EQ(stages.front(), TProgressStage::psStarting);
    EXPECT_EQ(stages.back(), TProgressStage::psEnding);
    EXPECT_EQ(lastPercent, 100);
    ASSERT_GE(running.size(), 10u);
    // Running percentages strictly rise: sorted with no two equal neighbours, going from below 10
    // to above 90.
    EXPECT_TRUE(std::is_sorted(running.begin(), running.end()));
    EXPECT_EQ(std::adjacent_find(running.begin(), running.end()), running.end());
    EXPECT_LT(running.front(), 10);
    EXPECT_GT(running.back(), 90);

    stages.clear();
    // The first three bytes of the blank picture's data are too short to decode; progress still
    // ends with psEnding before the exception leaves.
    Bytes cut(data.begin(), data.begin() + 3);
    EXPECT_THROW(DecodeGifLzw(cut, picture.Rows(), false, 8, false, progress),
                 EInvalidGraphicOperation);
    EXPECT_EQ(stages.back(), TProgressStage::psEnding);
}

TEST(GifLzwTest, AnErrorInsideEitherCoderIsReportedAsTheEndBeforeItPassesOn) {
    Picture source(64, 64, 8);
    const Bytes noisy = EncodeNoise(source, 7);
    // Code size 12 is outside the accepted range, so decoding fails before any pixel is written.
    const Bytes badSize{12, 1, 0, 0};
    const struct {
        const char* name;
        bool encode;
        const Bytes* data;
        std::optional<TProgressStage> abortAt; // where the handler aborts, if it does
        QString message;
    } cases[] = {
        {"decoder aborted at the start", false, &noisy, TProgressStage::psStarting,
         "Operation aborted"},
        {"decoder aborted while running", false, &noisy, TProgressStage::psRunning,
         "Operation aborted"},
        {"decoder refusing its data", false, &badSize, std::nullopt,
         "GIF code size not in range 2 to 9"},
        {"encoder aborted at the start", true, nullptr, TProgressStage::psStarting,
         "Operation aborted"},
        {"encoder aborted while running", true, nullptr, TProgressStage::psRunning,
         "Operation aborted"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<TProgressStage, QString>> reports;
        const TGifProgress progress = [&](TProgressStage stage, int, const QString& message) {
            reports.emplace_back(stage, message);
            // Comparing against an empty optional never matches, so the refusing case runs without
            // aborting.
            if (stage == c.abortAt)
                throw EAbort();
        };
        Picture picture(64, 64, 8);
        Bytes out;
        const auto run = [&] {
            if (c.encode)
                EncodeGifLzw(source.ConstRows(), false, out, progress);
            else
                DecodeGifLzw(*c.data, picture.Rows(), false, 8, false, progress);
        };
        if (c.abortAt)
            EXPECT_THROW(run(), EAbort);
        else
            EXPECT_THROW(run(), EInvalidGraphicOperation);
        ASSERT_FALSE(reports.empty());
        // Whatever ends the run, the last report is the single psEnding, and it carries the
        // message of the exception that follows.
        EXPECT_EQ(reports.back().first, TProgressStage::psEnding);
        EXPECT_EQ(reports.back().second, c.message);
        EXPECT_EQ(std::count_if(reports.begin(), reports.end(),
                                [](const auto& r) { return r.first == TProgressStage::psEnding; }),
                  1)
            << "one end";
    }
}
} // namespace
