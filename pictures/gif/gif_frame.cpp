/*
 * Implements the GIF frame's bitmap, made on first use and decoded from the shared stored item,
 * along with the frame's change notices to its owner and its drawing. The frame fills the bitmap
 * itself only with FFillingBitmap set, so bitmapChanged ignores those writes. Any other change to
 * the bitmap replaces the item with an empty one and tells the owner. decodeBitmap holds the item,
 * borrows the owner's scratch and watches FAlive, so that a progress handler that frees the frame,
 * gives it other data or fills its bitmap during the decode wins over the decode. Timing, disposal
 * and transparency settings can raise the owner to 89a but never lower it.
 */
#include "pictures/gif/gif_frame.h"

#include "components/draw/bitmap_stream.h"
#include "components/draw/transparent_bitmap.h"
#include "pictures/gif/gif_image.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

#include <QScopedValueRollback>
#include <utility>

namespace {

// Maps the stored depth to a bitmap depth: 1 stays 1, 3 becomes 4 and 6 becomes 8. A depth of 0 or
// above 8 raises.
int BitCountFor(int bitsPerPixel) {
    if (bitsPerPixel == 1)
        return 1;
    if (bitsPerPixel >= 2 && bitsPerPixel <= 4)
        return 4;
    if (bitsPerPixel >= 5 && bitsPerPixel <= 8)
        return 8;
    throw EInvalidGraphicOperation(QStringLiteral("Wrong number of colors; must be a power of 2"));
}

} // namespace

TWkGIFFrame::TWkGIFFrame(TWkGIFImage* owner)
    : FOwner(owner), FImage(std::make_shared<TGIFItem>()) {}

TWkGIFFrame::~TWkGIFFrame() = default;

TBitmap& TWkGIFFrame::ownBitmap() {
    if (!FBitmap) {
        FBitmap = std::make_unique<TBitmap>();
        // The bitmap belongs to this frame, so the handler sends every change that someone else
        // makes to the bitmap through bitmapChanged.
        FBitmap->OnChange = [this](TGraphic&) {
            bitmapChanged();
        };
    }
    return *FBitmap;
}

TBitmap& TWkGIFFrame::Bitmap() {
    // A frame the progress handler freed while it decoded has no bitmap to give.
    if (!decodeIfMissing())
        throw EAbort();
    return ownBitmap();
}

// Returns true without decoding when a bitmap is already there or there is no data, so a frame
// with neither gets an empty bitmap from Bitmap().
bool TWkGIFFrame::decodeIfMissing() {
    return HasBitmap() || !HasData() || decodeBitmap();
}

bool TWkGIFFrame::HasBitmap() const {
    return FBitmap && !FBitmap->Empty();
}

void TWkGIFFrame::bitmapChanged() {
    if (FFillingBitmap)
        return;
    // The stored data show the old picture; copies of the frame keep them.
    if (HasData())
        FImage = std::make_shared<TGIFItem>();
    FOwner->Changed();
}

void TWkGIFFrame::takeDecoded(const QImage& pixels) {
    // The flag stops SetImage's change notice from dropping the data these pixels came from, and
    // the rollback clears it even when SetImage throws.
    const QScopedValueRollback filling(FFillingBitmap, true);
    ownBitmap().SetImage(pixels);
}

void TWkGIFFrame::clearBitmap() {
    if (!FBitmap)
        return;
    const QScopedValueRollback filling(FFillingBitmap, true);
    FBitmap->Assign(nullptr);
}

bool TWkGIFFrame::decodeAgain() {
    // Emptied first, because decodeBitmap keeps any bitmap it finds and would otherwise throw the
    // new pixels away.
    clearBitmap();
    return decodeBitmap();
}

bool TWkGIFFrame::decodeBitmap() {
    // Held for the decode, whatever the progress handler does to the frame meanwhile. The owner
    // outlives its frames.
    const std::shared_ptr<const TGIFItem> item = FImage;
    const std::weak_ptr<const bool> alive = FAlive;
    TWkGIFImage& owner = *FOwner;
    // This runs before the size check, so an unsupported depth raises even for a frame of zero
    // size.
    const int bitCount = BitCountFor(item->FBitsPerPixel);
    // A frame of zero or negative size counts as decoded and keeps an empty bitmap.
    if (item->Width <= 0 || item->Height <= 0)
        return true;
    CheckGifFrameSize(item->Width, item->Height);
    QImage bitmap(item->Width, item->Height,
                  bitCount == 1 ? QImage::Format_Mono : QImage::Format_Indexed8);
    if (bitmap.isNull())
        throw EInvalidGraphicOperation(QStringLiteral("Out of memory"));
    // Pixels that the decoder never reaches, as in short or corrupt data, stay at colour index 0.
    bitmap.fill(0);
    bitmap.setColorTable(owner.FPalettes.For(item->FColorMap, bitCount));
    const TGifRows rows{bitmap.bits(), bitmap.bytesPerLine(), item->Width, item->Height,
                        bitCount == 1 ? 1 : 8};
    // Borrowed while this frame decodes: a progress handler that decodes another frame meanwhile
    // finds none and uses its own.
    TGifDecodeScratch scratch = std::exchange(owner.FDecodeScratch, {});
    bool corrupt = false;
    try {
        corrupt = DecodeGifLzw(item->FImageData, rows, FInterlaced, item->FBitsPerPixel,
                               GifTolerantDecode, owner.OnProgress, &scratch);
    } catch (...) {
        if (!alive.expired())
            owner.FDecodeScratch = std::move(scratch);
        throw;
    }
    if (alive.expired())
        return false;
    owner.FDecodeScratch = std::move(scratch);
    // The handler gave the frame other data: these pixels are dropped and the frame's current
    // state decides what happens next.
    if (FImage != item)
        return decodeIfMissing();
    // The handler put pixels in the bitmap: they stand.
    if (HasBitmap())
        return true;
    // Or-ed in, so a corrupt decode stays flagged after later decodes that succeed.
    FCorrupted |= corrupt;
    takeDecoded(bitmap);
    return true;
}

int TWkGIFFrame::Width() const {
    if (HasBitmap())
        return FBitmap->Width();
    return HasData() ? FImage->Width : 0;
}

int TWkGIFFrame::Height() const {
    if (HasBitmap())
        return FBitmap->Height();
    return HasData() ? FImage->Height : 0;
}

int TWkGIFFrame::ColorCount() const {
    if (FImage->FColorMap.Count > 0)
        return FImage->FColorMap.Count;
    return FBitmap ? GetPaletteEntryCount(FBitmap->Palette()) : 0;
}

QList<QByteArray>& TWkGIFFrame::Comment() {
    // Searched from the end, so the last comment extension is returned. Without one, a default
    // extension is appended and its data is returned.
    for (auto it = FExtensions.rbegin(); it != FExtensions.rend(); ++it)
        if (it->FExtType == etComment)
            return it->FData;
    FExtensions.push_back(TExtension{});
    return FExtensions.back().FData;
}

void TWkGIFFrame::settingChanged() {
    // Only raises the version. Resetting every setting to its default leaves 89a in place.
    if (FAnimateInterval != 0 || FDisposal != dmUndefined || FTransparentColor != clNone)
        FOwner->FVersion = gv89a;
    FOwner->Changed();
}

void TWkGIFFrame::SetOrigin(QPoint origin) {
    FTopLeft = origin;
    FOwner->widenScreen(*this);
    FOwner->Changed();
}

void TWkGIFFrame::SetAnimateInterval(std::uint32_t milliseconds) {
    FAnimateInterval = milliseconds;
    settingChanged();
}

void TWkGIFFrame::SetDisposalMethod(TDisposalMethod method) {
    FDisposal = method;
    settingChanged();
}

void TWkGIFFrame::SetTransparentColor(TColor color) {
    FTransparentColor = color;
    settingChanged();
}

void TWkGIFFrame::Draw(TCanvas& canvas, const TRect& rect, bool transparent) {
    // Bitmap() decodes on the first draw and raises EAbort when the progress handler freed the
    // frame during that decode.
    const QImage& bitmap = Bitmap().Image();
    if (transparent && FTransparentColor != clNone)
        TransparentStretchBlt(canvas, rect.Left, rect.Top, rect.Width(), rect.Height(), bitmap, 0,
                              0, bitmap.width(), bitmap.height(), FTransparentColor);
    else
        canvas.StretchDraw(rect, bitmap);
}
