/*
 * Maps a desktop raster-operation code to a QPainter composition mode, copies the source block out
 * of the device behind the source painter, and draws it onto the destination with that mode. The
 * source can only be read through an image or pixmap device; operations that ignore the source
 * draw a black image of the block's size instead.
 */
#include "components/util/blit_rect.h"

#include <QImage>
#include <QPixmap>
#include <optional>

namespace {

// Each operation of source and destination alone has one Qt mode; any other code, such as one
// taking a brush, gives nullopt and BlitRect returns false.
std::optional<QPainter::CompositionMode> compositionOf(DWORD rop) {
    switch (rop) {
    case SRCCOPY:
        return QPainter::CompositionMode_Source;
    case SRCPAINT:
        return QPainter::RasterOp_SourceOrDestination;
    case SRCAND:
        return QPainter::RasterOp_SourceAndDestination;
    case SRCINVERT:
        return QPainter::RasterOp_SourceXorDestination;
    case SRCERASE:
        return QPainter::RasterOp_SourceAndNotDestination;
    case NOTSRCCOPY:
        return QPainter::RasterOp_NotSource;
    case NOTSRCERASE:
        return QPainter::RasterOp_NotSourceAndNotDestination;
    case MERGEPAINT:
        return QPainter::RasterOp_NotSourceOrDestination;
    case DSTINVERT:
        return QPainter::RasterOp_NotDestination;
    case BLACKNESS:
        return QPainter::RasterOp_ClearDestination;
    case WHITENESS:
        return QPainter::RasterOp_SetDestination;
    case ROP_DSna:
        return QPainter::RasterOp_NotSourceAndDestination;
    case ROP_DSan:
        return QPainter::RasterOp_NotSourceOrNotDestination;
    case ROP_DSxn:
        return QPainter::RasterOp_NotSourceXorDestination;
    case ROP_SDno:
        return QPainter::RasterOp_SourceOrNotDestination;
    default:
        return std::nullopt;
    }
}

// A copy of the device's pixels in r (device coordinates), taken before anything is drawn so
// that a block may overlap itself.
QImage blockOf(QPaintDevice* device, const QRect& r) {
    if (device == nullptr)
        return {};
    switch (device->devType()) {
    case QInternal::Image:
        return static_cast<QImage*>(device)->copy(r);
    case QInternal::Pixmap:
        return static_cast<QPixmap*>(device)->copy(r).toImage();
    default:
        return {};
    }
}

// The three operations whose result takes nothing from the source.
bool readsSource(DWORD rop) {
    return rop != DSTINVERT && rop != BLACKNESS && rop != WHITENESS;
}

} // namespace

bool BlitRect(TCanvas& dest, int x, int y, int width, int height, TCanvas& source, int sourceX,
              int sourceY, DWORD rop) {
    // Unknown operations fail before the size check, so an empty block with such an operation
    // still returns false.
    const auto composition = compositionOf(rop);
    if (!composition)
        return false;
    if (width <= 0 || height <= 0)
        return true;
    QImage block;
    if (readsSource(rop)) {
        QPainter& from = source.Painter();
        // The painter's transform turns canvas coordinates into the device pixels blockOf copies:
        // with a scale of 2, (1, 1, 3, 3) becomes (2, 2, 6, 6).
        const QRect area = from.combinedTransform().mapRect(QRect(sourceX, sourceY, width, height));
        block = blockOf(from.device(), area);
        if (block.isNull())
            return false;
    } else {
        // Only the block's extent counts.
        block = QImage(width, height, QImage::Format_RGB32);
        block.fill(Qt::black);
    }
    // The logic operations combine colour bits only; alpha would take part in them otherwise.
    if (*composition != QPainter::CompositionMode_Source)
        block = block.convertToFormat(QImage::Format_RGB32);
    QPainter& to = dest.Painter();
    // save and restore keep the composition mode from carrying over into later drawing on dest.
    to.save();
    to.setCompositionMode(*composition);
    to.drawImage(QRect(x, y, width, height), block);
    to.restore();
    return true;
}
