// The PDF conversion request against a loopback HTTPS server (Python's ssl module, with a
// certificate authority made for the test run): the exact multipart body, the answers, and no
// report for a server whose certificate is not for the host.
#include "common/localhttpserver.h"
#include "common/loopbackproxy.h"
#include "common/notafile.h"
#include "common/recordingprompt.h"
#include "common/testcerts.h"
#include "common/testpaths.h"
#include "common/testsupport.h"
#include "reportfixture.h"

#include "app/core/sevrin.h"
#include "platform/regularfile.h"
#include "report/core/pdfconvert.h"
#include "report/core/reportdriver.h"
#include "report/gui/outputdlg.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QProcess>
#include <QScopeGuard>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A time limit no answer on the loopback comes near, however busy the machine.
constexpr int kGenerousMs = 60000;

}  // namespace

class TestTopdf : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void requestCarriesTheExactBody();
    void answers_data();
    void answers();
    void cancelAbortsAWaitingRequest();
    void missingWorkbookSendsNothing();
    void untrustedServerGetsNothing_data();
    void untrustedServerGetsNothing();
    void goesThroughTheSystemProxy();
    void dialogCancelAbortsTheConversion();
    void refusedWriteKeepsTheOldPdf_data();
    void refusedWriteKeepsTheOldPdf();
    void pdfPlaceThatTakesNoFileSendsNothing_data();
    void pdfPlaceThatTakesNoFileSendsNothing();
    void pdfPlaceThatTurnsIntoALinkIsNotWrittenThrough();

private:
    // Starts the server in `mode` with one of the run's certificates (for 127.0.0.1 unless
    // said otherwise); its port, 0 when it did not start.
    quint16 StartServer(const QString& mode, const QString& certificate = QStringLiteral("loopback"));
    QByteArray Recorded(const QString& what) { return ReadFile(m_record.path() + QLatin1Char('/') + what); }

    QTemporaryDir m_certs;
    QTemporaryDir m_record;
    QTemporaryDir m_out;
    QProcess m_server;
    RecordingPrompt* m_prompt = nullptr;
    ReportRunSettings m_settings;
    QString m_report;
};

void TestTopdf::initTestCase()
{
    if (!QSslSocket::supportsSsl())
        QSKIP("no TLS backend");
    // A certificate authority for this run, trusted, and the certificates it issued.
    QString error;
    QVERIFY2(MakeTestCertificates(m_certs.path(), &error), qPrintable(error));
    QVERIFY(TrustTestAuthority(m_certs.path()));
}

void TestTopdf::init()
{
    m_prompt = RecordingPrompt::Install();
    theApp.ReportStopFlag = 0;
    m_settings = ReportRunSettings{};
    m_settings.serverHost = QStringLiteral("127.0.0.1");
    // An answer comes long before; only a request that hangs reaches it.
    m_settings.pdfTimeoutMs = kGenerousMs;
    // A Hangul file name: the body carries it in the Korean code page.
    m_report = m_out.path() + QStringLiteral("/공장_1210_093005.xlsx");
    QVERIFY(WriteFile(m_report, QByteArray("PK\x03\x04 workbook bytes \r\n--\x00\xff end", 32)));
    QFile::remove(PdfPathOf(m_report));
    for (const QString& f : QDir(m_record.path()).entryList(QDir::Files))
        QFile::remove(m_record.path() + QLatin1Char('/') + f);
}

void TestTopdf::cleanup()
{
    if (m_server.state() != QProcess::NotRunning) {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
    theApp.ReportStopFlag = 1;
}

quint16 TestTopdf::StartServer(const QString& mode, const QString& certificate)
{
    const QString script = TestDataDir() + QStringLiteral("/report/topdf_server.py");
    m_server.start(QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                          : QStringLiteral("python3"),
                   {script, m_certs.filePath(certificate + QStringLiteral(".pem")),
                    m_certs.filePath(certificate + QStringLiteral(".key")), mode, m_record.path()});
    if (!m_server.waitForReadyRead(kPatienceMs))
        return 0;
    return quint16(m_server.readLine().trimmed().toUInt());
}

void TestTopdf::requestCarriesTheExactBody()
{
    m_settings.serverPort = StartServer(QStringLiteral("ok"));
    QVERIFY(m_settings.serverPort != 0);
    QCOMPARE(ConvertToPdf(m_report, m_settings), PdfResult::Saved);

    const QByteArray head = Recorded(QStringLiteral("head1.bin"));
    const QByteArray body = Recorded(QStringLiteral("body1.bin"));
    QVERIFY(head.startsWith("POST /topdf HTTP/1.1\r\n"));
    QVERIFY(head.contains("\r\nUser-Agent: Mozilla/5.0 (Windows NT 6.1; WOW64; Trident/7.0; rv:11.0)  like Gecko\r\n"));
    const QByteArray boundary = TopdfBoundary();
    QCOMPARE(boundary.size(), 32);
    for (char ch : boundary)
        QVERIFY(QChar::fromLatin1(ch).isLetterOrNumber());
    QVERIFY(head.contains("\r\nContent-Type: multipart/form-data; boundary=" + boundary + "\r\n"));
    QVERIFY(head.contains("\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n"));

    // The body written out by hand; "공장" in the Korean code page is b0 f8 c0 e5.
    const QByteArray name = QByteArray::fromHex("b0f8c0e5") + "_1210_093005.xlsx";
    const QByteArray path = m_out.path().toUtf8() + "/" + name;
    const QByteArray expected = "--" + boundary +
                                "\r\nContent-Disposition: form-data; name=\"filename\"\r\n\r\n" + name +
                                "\r\n--" + boundary +
                                "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" + path +
                                "\"\r\nContent-Type: application/octet-stream\r\n"
                                "Content-Transfer-Encoding: binary\r\n\r\n" +
                                ReadFile(m_report) + "\r\n--" + boundary + "--\r\n";
    QCOMPARE(body, expected);
}

void TestTopdf::answers_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message");  // the start of the one message, empty for none
    QTest::newRow("200 with a PDF") << "ok" << int(PdfResult::Saved) << "";
    QTest::newRow("500") << "500" << int(PdfResult::ServerError) << "PDF 변환에 실패했습니다. (서버 응답 500)";
    QTest::newRow("200 without a body") << "empty" << int(PdfResult::EmptyAnswer) << "PDF 변환 결과가 비어 있습니다.";
    QTest::newRow("no answer: timeout") << "hang" << int(PdfResult::NetworkError) << "PDF 변환 서버와 통신하지 못했습니다.";
    QTest::newRow("connection reset") << "reset" << int(PdfResult::NetworkError) << "PDF 변환 서버와 통신하지 못했습니다.";
    // An answer longer than the cap is not taken in (the 18-byte answer against a cap of 10).
    QTest::newRow("answer over the cap") << "ok (cap 10)" << int(PdfResult::TooLarge)
                                         << "PDF 변환 결과가 너무 커서 받지 않았습니다.";
}

void TestTopdf::answers()
{
    QFETCH(QString, mode);
    QFETCH(int, result);
    QFETCH(QString, message);
    // An older PDF of the same name: replaced by a good answer, left alone otherwise.
    const QString pdf = PdfPathOf(m_report);
    QVERIFY(WriteFile(pdf, "old"));
    if (mode.endsWith(QLatin1String(" (cap 10)"))) {
        mode = mode.section(QLatin1Char(' '), 0, 0);
        m_settings.pdfMaxBytes = 10;
    }
    m_settings.serverPort = StartServer(mode);
    QVERIFY(m_settings.serverPort != 0);
    // The server that never answers holds the connection for 120 s: the request has to end it
    // by its own timeout, short here, and well before the server would.
    const bool hangs = mode == QLatin1String("hang");
    if (hangs)
        m_settings.pdfTimeoutMs = 5000;
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(int(ConvertToPdf(m_report, m_settings)), result);
    if (hangs)
        QVERIFY2(clock.elapsed() < kGenerousMs, "the request has a timeout");
    QVERIFY(!Recorded(QStringLiteral("body1.bin")).isEmpty());
    if (message.isEmpty()) {
        QCOMPARE(m_prompt->messages, QStringList());
        QCOMPARE(ReadFile(pdf), QByteArray("%PDF-1.4 converted"));
        QCOMPARE(m_prompt->openedWithDefault, QStringList({pdf}));
    } else {
        QCOMPARE(m_prompt->messages.size(), 1);
        QVERIFY2(m_prompt->messages.first().startsWith(message), qPrintable(m_prompt->messages.first()));
        QCOMPARE(ReadFile(pdf), QByteArray("old"));
        QVERIFY(m_prompt->openedWithDefault.isEmpty());
    }
}

void TestTopdf::refusedWriteKeepsTheOldPdf_data()
{
    QTest::addColumn<QString>("mode");  // the server's answer
    QTest::addColumn<int>("limit");     // the file-size limit, KB
    QTest::newRow("every write refused") << QStringLiteral("ok") << 0;
    // A PDF of 100 KB under a limit of 16 KB: its first bytes written, then the write refused.
    QTest::newRow("refused part-way") << QStringLiteral("large") << 16;
}

// A PDF the disk refuses to take (full, over quota): said, and the older PDF stays whole (the
// refused write is not left in the buffer to be committed as an empty file).
void TestTopdf::refusedWriteKeepsTheOldPdf()
{
    QFETCH(QString, mode);
    QFETCH(int, limit);
    const QString pdf = PdfPathOf(m_report);
    QVERIFY(WriteFile(pdf, "old"));
    m_settings.serverPort = StartServer(mode);
    QVERIFY(m_settings.serverPort != 0);
    PdfResult result = PdfResult::Saved;
    {
        FileWritesRefused refused(qint64(limit) * 1024);
        result = ConvertToPdf(m_report, m_settings);
    }
    QCOMPARE(int(result), int(PdfResult::WriteError));
    // A file-size limit refuses it: the cause and the file are named.
    QCOMPARE(m_prompt->messages, QStringList{QStringLiteral("PDF 파일을 저장하지 못했습니다.\n") + pdf +
                                             QStringLiteral("\n원인: 파일 크기 제한에 걸렸습니다: ") + pdf +
                                             QStringLiteral("\n이번 저장으로 바뀐 파일은 없습니다.")});
    QCOMPARE(ReadFile(pdf), QByteArray("old"));
    QVERIFY(m_prompt->openedWithDefault.isEmpty());
}

// The PDF's name stands for no file a save may replace (a folder, a FIFO, a link to a device,
// a link that leads nowhere): refused as every save refuses it, with the message of a PDF not
// saved, before the report is sent; nothing is written through it or created where it points.
// An oversized regular file is a file like any other, replaced by the PDF.
void TestTopdf::pdfPlaceThatTakesNoFileSendsNothing_data()
{
    QTest::addColumn<int>("kind");
    for (const auto& [name, kind] : NotAFileKinds())
        if (kind != NotAFile::Oversize)
            QTest::newRow(name) << int(kind);
}

void TestTopdf::pdfPlaceThatTakesNoFileSendsNothing()
{
    QFETCH(int, kind);
    const QString pdf = PdfPathOf(m_report);
    QVERIFY(MakeNotAFile(pdf, NotAFile(kind), kMaxWorkbookBytes));
    m_settings.serverPort = StartServer(QStringLiteral("ok"));
    QVERIFY(m_settings.serverPort != 0);
    QCOMPARE(int(ConvertToPdf(m_report, m_settings)), int(PdfResult::WriteError));
    QCOMPARE(m_prompt->messages,
             QStringList{QStringLiteral("PDF 파일을 저장하지 못했습니다.\n") + pdf +
                         QStringLiteral("\n원인: 일반 파일이 아닌 것(링크, 폴더, 장치)이 그 이름으로 있습니다: ") + pdf +
                         QStringLiteral("\n이번 저장으로 바뀐 파일은 없습니다.")});
    QVERIFY(m_prompt->openedWithDefault.isEmpty());
    const QString change = NotAFileChange(pdf, NotAFile(kind), kMaxWorkbookBytes);
    QVERIFY2(change.isEmpty(), qPrintable(change));
    QFile::remove(pdf);
    QDir(pdf).removeRecursively();
    // A request after it is the server's first: nothing was sent before.
    m_prompt->messages.clear();
    QCOMPARE(ConvertToPdf(m_report, m_settings), PdfResult::Saved);
    QCOMPARE(QDir(m_record.path()).entryList(QDir::Files), QStringList({"body1.bin", "head1.bin"}));
}

// The PDF's place is looked at again when the answer is in: a link to nothing put there while
// the server converts is refused, and no file is created where it points.
void TestTopdf::pdfPlaceThatTurnsIntoALinkIsNotWrittenThrough()
{
    const QString pdf = PdfPathOf(m_report);
    const QString pointed = m_out.path() + QStringLiteral("/pointed.pdf");
    QFile::remove(pointed);
    m_settings.serverPort = StartServer(QStringLiteral("gated"));
    QVERIFY(m_settings.serverPort != 0);
    // Once the server holds the request, the link goes in and the server may answer.
    QByteArray said;
    const QMetaObject::Connection place = connect(&m_server, &QProcess::readyReadStandardOutput, this, [&] {
        said += m_server.readAll();
        if (said.contains("request 1\n") && !QFileInfo(pdf).isSymLink()) {
            QFile::link(pointed, pdf);
            WriteFile(m_record.path() + QStringLiteral("/release"), "");
        }
    });
    const auto stopListening = qScopeGuard([&place] { QObject::disconnect(place); });
    QCOMPARE(int(ConvertToPdf(m_report, m_settings)), int(PdfResult::WriteError));
    QVERIFY(said.contains("request 1\n"));
    QCOMPARE(m_prompt->messages,
             QStringList{QStringLiteral("PDF 파일을 저장하지 못했습니다.\n") + pdf +
                         QStringLiteral("\n원인: 일반 파일이 아닌 것(링크, 폴더, 장치)이 그 이름으로 있습니다: ") + pdf +
                         QStringLiteral("\n이번 저장으로 바뀐 파일은 없습니다.")});
    QCOMPARE(QFileInfo(pdf).symLinkTarget(), pointed);
    QVERIFY(!QFileInfo::exists(pointed));
    QVERIFY(m_prompt->openedWithDefault.isEmpty());
    QFile::remove(pdf);
}

void TestTopdf::cancelAbortsAWaitingRequest()
{
    m_settings.serverPort = StartServer(QStringLiteral("hang"));
    QVERIFY(m_settings.serverPort != 0);
    // "취소" in the report dialog sets the stop flag while the answer is awaited: once the
    // server has the request (it says so on its output). The server would hold the connection
    // for 120 s and the timeout is a minute: the stop alone ends the wait.
    QByteArray said;
    const QMetaObject::Connection cancel = connect(&m_server, &QProcess::readyReadStandardOutput, this, [&] {
        said += m_server.readAll();
        if (said.contains("request 1\n"))
            theApp.ReportStopFlag = 1;
    });
    const auto stopListening = qScopeGuard([&cancel] { QObject::disconnect(cancel); });
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(ConvertToPdf(m_report, m_settings), PdfResult::Stopped);
    QVERIFY2(clock.elapsed() < kGenerousMs / 2, "the stop ends the wait, not the timeout");
    QVERIFY(!Recorded(QStringLiteral("body1.bin")).isEmpty());
    QVERIFY(m_prompt->messages.isEmpty());
    QVERIFY(!QFileInfo::exists(PdfPathOf(m_report)));
}

void TestTopdf::missingWorkbookSendsNothing()
{
    m_settings.serverPort = StartServer(QStringLiteral("ok"));
    QVERIFY(m_settings.serverPort != 0);
    QCOMPARE(ConvertToPdf(m_out.path() + QStringLiteral("/missing.xlsx"), m_settings), PdfResult::NoWorkbook);
    // A name that is no regular file in the report's place is not read (a FIFO would wait for
    // a writer, /dev/zero never ends) and nothing is sent.
    for (const auto& [name, kind] : NotAFileKinds()) {
        const QString odd = m_out.path() + QStringLiteral("/odd-%1.xlsx").arg(int(kind));
        QVERIFY2(MakeNotAFile(odd, kind, kMaxWorkbookBytes), name);
        QCOMPARE(ConvertToPdf(odd, m_settings), PdfResult::NoWorkbook);
        QCOMPARE(NotAFileChange(odd, kind, kMaxWorkbookBytes), QString());
    }
    QVERIFY(m_prompt->messages.isEmpty());
    // A request after it: the server takes connections one after the other, so anything the
    // first call sent would be recorded before this one. Only this one is.
    QCOMPARE(ConvertToPdf(m_report, m_settings), PdfResult::Saved);
    QCOMPARE(QDir(m_record.path()).entryList(QDir::Files), QStringList({"body1.bin", "head1.bin"}));
    QVERIFY(Recorded(QStringLiteral("body1.bin")).contains(ReadFile(m_report)));
    QVERIFY(m_prompt->messages.isEmpty());
}

void TestTopdf::untrustedServerGetsNothing_data()
{
    QTest::addColumn<QString>("certificate");
    // A certificate a trusted authority issued for another host: anyone holding one could
    // pose as the conversion server and receive the report.
    QTest::newRow("trusted, for another host") << "othername";
    QTest::newRow("self-signed") << "selfsigned";
}

void TestTopdf::untrustedServerGetsNothing()
{
    QFETCH(QString, certificate);
    m_settings.serverPort = StartServer(QStringLiteral("ok"), certificate);
    QVERIFY(m_settings.serverPort != 0);
    QCOMPARE(ConvertToPdf(m_report, m_settings), PdfResult::NetworkError);
    QCOMPARE(m_prompt->messages.size(), 1);
    QVERIFY2(m_prompt->messages.first().startsWith(QStringLiteral("PDF 변환 서버와 통신하지 못했습니다.")),
             qPrintable(m_prompt->messages.first()));
    QVERIFY(!QFileInfo::exists(PdfPathOf(m_report)));
    // The server saw the connection end without a request: the handshake was refused before
    // any byte of the report went out.
    QByteArray said;
    QTRY_VERIFY_WITH_TIMEOUT((said += m_server.readAllStandardOutput()).contains("no request\n"), kGenerousMs);
    QVERIFY2(!said.contains("request 1"), said.constData());
    QVERIFY(QDir(m_record.path()).entryList(QDir::Files).isEmpty());
}

void TestTopdf::goesThroughTheSystemProxy()
{
    // The system configuration names a proxy (a loopback test server that refuses tunnels),
    // as the update and notice requests see it.
    LoopbackSystemProxy proxy;
    QVERIFY(proxy.listening());

    // A server by name: the request asks the proxy for a tunnel instead of going out directly.
    // The proxy refuses at once; the long timeout only keeps a busy machine from cutting in.
    m_settings.serverHost = QStringLiteral("pdf.sevrin.invalid");
    m_settings.serverPort = 9300;
    QCOMPARE(ConvertToPdf(m_report, m_settings), PdfResult::NetworkError);
    VerifyOneTunnelRequest(proxy, "pdf.sevrin.invalid:9300");
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(m_prompt->messages.size(), 1);
    QVERIFY(m_prompt->messages.first().startsWith(QStringLiteral("PDF 변환 서버와 통신하지 못했습니다.")));
    QVERIFY(!QFileInfo::exists(PdfPathOf(m_report)));

    // A loopback server is reached directly, whatever the proxy settings.
    m_settings.serverHost = QStringLiteral("127.0.0.1");
    m_settings.serverPort = StartServer(QStringLiteral("ok"));
    QVERIFY(m_settings.serverPort != 0);
    QCOMPARE(ConvertToPdf(m_report, m_settings), PdfResult::Saved);
    QCOMPARE(proxy.requests().size(), 1);
}

void TestTopdf::dialogCancelAbortsTheConversion()
{
    // The whole road: "출력하기", the worker saves the report, the confirmation, mode 3 sends it
    // and waits; "취소" in the dialog ends the wait and the dialog closes by itself.
    ReportProgramFolder folder;
    WriterLog log;
    RegisterFakeWriters(log);
    m_settings.serverPort = StartServer(QStringLiteral("hang"));
    QVERIFY(m_settings.serverPort != 0);
    m_settings.printMode = 3;
    m_prompt->confirmAnswers.push_back(true);

    COutputDlg dlg;
    dlg.ReportChoices = {0, 0, 0, 1, 0, 0, 0, 0, 0};
    dlg.SetRunSettings(m_settings);
    dlg.show();
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("1009")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!Recorded(QStringLiteral("body1.bin")).isEmpty(), kGenerousMs);
    QVERIFY(dlg.isVisible());
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("2")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!dlg.isVisible(), kGenerousMs / 2);
    ClearReportSheetWriters();

    QCOMPARE(m_prompt->confirmTexts, QStringList({"저장된 파일을 출력 합니다."}));
    QCOMPARE(m_prompt->messages, QStringList({"자동 종료 됩니다."}));
    // The request carried the saved report; no PDF was kept.
    const QStringList files = folder.outFiles();
    QCOMPARE(files.size(), 1);
    QVERIFY(files.first().endsWith(QStringLiteral(".xlsx")));
    QVERIFY(Recorded(QStringLiteral("body1.bin")).contains(ReadFile(folder.outFolder() + QLatin1Char('/') + files.first())));
    QVERIFY(m_prompt->openedWithDefault.isEmpty());
}

QTEST_MAIN(TestTopdf)
#include "tst_topdf.moc"
