/*
 * Drives the program's window side. RunSevrin creates the QApplication, then InitInstance builds
 * one main frame, runs the start screen's initial update first and registers the other screens in
 * theApp.Screens. ExitInstance, or a Qt post routine, tears everything down through DestroyFrame.
 * SwitchView is the road between screens: it may load the current project file, sets the title and
 * recomputes some screens before activating the target. After a load,
 * RefillScreensAfterProjectLoad resets and refills the frame's screens, and ConfirmUnsavedEdits
 * asks the SectionEditor screens about unsaved edits before a close or another load. The frame and
 * start-screen pointers below are the file-local state these functions share.
 */
#include "app/gui/sevrinapp.h"

#include "app/core/projectfile.h"
#include "app/core/sevrin.h"
#include "app/gui/dialogunits.h"
#include "app/gui/mainfrm.h"
#include "app/gui/programlook.h"
#include "app/gui/projectscreen.h"
#include "app/gui/startscreen.h"
#include "app/gui/webscreen.h"
#include "app/gui/widgetprompt.h"
#include "loads/core/designconditions.h"
#include "cable/gui/cablescreen.h"
#include "cable/gui/trayscreen.h"
#include "fault/gui/faultscreen.h"
#include "fault/gui/utilitypage.h"
#include "fault/gui/faulttransformerpage.h"
#include "fault/gui/faultmotorpage.h"
#include "fault/gui/faultcablepage.h"
#include "fault/gui/buspage.h"
#include "grounding/gui/groundingscreen.h"
#include "library/gui/libraryscreen.h"
#include "loads/gui/mccscreen.h"
#include "loads/gui/mccsheetpage.h"
#include "loads/gui/boardscreen.h"
#include "loads/gui/boardsheetpage.h"
#include "loads/gui/transformerscreen.h"
#include "loads/gui/transformerloadpage.h"
#include "loads/gui/generatorscreen.h"
#include "loads/gui/generatorloadpage.h"
#include "loads/gui/switchgearscreen.h"
#include "platform/prompt.h"
#include "platform/savefailure.h"
#include "report/gui/reportwriters.h"
#include "platform/paths.h"

#include <QApplication>
#include <QCoreApplication>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Owns the main frame; the screens shown in it are reached through theApp.Screens, which
// DestroyFrame nulls right after this is reset.
std::unique_ptr<CMainFrame> g_frame;
// Kept apart from theApp.Screens so that ExitInstance can run the start screen's destroy handler
// and InitInstance can skip it when adding the other screens.
CStartScreen* g_startView = nullptr;

// Runs both at the start of InitInstance and at exit, so it must cope with no frame at all;
// resetting an empty unique_ptr does nothing, and every pointer into the old frame is dropped.
void DestroyFrame()
{
    theApp.TitleSink = nullptr;
    g_startView = nullptr;
    g_frame.reset();
    // Nulled so that no later lookup through theApp.Screens reaches a screen of the frame just
    // destroyed.
    theApp.Screens.fill(nullptr);
    theApp.CurrentScreen = Screen::Start;
    theApp.OutputDlg = nullptr;
}

// The screens of the main frame (none before start-up). A screen built on its own, as in tests,
// is found through theApp.Screens for its refills but is not one of these.
std::vector<CFormView*> FrameScreens(bool withLibrary = true)
{
    std::vector<CFormView*> screens;
    if (!g_frame)
        return screens;
    // The loop index doubles as the Screen value. HoldsScreen leaves out a screen that is
    // registered but was never added to this frame.
    for (int index = 0; index < kScreenCount; ++index) {
        CFormView* screen = theApp.Screens[std::size_t(index)];
        // With withLibrary false the library screen is skipped, so its reference workbooks are not
        // reset along with the project screens.
        const bool wanted = withLibrary || Screen(index) != Screen::Library;
        if (screen && wanted && g_frame->HoldsScreen(screen))
            screens.push_back(screen);
    }
    return screens;
}

}  // namespace

// Screen-specific refills after a project load, in the order the screens depend on each
// other's data.
void RefillScreensAfterProjectLoad()
{
    // What the screens cannot read of the project (a refused cell, a workbook that cannot be
    // read, rows left out) is said in one message once they are all filled, not box after box.
    const Prompt::GatheredMessages said(QCoreApplication::translate(
        "CSevrinApp", "프로젝트를 불러왔습니다. 다음 사항을 확인하시기 바랍니다."));
    // The library screen shows the reference workbooks, which stay.
    for (CFormView* screen : FrameScreens(false))
        screen->RestoreStartingInputs();
    // The transformer capacities live in that screen's controls only: read them in again.
    theApp.LoadTransformerSection(theApp.ProjectPathTable.CurrentProjectPath);
    // Each refill from here on runs only when TheScreen finds that screen, so an absent screen is
    // skipped rather than dereferenced.
    if (CProjectScreen* project = TheScreen<CProjectScreen>())
        project->RefreshProjectScreen();
    if (CMccScreen* mcc = TheScreen<CMccScreen>())
        mcc->ApplyMccDesignConditions(0, true);
    if (CBoardScreen* boards = TheScreen<CBoardScreen>())
        boards->RefreshPanelBoardPages(0);
    if (CTransformerScreen* transformers = TheScreen<CTransformerScreen>())
        transformers->FillTransformerPage(0);
    if (CCableScreen* cables = TheScreen<CCableScreen>()) {
        cables->FillBreakerMakerCombo();
        cables->LoadCableSchedule();
    }
    if (CTrayScreen* trays = TheScreen<CTrayScreen>()) {
        trays->FillTrayList();
        // The first tray is loaded only when the block holds at least one, so an empty tray list
        // never asks for a first tray name.
        if (theApp.CableTrayBlock.TrayCount > 0)
            trays->LoadTrayData(0, trays->FirstTrayName());
    }
    if (CGeneratorScreen* generator = TheScreen<CGeneratorScreen>())
        generator->ShowGeneratorInputs();
    if (CFaultScreen* fault = TheScreen<CFaultScreen>()) {
        fault->ShowStoredResults();
        fault->UtilityPage()->FillUtilityTypeCombos();
        fault->UtilityPage()->FillUtilityLineList();
        fault->UtilityPage()->FillIncomingCableList();
        fault->TransformerPage()->FillTransformerList();
        fault->MotorPage()->FillMotorList();
        fault->CablePage()->FillCableList();
        fault->BusPage()->LoadFaultBusData();
    }
    if (CGroundingScreen* grounding = TheScreen<CGroundingScreen>())
        grounding->ShowGroundingFields();
    // Last step, after every refill and over all frame screens including the library: each editor
    // records what it now shows as the loaded state, so the refills above are part of the baseline
    // that later unsaved-edit checks compare against.
    for (CFormView* screen : FrameScreens())
        if (SectionEditor* editor = SectionEditorOf(screen))
            editor->RememberLoadedSections();
}

Prompt::Answer AskToSaveUnsavedEdits(const QStringList& names)
{
    // The names are joined with ", " inside the parentheses, e.g. {"A", "B"} shows "(A, B)" on the
    // second line of the question.
    return Prompt::Message(QCoreApplication::translate("CSevrinApp",
                                                       "저장하지 않은 변경 내용이 있습니다.\n(%1)\n\n"
                                                       "저장하시겠습니까?")
                               .arg(names.join(QStringLiteral(", "))),
                           Prompt::Buttons::YesNoCancel, Prompt::Icon::Question);
}

bool ConfirmUnsavedEdits()
{
    const QString path = theApp.ProjectPathTable.CurrentProjectPath;
    // Without a loaded project (or with its file gone) there is nothing to compare with.
    if (theApp.ProjectLoaded == 0 || !FileExists(path))
        return true;
    // Every changed editor is gathered first, so that one question names them all instead of
    // asking screen by screen.
    std::vector<SectionEditor*> changed;
    QStringList names;
    for (CFormView* screen : FrameScreens()) {
        SectionEditor* editor = SectionEditorOf(screen);
        if (editor && editor->HasUnsavedEdits()) {
            changed.push_back(editor);
            names.append(editor->UnsavedEditsName());
        }
    }
    if (changed.empty())
        return true;
    const Prompt::Answer answer = AskToSaveUnsavedEdits(names);
    if (answer == Prompt::Answer::Cancel)
        return false;
    // Any answer other than Yes or Cancel (the No answer) lets the caller go on; the edits are not
    // reset here, only left unsaved.
    if (answer != Prompt::Answer::Yes)
        return true;
    // Every check before the first store: a refused field leaves every file as it was and
    // keeps the program where it is, with what was typed.
    for (SectionEditor* screen : changed)
        if (!screen->CheckSaveInputs())
            return false;
    // Stops at the first save that fails. Editors saved before it stay saved, and false keeps the
    // caller from closing or loading.
    for (SectionEditor* screen : changed)
        if (!screen->SaveEdits())
            return false;
    return true;
}

CMainFrame* MainFrame()
{
    return g_frame.get();
}

bool InitInstance()
{
    // Widgets must go before the application object: a frame still alive when the
    // application ends (tests, an early exit) is destroyed then, without the exit road.
    static bool postRoutineAdded = false;
    // qAddPostRoutine adds an entry on each call, so the flag keeps InitInstance, which may run
    // several times, from registering DestroyFrame more than once.
    if (!postRoutineAdded) {
        qAddPostRoutine(DestroyFrame);
        postRoutineAdded = true;
    }
    // Clears the frame and screen pointers of an earlier call before the new frame is made.
    DestroyFrame();
    g_frame = std::make_unique<CMainFrame>();
    CMainFrame* frame = g_frame.get();
    // The lambda holds the raw frame pointer, which is why DestroyFrame clears TitleSink before it
    // resets the frame.
    theApp.TitleSink = [frame](const QString& title) { frame->setWindowTitle(title); };

    // The start screen first: its initial update reads the configuration and may end the
    // program before anything else is built.
    g_startView = new CStartScreen;
    frame->AddScreen(g_startView);
    frame->SetActiveView(g_startView);
    g_startView->OnInitialUpdate();

    theApp.CurrentScreen = Screen::Start;
    // The start screen is registered only after its initial update has run, under Screen::Start.
    theApp.SetScreen(Screen::Start, g_startView);
    theApp.SetScreen(Screen::Project, new CProjectScreen);
    theApp.SetScreen(Screen::Library, new CLibraryScreen);
    theApp.SetScreen(Screen::Web, new CWebScreen);
    theApp.SetScreen(Screen::Mcc, new CMccScreen);
    theApp.SetScreen(Screen::PanelBoard, new CBoardScreen);
    theApp.SetScreen(Screen::Transformer, new CTransformerScreen);
    theApp.SetScreen(Screen::Cable, new CCableScreen);
    theApp.SetScreen(Screen::Tray, new CTrayScreen);
    theApp.SetScreen(Screen::Generator, new CGeneratorScreen);
    theApp.SetScreen(Screen::Switchgear, new CSwitchgearScreen);
    theApp.SetScreen(Screen::FaultCurrent, new CFaultScreen);
    theApp.SetScreen(Screen::Grounding, new CGroundingScreen);
    // Every screen but the start screen is added to the frame and initialised here, in the order
    // of theApp.Screens; the start screen already had both steps above.
    for (CFormView* screen : theApp.Screens) {
        if (screen == g_startView)
            continue;
        frame->AddScreen(screen);
        screen->OnInitialUpdate();
    }
    frame->SetActiveView(g_startView);
    // Taken only after every initial update, so the remembered starting inputs are what
    // RestoreStartingInputs brings back after each project load.
    for (CFormView* screen : theApp.Screens)
        screen->RememberStartingInputs();
    RegisterReportSheetWriters();

    // No project counts as loaded yet, so the first switch to the project screen reads the current
    // file.
    theApp.ProjectLoaded = 0;
    theApp.SetMainTitle(QString(), QString());

    // The comparison uses a 1e-9 tolerance, so a scale of exactly 1.0 that comes back with
    // rounding noise does not raise the warning.
    if (std::abs(theApp.DpiScaleX - 1.0) > 1e-9) {
        Prompt::Message(QCoreApplication::translate(
            "CSevrinApp",
            "디스플레이 설정->배율 및 레이아웃->텍스트, 앱 및 기타 항목의 크기 변경이 100%가 아닙니다.\n"
            "이 경우 일부 화면에 오류가 발생할 수 있습니다.\n변경을 추천합니다.!!!"));
    }
    return true;
}

int ExitInstance(int code)
{
    // OnDestroy guards itself, so this is harmless if the start screen's destroy handler has
    // already run.
    if (g_startView)
        g_startView->OnDestroy();
    DestroyFrame();
    return code;
}

CFormView* SwitchView(Screen screen)
{
    if (!g_frame)
        return nullptr;
    CFormView* target = theApp.ScreenView(screen);
    CFormView* active = g_frame->ActiveView();
    // The switch is refused (nullptr) when nothing is active yet or no screen is registered for
    // `screen`.
    if (!active || !target)
        return nullptr;
    // Switching to the screen already shown returns it at once: no title change, no load, no
    // recompute.
    if (target == active)
        return active;

    const QString projectTitle = QCoreApplication::translate("CSevrinApp", "프로젝트 명:") + theApp.ProjectName();
    switch (screen) {
    case Screen::Project: {
        // An empty project name refuses entry to the project screen before any file is touched.
        if (theApp.ProjectName().isEmpty()) {
            Prompt::Message(QCoreApplication::translate(
                "CSevrinApp",
                "선택된 프로젝트 파일이 없습니다.\n새로 만들거나 불러오기를 통해 프로젝트 파일을 지정하세요."));
            return nullptr;
        }
        QString& current = theApp.ProjectPathTable.CurrentProjectPath;
        // The file is read only when a current path exists and no project is marked loaded.
        // MakeCurrent sets ProjectLoaded to 0, so a newly made or opened project is read here on
        // the next switch.
        const bool load = !current.isEmpty() && theApp.ProjectLoaded == 0;
        ProjectFileStatus refusal{};
        if (load && !theApp.LoadProjectFile(current, true, &refusal)) {
            // Typically a "lastPro" that names some other file. It stops being the current
            // project, so no save and no exit step can write into it.
            Prompt::Message(ProjectFileRefusal(current, refusal));
            current.clear();
            return nullptr;
        }
        // The insert buttons follow the setting on every entry to the project screen, whether or
        // not a load happened.
        ShowOptionalButtons(theApp.AppSettings.ShowInsertButtons != 0);
        theApp.SetMainTitle(projectTitle, QString());
        // After a successful load, the project is marked loaded so later switches skip reading the
        // file, then the design conditions are applied before the screens are refilled from them.
        if (load) {
            theApp.ProjectLoaded = 1;
            ApplyProjectDesignConditions(theApp);
            RefillScreensAfterProjectLoad();
        }
        break;
    }
    case Screen::Library:
        theApp.SetMainTitle(QCoreApplication::translate("CSevrinApp", "라이브러리 버전:") +
                                theApp.LibraryName() + QLatin1Char('/') + theApp.BreakerName(),
                            QString());
        if (CLibraryScreen* library = TheScreen<CLibraryScreen>())
            library->RefillAllPages();
        break;
    case Screen::Mcc:
        theApp.SetMainTitle(projectTitle, QCoreApplication::translate("CSevrinApp", "-동력(10)"));
        break;
    case Screen::PanelBoard:
        theApp.SetMainTitle(projectTitle, QCoreApplication::translate("CSevrinApp", "-부하(20)"));
        break;
    case Screen::Transformer:
        theApp.SetMainTitle(projectTitle, QCoreApplication::translate("CSevrinApp", "-변압기용량(30)"));
        break;
    case Screen::Cable:
        theApp.SetMainTitle(projectTitle, QCoreApplication::translate("CSevrinApp", "-케이블&차단기(40)"));
        break;
    case Screen::Tray:
        theApp.SetMainTitle(projectTitle, QCoreApplication::translate("CSevrinApp", "-케이블 트레이(50)"));
        break;
    case Screen::Generator:
        theApp.SetMainTitle(projectTitle, QCoreApplication::translate("CSevrinApp", "-발전기용량(60)"));
        // On every entry the generator screen stores its inputs, recomputes the capacity and shows
        // the result again.
        if (CGeneratorScreen* gen = TheScreen<CGeneratorScreen>()) {
            gen->StoreGeneratorInputs();
            gen->CalcGeneratorCapacity();
            gen->ShowGeneratorInputs();
        }
        break;
    case Screen::FaultCurrent:
        theApp.SetMainTitle(projectTitle, QCoreApplication::translate("CSevrinApp", "-고장전류(80)"));
        break;
    case Screen::Grounding:
        theApp.SetMainTitle(projectTitle, QCoreApplication::translate("CSevrinApp", "-접지저항(90)"));
        // As with the generator, the grounding design is recomputed from its stored inputs on
        // every entry.
        if (CGroundingScreen* grounding = TheScreen<CGroundingScreen>()) {
            grounding->StoreGroundingInputs();
            grounding->CalcGroundingDesign();
            grounding->ShowGroundingFields();
        }
        break;
    case Screen::Start:
    case Screen::Web:
    case Screen::Switchgear:  // the title stays
        break;
    }

    // CurrentScreen and the active view change only after the switch is accepted; every refusal
    // above returns before this point.
    theApp.CurrentScreen = screen;
    g_frame->SetActiveView(target);
    // Returns the view that was active before, not the target.
    return active;
}

void ShowOptionalButtons(bool show)
{
    // Each screen or page is skipped when TheScreen does not find that screen.
    if (CMccScreen* mcc = TheScreen<CMccScreen>())
        mcc->LoadPage()->SetInsertButtonsVisible(show);
    if (CBoardScreen* boards = TheScreen<CBoardScreen>())
        boards->BoardPage()->SetInsertButtonsVisible(show);
    if (CTransformerScreen* transformers = TheScreen<CTransformerScreen>())
        transformers->LoadPage()->SetInsertButtonsVisible(show);
    if (CCableScreen* cables = TheScreen<CCableScreen>())
        cables->SetInsertButtonsVisible(show);
    if (CTrayScreen* trays = TheScreen<CTrayScreen>())
        trays->SetInsertButtonsVisible(show);
    if (CGeneratorScreen* generator = TheScreen<CGeneratorScreen>())
        generator->LoadPage()->SetInsertButtonsVisible(show);
    if (CFaultScreen* fault = TheScreen<CFaultScreen>()) {
        fault->MotorPage()->SetInsertButtonsVisible(show);
        fault->CablePage()->SetInsertButtonsVisible(show);
    }
}

int RunSevrin(int argc, char* argv[])
{
    RefuseWritesPastTheSizeLimit();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sevrin"));
    ApplyProgramLook();
    // The prompt handler is installed before InitInstance because start-up already shows messages
    // and dialogs through Prompt.
    Prompt::SetHandler(std::make_unique<CWidgetPrompt>());
    if (!InitInstance())
        return 0;
    MainFrame()->show();
    const int code = app.exec();
    // The exit road runs after the event loop ends and passes the loop's exit code through
    // unchanged.
    return ExitInstance(code);
}
