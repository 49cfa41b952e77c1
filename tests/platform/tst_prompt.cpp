// The message seam's gathering: while a gathering lives, the plain messages said on its thread
// are kept and shown when it ends, one as it was said and several as one list under its
// heading; questions are asked at once, and messages of another thread pass by it.
#include "platform/prompt.h"

#include <QTest>
#include <QThread>

#include <memory>

namespace {

// Records what reaches the handler: each message box, and each list with its parts.
class ListRecorder final : public Prompt::DecliningHandler
{
public:
    struct Shown
    {
        QString text;
        QStringList parts;  // empty for a plain message box
        Prompt::Buttons buttons = Prompt::Buttons::Ok;
        Prompt::Icon icon = Prompt::Icon::None;
    };
    std::vector<Shown>* shown = nullptr;

    Prompt::Answer message(const QString& text, Prompt::Buttons buttons, Prompt::Icon icon) override
    {
        shown->push_back({text, {}, buttons, icon});
        return buttons == Prompt::Buttons::Ok ? Prompt::Answer::Ok : Prompt::Answer::Yes;
    }
    void messageList(const QString& text, const QStringList& parts, Prompt::Icon icon) override
    {
        shown->push_back({text, parts, Prompt::Buttons::Ok, icon});
    }
    [[noreturn]] void exitProgram(int) override { throw Prompt::ProgramExit{0}; }
};

const QString kHeading = QStringLiteral("프로젝트를 불러왔습니다. 다음 사항을 확인하시기 바랍니다.");

}  // namespace

class TestPrompt : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();
    void severalMessagesShowAsOneList();
    void oneMessageShowsAsSaid();
    void questionsAreAskedAtOnce();
    void anInnerGatheringGathersIntoTheOuter();
    void anotherThreadsMessagePassesBy();
    void withoutAListTheHandlerShowsOneBox();

private:
    std::vector<ListRecorder::Shown> m_shown;
};

void TestPrompt::init()
{
    m_shown.clear();
    auto handler = std::make_unique<ListRecorder>();
    handler->shown = &m_shown;
    Prompt::SetHandler(std::move(handler));
}

void TestPrompt::cleanupTestCase()
{
    Prompt::SetHandler(nullptr);
}

// Four cells said by four screens while a project is filled in: nothing shown on the way, then
// one list of the four in the order said, with the most serious icon of them.
void TestPrompt::severalMessagesShowAsOneList()
{
    const QStringList said = {"셀 K7 (용량[kW] \"abc\")", "셀 F7 (Ph \"L9\")",
                              "셀 A4 (최대용량 전동기 고려시 \"x\")", "셀 E2 (부하종류 \"abc\")"};
    {
        const Prompt::GatheredMessages gathering(kHeading);
        QCOMPARE(Prompt::Message(said[0], Prompt::Buttons::Ok, Prompt::Icon::Information), Prompt::Answer::Ok);
        for (int i = 1; i < said.size(); ++i)
            Prompt::Message(said[i]);
        QVERIFY(m_shown.empty());
    }
    QCOMPARE(int(m_shown.size()), 1);
    QCOMPARE(m_shown[0].text, kHeading);
    QCOMPARE(m_shown[0].parts, said);
    QCOMPARE(m_shown[0].icon, Prompt::Icon::Exclamation);
    // Gathered once: the next message is shown at once again.
    Prompt::Message(QStringLiteral("다음"));
    QCOMPARE(int(m_shown.size()), 2);
    QVERIFY(m_shown[1].parts.isEmpty());
}

void TestPrompt::oneMessageShowsAsSaid()
{
    {
        const Prompt::GatheredMessages gathering(kHeading);
        Prompt::Message(QStringLiteral("셀 F7 (Ph \"L9\")"), Prompt::Buttons::Ok, Prompt::Icon::Information);
    }
    QCOMPARE(int(m_shown.size()), 1);
    QCOMPARE(m_shown[0].text, QStringLiteral("셀 F7 (Ph \"L9\")"));
    QVERIFY(m_shown[0].parts.isEmpty());
    QCOMPARE(m_shown[0].icon, Prompt::Icon::Information);
    // Nothing said, nothing shown.
    m_shown.clear();
    { const Prompt::GatheredMessages gathering(kHeading); }
    QVERIFY(m_shown.empty());
}

// A question needs its answer now: it is asked at once, and what was gathered waits.
void TestPrompt::questionsAreAskedAtOnce()
{
    {
        const Prompt::GatheredMessages gathering(kHeading);
        Prompt::Message(QStringLiteral("첫째"));
        QCOMPARE(Prompt::Message(QStringLiteral("저장하시겠습니까?"), Prompt::Buttons::YesNoCancel,
                                 Prompt::Icon::Question),
                 Prompt::Answer::Yes);
        QCOMPARE(int(m_shown.size()), 1);
        QCOMPARE(m_shown[0].buttons, Prompt::Buttons::YesNoCancel);
        Prompt::Message(QStringLiteral("둘째"));
    }
    QCOMPARE(int(m_shown.size()), 2);
    QCOMPARE(m_shown[1].parts, (QStringList{"첫째", "둘째"}));
}

void TestPrompt::anInnerGatheringGathersIntoTheOuter()
{
    {
        const Prompt::GatheredMessages outer(kHeading);
        Prompt::Message(QStringLiteral("첫째"));
        {
            const Prompt::GatheredMessages inner(QStringLiteral("안"));
            Prompt::Message(QStringLiteral("둘째"));
            Prompt::Message(QStringLiteral("셋째"));
        }
        QVERIFY(m_shown.empty());
    }
    QCOMPARE(int(m_shown.size()), 1);
    QCOMPARE(m_shown[0].text, kHeading);
    QCOMPARE(m_shown[0].parts, (QStringList{"첫째", "둘째", "셋째"}));
}

// A worker's message (a report run's) is no part of the gathering on the GUI thread.
void TestPrompt::anotherThreadsMessagePassesBy()
{
    {
        const Prompt::GatheredMessages gathering(kHeading);
        std::unique_ptr<QThread> worker(QThread::create([] { Prompt::Message(QStringLiteral("작업")); }));
        worker->start();
        QVERIFY(worker->wait(10000));
        QCOMPARE(int(m_shown.size()), 1);
        QCOMPARE(m_shown[0].text, QStringLiteral("작업"));
        Prompt::Message(QStringLiteral("화면"));
    }
    QCOMPARE(int(m_shown.size()), 2);
    QCOMPARE(m_shown[1].text, QStringLiteral("화면"));
}

// A handler that shows no lists of its own (the console's, a test's) gets one message of the
// heading and the parts, blank lines between them.
void TestPrompt::withoutAListTheHandlerShowsOneBox()
{
    class BoxOnly final : public Prompt::DecliningHandler
    {
    public:
        QStringList* texts = nullptr;
        Prompt::Answer message(const QString& text, Prompt::Buttons, Prompt::Icon) override
        {
            texts->append(text);
            return Prompt::Answer::Ok;
        }
        [[noreturn]] void exitProgram(int) override { throw Prompt::ProgramExit{0}; }
    };
    QStringList texts;
    auto handler = std::make_unique<BoxOnly>();
    handler->texts = &texts;
    Prompt::SetHandler(std::move(handler));
    {
        const Prompt::GatheredMessages gathering(kHeading);
        Prompt::Message(QStringLiteral("첫째"));
        Prompt::Message(QStringLiteral("둘째\n둘째의 둘째 줄"));
    }
    QCOMPARE(texts, QStringList{kHeading + QStringLiteral("\n\n첫째\n\n둘째\n둘째의 둘째 줄")});
}

QTEST_GUILESS_MAIN(TestPrompt)
#include "tst_prompt.moc"
