#pragma once
// The screen a test gives the offscreen platform, for tests of what a display of a given size
// shows. Call before the QApplication is made.
#include <QSize>

class QTemporaryDir;

// One screen of `size` at 96 dpi, written as the platform's configuration into `dir` (which
// must outlive the application); false when it cannot be written.
bool UseOffscreenScreen(const QTemporaryDir& dir, QSize size);
