/*
 * Builds the list screens on the program folder's reference library and breaker workbooks, with no
 * project open, and destroys them in the reverse order of making.
 */
#include "listscreens.h"

#include "common/companionsuffixes.h"
#include "common/testpaths.h"

#include "app/core/sevrin.h"

void ListScreens::Open(bool withTray)
{
    // The suffix table and both workbook paths must be set before the two loads below read them;
    // the cleared project path leaves only the reference workbooks in use.
    auto& p = theApp.ProjectPathTable;
    p.CompanionSuffixTable = StandardCompanionSuffixes();
    p.LibWorkbookPath = ProgramDir() + QStringLiteral("/LIB/lib_v3p4.xlsx");
    p.BreakerWorkbookPath = ProgramDir() + QStringLiteral("/LIB/breaker_v3p4.xlsx");
    p.CurrentProjectPath.clear();
    theApp.LoadLibraryWorkbook();
    theApp.LoadBreakerWorkbook(true, 0);
    mcc = std::make_unique<CMccSheetPage>();
    board = std::make_unique<CBoardSheetPage>();
    board->OnInitDialog();
    transformer = std::make_unique<CTransformerScreen>();
    transformer->OnInitialUpdate();
    generator = std::make_unique<CGeneratorScreen>();
    generator->OnInitialUpdate();
    cable = std::make_unique<CCableScreen>();
    cable->OnInitialUpdate();
    if (withTray) {
        tray = std::make_unique<CTrayScreen>();
        tray->OnInitialUpdate();
    }
}

void ListScreens::Close()
{
    // Resetting a tray that Open never made does nothing, so Close is also harmless a second time,
    // as in the destructor.
    tray.reset();
    cable.reset();
    generator.reset();
    transformer.reset();
    board.reset();
    mcc.reset();
}
