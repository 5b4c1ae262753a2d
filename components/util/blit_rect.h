#pragma once
// Copying a block of pixels from one canvas to another with a raster operation.

#include "platform/ui/canvas.h"
#include "platform/win32/types.h"

// Raster operations, valued as on the desktop (S source, D destination).
constexpr DWORD SRCCOPY = 0x00CC0020;     // S
constexpr DWORD SRCPAINT = 0x00EE0086;    // S OR D
constexpr DWORD SRCAND = 0x008800C6;      // S AND D
constexpr DWORD SRCINVERT = 0x00660046;   // S XOR D
constexpr DWORD SRCERASE = 0x00440328;    // S AND NOT D
constexpr DWORD NOTSRCCOPY = 0x00330008;  // NOT S
constexpr DWORD NOTSRCERASE = 0x001100A6; // NOT (S OR D)
constexpr DWORD MERGEPAINT = 0x00BB0226;  // NOT S OR D
constexpr DWORD DSTINVERT = 0x00550009;   // NOT D
constexpr DWORD BLACKNESS = 0x00000042;   // 0
constexpr DWORD WHITENESS = 0x00FF0062;   // 1
// The other operations on source and destination alone, without names of their own.
constexpr DWORD ROP_DSna = 0x00220326; // NOT S AND D
constexpr DWORD ROP_DSan = 0x007700E6; // NOT (S AND D)
constexpr DWORD ROP_DSxn = 0x00990066; // NOT (S XOR D)
constexpr DWORD ROP_SDno = 0x00DD0228; // S OR NOT D

// Combines the block (sourceX, sourceY, width, height) of source with the block (x, y, width,
// height) of dest by the raster operation; both positions are in their canvas's own
// coordinates, and the two canvases may be the same. Only a canvas over an image or a pixmap
// can be read: false for any other source, unless the operation does not read the source
// (DSTINVERT, BLACKNESS, WHITENESS). False too for an operation that takes a brush pattern.
// Nothing is drawn for an empty block (true).
bool BlitRect(TCanvas& dest, int x, int y, int width, int height, TCanvas& source, int sourceX,
              int sourceY, DWORD rop);
