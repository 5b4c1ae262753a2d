/*
 * Checks that a TBitmap OnChange handler may free the bitmap that raised the change and still use
 * what it captured by value afterwards.
 */
#include "platform/ui/bitmap.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>

TEST(GraphicChange, AHandlerMayFreeItsGraphicAndThenUseItsCaptures) {
    auto graphic = std::make_unique<TBitmap>(2, 2);
    const QString note = QStringLiteral("told after the graphic was freed");
    QString told;
    graphic->OnChange = [&graphic, &told, note](TGraphic&) {
        graphic.reset();
        told = note;
    };
    graphic->SetPixel(0, 0, clRed);
    EXPECT_EQ(graphic, nullptr);
    EXPECT_EQ(told, note);
}
