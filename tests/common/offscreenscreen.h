#pragma once
// A test sized against a desktop of a given size: Qt's offscreen platform with one screen of
// `width` x `height` pixels at 96 dpi, its whole area available. Called before the
// QApplication exists (a test's own main instead of QTEST_MAIN).
void UseOffscreenScreen(int width, int height);
