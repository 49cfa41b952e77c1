#pragma once
// Top-level windows that fit the screen they open on: a window never asks for more than the
// screen's available area (the desktop less its panels and docks), title bar and borders
// included, so every part of it can be reached on a small display.
#include <QSize>

class QWidget;

// The largest size (of the window without its frame) that fits the available area of the
// window's screen, less the frame the desktop has put around the window (none known before
// the window is first shown).
QSize AvailableWindowSize(const QWidget* window);

// Resizes `window` to `wanted`, cut to what AvailableWindowSize allows. The first time the
// window is shown, once the desktop has put its frame around it, the cut is made again with
// the frame's real size. The window is never made larger than asked, nor moved.
void ResizeWithinScreen(QWidget* window, QSize wanted);
