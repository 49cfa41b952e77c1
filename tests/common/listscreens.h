#pragma once
// The screens that list a project's companion workbooks, built once for a test on the program
// folder's reference workbooks, as start-up leaves them.
#include "cable/gui/cablescreen.h"
#include "cable/gui/trayscreen.h"
#include "loads/gui/boardsheetpage.h"
#include "loads/gui/generatorscreen.h"
#include "loads/gui/mccsheetpage.h"
#include "loads/gui/transformerscreen.h"

#include <memory>

struct ListScreens
{
    std::unique_ptr<CMccSheetPage> mcc;
    std::unique_ptr<CBoardSheetPage> board;
    std::unique_ptr<CTransformerScreen> transformer;
    std::unique_ptr<CGeneratorScreen> generator;
    std::unique_ptr<CCableScreen> cable;
    std::unique_ptr<CTrayScreen> tray;  // only when asked for

    // Loads the reference workbooks (no project open) and makes the screens.
    void Open(bool withTray);
    // Destroys them, the last made first.
    void Close();
    ~ListScreens() { Close(); }
};
