/*
 * Keeps a GIF picture as owned frames plus global data that copies can share, along with a current
 * frame index, a screen size, looping, a repeat count and a background colour. Streams, resources,
 * form data and the clipboard all end in LoadFromBytes, which resets the picture, lets
 * ReadGifStream fill it and may decode frame 0. Frame edits keep FFrameIndex within -1 .. Count -
 * 1, rebuild the screen size from the frames' extents when frames come or go, and announce the
 * change through Changed. Global data are copied before a change when another picture shares them.
 */
#include "pictures/gif/gif_image.h"

#include "pictures/gif/gif_reader.h"
#include "pictures/gif/gif_registration.h"
#include "platform/ui/capped_read.h"
#include "platform/ui/graphic.h"
#include "platform/ui/resource_stream.h"

#include <QBuffer>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QtEndian>
#include <algorithm>
#include <exception>

bool GifTolerantDecode = true;

namespace {

TPixelFormat FormatOfColorCount(int count) {
    // Picks the smallest format for a colour table: 2 colours give pf1bit, 16 give pf4bit, 200
    // give pf8bit and 300 give pf24bit; an empty table (0) gives pf1bit.
    return count <= 2 ? pf1bit : count <= 16 ? pf4bit : count > 256 ? pf24bit : pf8bit;
}

// Formats by how many colours they hold. Bitmaps of the device's format are 32-bit here.
int DepthRank(TPixelFormat format) {
    return format == pfDevice ? pf32bit : format;
}

} // namespace

TWkGIFImage::TWkGIFImage() {
    // reset leaves no frames and fresh global data; the transparency flag starts set, so
    // Transparent() then depends on the frames alone.
    reset();
    SetTransparent(true);
}

TWkGIFImage::~TWkGIFImage() = default;

void TWkGIFImage::reset() {
    // A new data object rather than a cleared one, so a picture that shared the old data through
    // Assign keeps them.
    FImage = std::make_shared<TGIFData>();
    FItems.clear();
    FCorrupted = false;
    FFrameIndex = -1;
    FBackgroundColor = clNone;
    FRepeatCount = 1;
    FLooping = false;
    FVersion = gvUnknown;
    FScreenWidth = 0;
    FScreenHeight = 0;
}

void TWkGIFImage::Clear() {
    // reset announces nothing; Clear adds the announcement.
    reset();
    Changed();
}

void TWkGIFImage::LoadFromBytes(const QByteArray& bytes, bool decodeFirst) {
    // Reset before reading, so a failed read leaves only what this read produced.
    reset();
    std::exception_ptr failure;
    if (!bytes.isEmpty()) {
        try {
            ReadGifStream(*this, {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                  static_cast<std::size_t>(bytes.size())});
        } catch (...) {
            // The failure is held rather than passed on at once, so the palette flag and Changed
            // below still run before it is raised again.
            failure = std::current_exception();
        }
    }
    // Frames read before a failure stay, none of them current; after a whole read the first
    // becomes current.
    if (Count() > 0 && !failure) {
        FFrameIndex = 0;
        if (decodeFirst) {
            // The progress handler may take frames out while frame 0 decodes: the frame that
            // failed goes only when it is still there. One it freed is no failure of the read.
            TWkGIFFrame* const first = FItems.front().get();
            const std::weak_ptr<const bool> alive = first->FAlive;
            try {
                first->decodeIfMissing();
            } catch (...) {
                // When the handler freed the frame there is nothing to cut; when it moved the
                // frame, the search by address still finds it.
                if (!alive.expired())
                    std::erase_if(FItems,
                                  [first](const auto& frame) { return frame.get() == first; });
                // Whatever frames remain, frame 0 becomes current; with none left the index is -1.
                FFrameIndex = Count() > 0 ? 0 : -1;
                failure = std::current_exception();
            }
        }
    }
    // Holders learn of the new content also when reading failed.
    SetPaletteModified(true);
    Changed();
    if (failure)
        std::rethrow_exception(failure);
}

void TWkGIFImage::LoadFromStream(QIODevice& stream) {
    // A read longer than MaxGifStreamBytes is refused before LoadFromBytes, so the picture keeps
    // its old frames.
    const QByteArray bytes = ReadAtMost(stream, MaxGifStreamBytes);
    if (bytes.size() > MaxGifStreamBytes)
        throw EInvalidGraphicOperation(QStringLiteral("Stream read error"));
    LoadFromBytes(bytes);
}

void TWkGIFImage::LoadFromResourceName(const QString& module, const QString& name,
                                       const QString& type) {
    TResourceStream stream(module, name, type);
    LoadFromStream(stream);
}

void TWkGIFImage::LoadFromResourceID(const QString& module, int id, const QString& type) {
    TResourceStream stream(module, id, type);
    LoadFromStream(stream);
}

void TWkGIFImage::readLengthPrefixed(QIODevice& stream, bool decodeFirst) {
    const QByteArray length = stream.read(4);
    if (length.size() != 4)
        throw EInvalidGraphicOperation(QStringLiteral("Stream read error"));
    const quint32 count = qFromLittleEndian<quint32>(length.constData());
    // The length is untrusted: never ask for more than the stream holds.
    const qint64 available = stream.bytesAvailable();
    // A device that cannot tell what it holds gives a negative count and is not refused here; the
    // size check after the read catches a short read.
    if (count > MaxGifStreamBytes || (available >= 0 && count > available))
        throw EInvalidGraphicOperation(QStringLiteral("Stream read error"));
    const QByteArray bytes = stream.read(count);
    if (bytes.size() != static_cast<qsizetype>(count))
        throw EInvalidGraphicOperation(QStringLiteral("Stream read error"));
    LoadFromBytes(bytes, decodeFirst);
}

void TWkGIFImage::ReadData(QIODevice& stream) {
    // Form data decode frame 0 at once; the clipboard path passes false.
    readLengthPrefixed(stream, true);
}

void TWkGIFImage::SaveToStream(QIODevice& stream) const {
    stream.write(SaveToBytes());
}

void TWkGIFImage::WriteData(QIODevice& stream) const {
    const QByteArray bytes = SaveToBytes();
    char length[4];
    // This is the layout readLengthPrefixed reads back: 300 bytes of GIF stream are preceded by 2C
    // 01 00 00.
    qToLittleEndian<quint32>(static_cast<quint32>(bytes.size()), length);
    stream.write(length, 4);
    stream.write(bytes);
}

TWkGIFFrame* TWkGIFImage::currentFrame() const {
    // FFrameIndex is -1 after a failed load or on an empty picture, so callers must handle
    // nullptr.
    if (FFrameIndex < 0 || FFrameIndex >= Count())
        return nullptr;
    return FItems[FFrameIndex].get();
}

TWkGIFFrame* TWkGIFImage::shownFrame() const {
    if (TWkGIFFrame* frame = currentFrame())
        return frame;
    return FItems.empty() ? nullptr : FItems.front().get();
}

void TWkGIFImage::Draw(TCanvas& canvas, const TRect& rect) {
    // Unlike Bitmap(), drawing does not fall back to frame 0: with no current frame nothing is
    // drawn.
    if (TWkGIFFrame* frame = currentFrame())
        frame->Draw(canvas, rect, TGraphic::Transparent());
}

void TWkGIFImage::SetFrameIndex(int index) {
    // With Count 3, index 7 becomes 2 and -5 becomes -1; with no frames every index becomes -1.
    index = std::clamp(index, -1, Count() - 1);
    if (index == FFrameIndex)
        return;
    FFrameIndex = index;
    SetPaletteModified(true);
    Changed();
}

int TWkGIFImage::AddFrame(const TGraphic* graphic) {
    // The frame is listed before it is filled and taken out again if filling raises, so a failed
    // add leaves the list unchanged.
    FItems.push_back(std::make_unique<TWkGIFFrame>(this));
    TWkGIFFrame& frame = *FItems.back();
    try {
        frame.assignFrom(graphic);
    } catch (...) {
        FItems.pop_back();
        throw;
    }
    recomputeScreen();
    // The first frame makes an unknown version 87a; a second frame forces 89a whatever was read.
    if (FVersion == gvUnknown)
        FVersion = gv87a;
    if (Count() > 1)
        FVersion = gv89a;
    FFrameIndex = Count() - 1;
    Changed();
    return FFrameIndex;
}

int TWkGIFImage::AddFrame(const QImage& pixels) {
    TBitmap bitmap;
    bitmap.SetImage(pixels);
    return AddFrame(&bitmap);
}

void TWkGIFImage::DeleteFrame(int index) {
    if (index < 0 || index >= Count())
        return;
    FItems.erase(FItems.begin() + index);
    recomputeScreen();
    // Pulls the current index back when it fell off the end: deleting frame 2 of 3 while it is
    // current makes frame 1 current, and deleting the only frame gives -1. Deleting a frame before
    // the current one leaves the index as it is, so it then names the next frame.
    if (FFrameIndex >= Count())
        FFrameIndex = Count() - 1;
    Changed();
}

void TWkGIFImage::MoveFrame(int current, int index) {
    if (current < 0 || current >= Count() || index < 0 || index >= Count())
        return;
    auto frame = std::move(FItems[current]);
    FItems.erase(FItems.begin() + current);
    // index counts in the shortened list: with 4 frames, moving 0 to 3 erases it and then inserts
    // at position 3, the end. The screen size stays as it is, since the frames' extents do not
    // change.
    FItems.insert(FItems.begin() + index, std::move(frame));
    FFrameIndex = index;
    Changed();
}

void TWkGIFImage::DecodeAllFrames() {
    // A frame the progress handler frees moves the others: the pass starts over, passing quickly
    // over what is decoded.
    for (std::size_t i = 0; i < FItems.size();) {
        TWkGIFFrame* const frame = FItems[i].get();
        const std::weak_ptr<const bool> alive = frame->FAlive;
        try {
            i = frame->decodeIfMissing() ? i + 1 : 0;
        } catch (const EAbort&) {
            // The handler may have moved the frame, or freed it and so left nothing to cut at.
            const auto stopped =
                alive.expired()
                    ? FItems.end()
                    : std::find_if(FItems.begin(), FItems.end(),
                                   [frame](const auto& item) { return item.get() == frame; });
            // Cuts from the stopped frame to the end; when the frame was freed, stopped is end()
            // and nothing is cut.
            FItems.erase(stopped, FItems.end());
            FCorrupted = true;
            // With every frame cut, min(FFrameIndex, -1) gives -1.
            FFrameIndex = std::min(FFrameIndex, Count() - 1);
            recomputeScreen();
            Changed();
            return;
        }
    }
}

TBitmap& TWkGIFImage::Bitmap() {
    // Assigning an empty bitmap makes one frame, so shownFrame below is not null.
    if (FItems.empty()) {
        const TBitmap empty;
        Assign(&empty);
    }
    return shownFrame()->Bitmap();
}

QList<QRgb> TWkGIFImage::Palette() const {
    TWkGIFFrame* frame = shownFrame();
    return frame ? frame->Bitmap().Palette() : QList<QRgb>();
}

TPixelFormat TWkGIFImage::PixelFormat() const {
    if (Empty())
        return pfDevice;
    // Starts from the global table. A frame with only a bitmap adds its bitmap's format, a frame
    // with data and a local table adds that table's format, and a frame using the global table
    // adds nothing. A global table of 16 colours (pf4bit) and a local one of 200 give pf8bit.
    TPixelFormat deepest = FormatOfColorCount(GlobalColorCount());
    for (const auto& frame : FItems) {
        TPixelFormat format;
        if (!frame->HasData() && frame->HasBitmap())
            format = frame->FBitmap->PixelFormat();
        else if (frame->HasData() && frame->LocalColors())
            format = FormatOfColorCount(frame->FImage->FColorMap.Count);
        else
            continue;
        if (DepthRank(format) > DepthRank(deepest))
            deepest = format;
    }
    return deepest;
}

void TWkGIFImage::SetLooping(bool looping) {
    if (looping == FLooping)
        return;
    FLooping = looping;
    Changed();
}

void TWkGIFImage::SetRepeatCount(int count) {
    // Clamped to 0 .. MaxRepeatCount and, unlike the other setters, not announced.
    FRepeatCount = std::clamp(count, 0, MaxRepeatCount);
}

void TWkGIFImage::SetBackgroundColor(TColor color) {
    if (color == FBackgroundColor)
        return;
    FBackgroundColor = color;
    Changed();
}

bool TWkGIFImage::Corrupted() const {
    // FCorrupted is set by an aborted DecodeAllFrames; frames report their own corrupt data.
    return FCorrupted || std::any_of(FItems.begin(), FItems.end(),
                                     [](const auto& frame) { return frame->Corrupted(); });
}

int TWkGIFImage::ScreenWidth() const {
    // Zero for an empty picture, even when the fields still hold a size.
    return Empty() ? 0 : FScreenWidth;
}

int TWkGIFImage::ScreenHeight() const {
    return Empty() ? 0 : FScreenHeight;
}

TGIFData& TWkGIFImage::ownData() {
    // A use_count above 1 means another picture shares the data through Assign. After b.Assign(&a)
    // both hold the same data, and a.SetComment then gives a its own copy, leaving b's comment as
    // it was and Equals false.
    if (FImage.use_count() > 1)
        FImage = std::make_shared<TGIFData>(*FImage);
    return *FImage;
}

void TWkGIFImage::SetComment(const QList<QByteArray>& comment) {
    ownData().FComment = comment;
}

TColor TWkGIFImage::TransparentColor() const {
    // Only the current frame counts here, while Transparent() looks at every frame.
    const TWkGIFFrame* frame = currentFrame();
    return frame ? frame->TransparentColor() : clNone;
}

bool TWkGIFImage::Transparent() const {
    return TGraphic::Transparent() &&
           std::any_of(FItems.begin(), FItems.end(),
                       [](const auto& frame) { return frame->TransparentColor() != clNone; });
}

bool TWkGIFImage::Empty() const {
    const TWkGIFFrame* frame = shownFrame();
    return !frame || (!frame->HasBitmap() && !frame->HasData());
}

int TWkGIFImage::Width() const {
    // A frame with neither bitmap nor data is 0 wide.
    const TWkGIFFrame* frame = currentFrame();
    return frame ? frame->Width() : 0;
}

int TWkGIFImage::Height() const {
    const TWkGIFFrame* frame = currentFrame();
    return frame ? frame->Height() : 0;
}

void TWkGIFImage::SetWidth(int) {
    throw EInvalidGraphicOperation(QStringLiteral("Cannot change the Size of a GIF image"));
}

void TWkGIFImage::SetHeight(int) {
    throw EInvalidGraphicOperation(QStringLiteral("Cannot change the Size of a GIF image"));
}

void TWkGIFImage::widenScreen(const TWkGIFFrame& frame) {
    // The screen covers each frame's origin plus its size: a 20 by 30 frame at (10, 5) needs at
    // least 30 by 35.
    FScreenWidth = std::max(FScreenWidth, frame.Origin().x() + frame.Width());
    FScreenHeight = std::max(FScreenHeight, frame.Origin().y() + frame.Height());
}

void TWkGIFImage::recomputeScreen() {
    // Rebuilt from zero, so the screen can also shrink when a frame goes.
    FScreenWidth = 0;
    FScreenHeight = 0;
    for (const auto& frame : FItems)
        widenScreen(*frame);
}

void TWkGIFImage::LoadFromClipboardFormat(const QMimeData& data, const QString& format) {
    if (!data.hasFormat(WkGifClipboardFormat)) {
        // Without the GIF format, the clipboard's bitmap replaces the whole picture through
        // Assign.
        TBitmap bitmap;
        bitmap.LoadFromClipboardFormat(data, format);
        Assign(&bitmap);
        return;
    }
    QBuffer buffer;
    buffer.setData(data.data(WkGifClipboardFormat));
    buffer.open(QIODevice::ReadOnly);
    // Frame 0 is not decoded here because the clipboard's bitmap may stand in for it below.
    readLengthPrefixed(buffer, false);
    // With no bitmap beside the data, frame 0 decodes from its data when it is first needed.
    if (Count() == 0 || !data.hasImage())
        return;
    // The bitmap put beside the picture is frame 0 already decoded; one of another size is
    // not, and frame 0 decodes from its data instead.
    TWkGIFFrame& first = *FItems.front();
    TBitmap shown;
    shown.LoadFromClipboardFormat(data, ClipboardBitmapFormat);
    if (shown.Width() != first.FImage->Width || shown.Height() != first.FImage->Height)
        return;
    // QScopedValueRollback restores FFillingBitmap when the block ends, also when the assignment
    // raises.
    const QScopedValueRollback filling(first.FFillingBitmap, true);
    first.ownBitmap().Assign(&shown);
}

void TWkGIFImage::SaveToClipboardFormat(QMimeData& data) const {
    if (FItems.empty())
        return;
    // Frame 0's bitmap goes out even when the GIF format below is left out.
    FItems.front()->Bitmap().SaveToClipboardFormat(data);
    const bool allStored = std::all_of(FItems.begin(), FItems.end(),
                                       [](const auto& frame) { return frame->HasData(); });
    if (!allStored)
        return;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The length-prefixed layout that readLengthPrefixed takes back when pasting.
    WriteData(buffer);
    data.setData(WkGifClipboardFormat, buffer.data());
}
