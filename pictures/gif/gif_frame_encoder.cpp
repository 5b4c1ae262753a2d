// Encoding frame bitmaps into GIF frame data, through a BMP of at most 8 bits per pixel, and
// the picture's grayscale conversion.
#include "components/draw/bitmap_stream.h"
#include "pictures/gif/gif_image.h"
#include "platform/ui/bmp_codec.h"
#include "platform/ui/graphic.h"

#include <QBuffer>
#include <QScopedValueRollback>
#include <QtEndian>
#include <algorithm>

namespace {

// Raised for any BMP that ReadIndexedBmp cannot take.
[[noreturn]] void EncodingError() {
    throw EInvalidGraphicOperation(QStringLiteral("GIF image encoding error"));
}

// The file counts delays in hundredths up to 65535; longer intervals keep that longest delay.
constexpr std::uint32_t MaxDelayHundredths = 0xFFFF;

// The pixels and colours of an uncompressed BMP of 1, 4 or 8 bits per pixel.
struct TBmpPixels {
    TGifConstRows Rows;
    TGIFColorTable Table;
};

// The returned rows point into bmp's bytes, so bmp must live as long as they are used. In
// encodeBitmap it lives until the end of the call.
TBmpPixels ReadIndexedBmp(const QByteArray& bmp) {
    const std::optional<BmpHeader> header = ParseBmpHeader(bmp);
    if (!header || (header->BitCount != 1 && header->BitCount != 4 && header->BitCount != 8))
        EncodingError();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(bmp.constData());
    const std::uint32_t infoSize = qFromLittleEndian<quint32>(bytes + BmpFileHeaderSize);
    // The offset of the pixel data is stored at byte 10 of the BMP file header.
    const qint64 pixelOffset = qFromLittleEndian<quint32>(bytes + 10);
    TBmpPixels pixels;
    TGIFColorTable& table = pixels.Table;
    // The table always gets the full 2^BitCount entries, so 4 bits gives 16, and all of them are
    // read from just after the info header.
    table.Count = 1 << header->BitCount;
    const qint64 tableOffset = BmpFileHeaderSize + BmpInfoHeaderSize;
    // Rows are padded to 4 bytes. A width of 10 at 4 bits gives (40 + 31) / 32 * 4 = 8 bytes.
    const qint64 stride = (qint64{header->Width} * header->BitCount + 31) / 32 * 4;
    // Only the standard info header is accepted, and the colour table and all the rows must fit
    // inside the buffer.
    if (infoSize != BmpInfoHeaderSize || tableOffset + table.Count * 4 > pixelOffset ||
        pixelOffset + stride * header->Height > bmp.size())
        EncodingError();
    for (int i = 0; i < table.Count; ++i) {
        const std::uint8_t* entry = bytes + tableOffset + i * 4; // Blue, Green, Red, 0
        // The bytes are stored blue, green, red. Red goes in the low byte: B 0x10, G 0x20, R 0x30
        // gives 0x102030.
        table.SetColorAt(i, entry[2] | entry[1] << 8 | entry[0] << 16);
    }
    const std::uint8_t* first = bytes + pixelOffset;
    std::ptrdiff_t rowStep = stride;
    // A bottom-up BMP stores its last row first. Starting at the last stored row and stepping back
    // makes Rows run from top to bottom.
    if (!header->TopDown) {
        first += stride * (header->Height - 1);
        rowStep = -stride;
    }
    pixels.Rows = {first, rowStep, header->Width, header->Height, header->BitCount};
    return pixels;
}

} // namespace

bool TWkGIFFrame::encodeBitmap() {
    if (!HasBitmap())
        throw EInvalidGraphicOperation(GifNoDataText());
    const TBitmap& bitmap = *FBitmap;
    // What the encoding stands for, looked at again after the progress handler ran.
    const std::weak_ptr<const bool> alive = FAlive;
    const std::shared_ptr<TGIFItem> stored = FImage;
    // The cache key identifies the pixels as they are now, so a bitmap replaced or drawn on during
    // encoding gives a different key.
    const qint64 shown = bitmap.Image().cacheKey();
    QByteArray bmp;
    bool gray = FGrayscale;
    // Bitmaps of 1, 4 or 8 bits are saved as they are, and for these gray keeps the frame's own
    // flag. Other formats are reduced to 8 bits, in gray when the frame is gray.
    switch (bitmap.PixelFormat()) {
    case pf1bit:
    case pf4bit:
    case pf8bit: {
        QBuffer stream(&bmp);
        stream.open(QIODevice::WriteOnly);
        bitmap.SaveToStream(stream);
        break;
    }
    default: {
        const TWkColorMapping method = FGrayscale ? cmGrayscale : ColorMapping;
        bmp = BitmapToMemoryStream(bitmap, pf8bit, method)->data();
        gray = method == cmGrayscale;
        break;
    }
    }
    const TBmpPixels indexed = ReadIndexedBmp(bmp);
    auto item = std::make_shared<TGIFItem>();
    item->FColorMap = indexed.Table;
    EncodeGifLzw(indexed.Rows, false, item->FImageData, FOwner->OnProgress);
    // If the frame was freed, given other data, lost its bitmap or had its pixels changed, the
    // encoding is dropped and the frame keeps what it has.
    if (alive.expired() || FImage != stored || !FBitmap || FBitmap->Image().cacheKey() != shown)
        return false;
    item->Width = indexed.Rows.Width;
    item->Height = indexed.Rows.Height;
    item->FBitsPerPixel = static_cast<std::uint8_t>(GifBitsForCount(item->FColorMap.Count));

    FInterlaced = false;
    FGrayscale = gray;
    // When the picture has no global table yet, this frame's colours become the global table and
    // the frame uses global colours. Otherwise the frame keeps its table as local colours, even
    // when that table matches the global one.
    if (FOwner->FImage->FColorMap.Count == 0) {
        TGIFData& global = FOwner->ownData();
        global.FColorMap = item->FColorMap;
        global.FBitsPerPixel = item->FBitsPerPixel;
        FLocalColors = false;
    } else {
        FLocalColors = true;
    }
    FImage = std::move(item);
    FOwner->widenScreen(*this);
    return true;
}

void TWkGIFFrame::rebuildControlExtension() {
    // A control extension is added only when a setting needs one, but an existing one is rewritten
    // even when every setting is back at its default.
    auto gce = std::find_if(FExtensions.begin(), FExtensions.end(),
                            [](const TExtension& e) { return e.FExtType == etGraphic; });
    const bool wanted =
        FAnimateInterval != 0 || FTransparentColor != clNone || FDisposal != dmUndefined;
    if (gce == FExtensions.end() && wanted) {
        TExtension extension;
        extension.FExtType = etGraphic;
        FExtensions.push_back(extension);
        gce = FExtensions.end() - 1;
    }
    if (gce != FExtensions.end()) {
        TGraphicControlExtension& record = gce->GCE;
        // The delay is stored in hundredths: 1500 ms gives 150, and 700000 ms would give 70000,
        // which is held at 65535.
        record.DelayTime =
            static_cast<std::uint16_t>(std::min(FAnimateInterval / 10, MaxDelayHundredths));
        const int index =
            FTransparentColor == clNone ? -1 : FImage->FColorMap.IndexOf(FTransparentColor);
        // The mask 0x1D clears the three disposal bits (2 to 4) and the transparency flag (bit 0)
        // and keeps the other bits. If the transparent colour is not in the table, the flag is off
        // and the index is 0.
        record.PackedFields = static_cast<std::uint8_t>((record.PackedFields & ~0x1D) |
                                                        (FDisposal & 7) << 2 | (index >= 0));
        record.TransparentColorIndex = static_cast<std::uint8_t>(std::max(index, 0));
    }
    // Empty comment extensions are dropped, and any extension still left requires 89a.
    std::erase_if(FExtensions,
                  [](const TExtension& e) { return e.FExtType == etComment && e.FData.isEmpty(); });
    if (!FExtensions.empty())
        FOwner->FVersion = gv89a;
}

void TWkGIFImage::EncodeAllFrames() {
    // A frame the progress handler frees moves the others, and one it changes is encoded again:
    // the pass starts over, passing quickly over what is done.
    for (std::size_t i = 0; i < FItems.size();)
        i = encodeFrame(*FItems[i]) ? i + 1 : 0;
}

// A frame that already has data keeps it, and only its control extension is rebuilt.
bool TWkGIFImage::encodeFrame(TWkGIFFrame& frame) {
    const std::weak_ptr<const bool> alive = frame.FAlive;
    if (!frame.HasData()) {
        if (!frame.encodeBitmap())
            return false;
        // A true-colour bitmap gives way to what was written.
        if (frame.HasBitmap() && frame.FBitmap->Palette().isEmpty()) {
            try {
                if (!frame.decodeAgain())
                    return false;
            } catch (const EAbort&) {
                if (alive.expired())
                    return false;
            }
        }
    }
    frame.rebuildControlExtension();
    return true;
}

void TWkGIFImage::Grayscale(bool forceEncoding) {
    if (FItems.empty())
        throw EInvalidGraphicOperation(GifNoDataText());
    // Frames with global colours are written with the global table: it turns gray with them.
    ownData().FColorMap.MakeGray();
    // As in EncodeAllFrames: a frame the handler frees starts the pass over.
    for (std::size_t i = 0; i < FItems.size();)
        i = FItems[i]->FGrayscale || grayFrame(*FItems[i], forceEncoding) ? i + 1 : 0;
    if (FBackgroundColor != clNone)
        FBackgroundColor = GifGrayOf(ColorToRGB(FBackgroundColor));
    SetPaletteModified(true);
    Changed();
}

bool TWkGIFImage::grayFrame(TWkGIFFrame& frame, bool forceEncoding) {
    // A frame with data and its own table only has its table grayed. Its pixel indices stay, and
    // the bitmap is then decoded from the new item.
    if (frame.HasData() && frame.FImage->FColorMap.Count > 0) {
        // Copies of the frame keep their colours.
        auto item = std::make_shared<TGIFItem>(*frame.FImage);
        TGIFColorTable& table = item->FColorMap;
        const int transparent =
            frame.FTransparentColor == clNone ? -1 : table.IndexOf(frame.FTransparentColor);
        table.MakeGray();
        // Entries of one gray would all be left out with the transparent one.
        if (transparent >= 0)
            table.MakeEntryUnique(transparent);
        // The transparent colour follows its entry's new gray value.
        frame.FTransparentColor = transparent >= 0 ? table.ColorAt(transparent) : clNone;
        frame.FImage = std::move(item);
        frame.FGrayscale = true;
        const std::weak_ptr<const bool> alive = frame.FAlive;
        try {
            return frame.decodeAgain();
        } catch (const EAbort&) {
            return !alive.expired();
        }
    }
    // Every other frame goes through its bitmap: it is decoded, converted to an 8-bit gray BMP,
    // and loaded back under FFillingBitmap after the data is dropped, so no change notice fires.
    if (!frame.decodeIfMissing())
        return false;
    const std::unique_ptr<QBuffer> gray =
        BitmapToMemoryStream(frame.ownBitmap(), pf8bit, cmGrayscale);
    frame.FImage = std::make_shared<TGIFItem>();
    {
        const QScopedValueRollback filling(frame.FFillingBitmap, true);
        frame.ownBitmap().LoadFromStream(*gray);
    }
    frame.FGrayscale = true;
    if (frame.FTransparentColor != clNone)
        frame.FTransparentColor = GifGrayOf(ColorToRGB(frame.FTransparentColor));
    // Unless encoding is forced, the frame holds only the gray bitmap until the picture is
    // written.
    return !forceEncoding || frame.encodeBitmap();
}
