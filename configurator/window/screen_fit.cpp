/*
 * Cuts a designed client size to what a screen's free area holds.
 */
#include "configurator/window/screen_fit.h"

QSize FittedClientSize(const QSize& content, const QSize& frame, const QRect& available) {
    return content.boundedTo((available.size() - frame).expandedTo(QSize(1, 1)));
}
