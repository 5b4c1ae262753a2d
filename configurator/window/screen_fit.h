#pragma once
// A window designed at a fixed size keeps it wherever it fits on its screen; where it does not
// (a small screen or a large scale factor), it shrinks into the screen's free area and its
// content scrolls, so that no control lies out of reach.

#include <QRect>
#include <QSize>

// The client size of a window whose content is content and whose frame adds frame, on a screen
// whose free area is available: content where it fits, else each side cut to what the area
// leaves once the frame is taken off.
QSize FittedClientSize(const QSize& content, const QSize& frame, const QRect& available);
