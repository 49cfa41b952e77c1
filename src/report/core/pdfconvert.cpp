#include "report/core/pdfconvert.h"

#include "app/core/sevrin.h"
#include "platform/paths.h"
#include "platform/regularfile.h"
#include "platform/serverpost.h"
#include "platform/stagedfile.h"
#include "report/core/guithread.h"
#include "report/core/reportdriver.h"
#include "platform/savefailure.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QStringEncoder>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace {

// The texts of the request in the Korean Windows code page; UTF-8 where the platform has no
// converter for it.
QByteArray ToAnsi(const QString& text)
{
    QStringEncoder cp949("CP949");
    if (!cp949.isValid())
        cp949 = QStringEncoder("EUC-KR");
    if (!cp949.isValid())
        return text.toUtf8();
    return cp949.encode(text);
}

QUrl TopdfUrl(const QString& hostSetting, quint16 port)
{
    QString host = hostSetting.trimmed();
    if (host.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive))
        host = host.mid(8);
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    if (host.isEmpty() || host.contains(QLatin1Char('/')) || host.contains(QLatin1Char(':')))
        return QUrl();
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(host);
    url.setPort(port);
    url.setPath(QStringLiteral("/topdf"));
    return url.isValid() ? url : QUrl();
}

}  // namespace

QByteArray TopdfBoundary()
{
    return QByteArrayLiteral("7dE3aQ9sLk2Vx8Rb0Nw4Pz6Hc1Ty5Gm3");
}

QByteArray BuildTopdfBody(const QString& fileName, const QString& fullPath,
                          const QByteArray& workbook)
{
    const QString b = QString::fromLatin1(TopdfBoundary());
    const QString head =
        QStringLiteral("--%1\r\nContent-Disposition: form-data; name=\"filename\"\r\n\r\n%2\r\n")
            .arg(b, fileName) +
        QStringLiteral("--%1\r\nContent-Disposition: form-data; name=\"file\"; filename=\"%2\"\r\n")
            .arg(b, fullPath) +
        QStringLiteral("Content-Type: application/octet-stream\r\n") +
        QStringLiteral("Content-Transfer-Encoding: binary\r\n\r\n");
    const QString tail = QStringLiteral("\r\n--%1--\r\n").arg(b);
    QByteArray body = ToAnsi(head);
    body.reserve(body.size() + workbook.size() + tail.size());
    body += workbook;
    body += ToAnsi(tail);
    return body;
}

QString PdfPathOf(const QString& reportPath)
{
    const int dot = reportPath.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? reportPath : reportPath.left(dot)) + QStringLiteral(".pdf");
}

PdfResult ConvertToPdf(const QString& reportPath, const ReportRunSettings& settings)
{
    // The report just saved, read as every workbook is: a regular file below the cap.
    QByteArray bytes;
    if (ReadRegularFile(reportPath, kMaxWorkbookBytes, &bytes) != FileReadStatus::Ok)
        return PdfResult::NoWorkbook;
    const QUrl url = TopdfUrl(settings.serverHost, settings.serverPort);
    if (!url.isValid()) {
        GuiPrompt::Message(QObject::tr("PDF 변환 서버가 설정되어 있지 않습니다."));
        return PdfResult::NoServer;
    }
    // The PDF is saved as every file is: never into a folder, device or FIFO, nor through a
    // link that leads to nothing. Looked at before the report is sent, so that a PDF that
    // cannot be kept costs no upload, and again before the write.
    const QString pdfPath = PdfPathOf(reportPath);
    const auto refusePdf = [&pdfPath] {
        GuiPrompt::Message(RefusedSaveText(QObject::tr("PDF 파일을 저장하지 못했습니다."), {pdfPath}));
        return PdfResult::WriteError;
    };
    if (!SaveTargetWritable(pdfPath))
        return refusePdf();
    const QByteArray body = BuildTopdfBody(GetFileNameOfPath(reportPath), reportPath, bytes);
    bytes.clear();

    QNetworkAccessManager manager;
    // The same access as the other requests to the maker's server: behind a company proxy
    // the conversion must not try to go out directly.
    manager.setProxy(ServerProxyFor(url));
    QNetworkRequest request(url);
    request.setRawHeader("User-Agent", ServerPostUserAgent());
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArray("multipart/form-data; boundary=") + TopdfBoundary());
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setRawHeader("Connection", "Keep-Alive");
    request.setTransferTimeout(settings.pdfTimeoutMs);

    // No certificate fault is ignored, a certificate issued for another name included: the
    // handshake fails and the report never leaves the machine for a server posing as ours.
    std::unique_ptr<QNetworkReply> reply(manager.post(request, body));
    bool tooLarge = false;
    CapAnswerSize(reply.get(), settings.pdfMaxBytes, &tooLarge);

    bool stopped = false;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply.get(), &QNetworkReply::abort);
    // "취소" in the report dialog ends the wait.
    QTimer stopPoll;
    QObject::connect(&stopPoll, &QTimer::timeout, reply.get(), [&stopped, r = reply.get()] {
        if (theApp.ReportStopFlag.load() == 1) {
            stopped = true;
            r->abort();
        }
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(settings.pdfTimeoutMs);
    stopPoll.start(100);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();
    stopPoll.stop();

    if (stopped)
        return PdfResult::Stopped;
    if (tooLarge) {
        GuiPrompt::Message(QObject::tr("PDF 변환 결과가 너무 커서 받지 않았습니다."));
        return PdfResult::TooLarge;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 0) {
        GuiPrompt::Message(QObject::tr("PDF 변환 서버와 통신하지 못했습니다.\n%1").arg(reply->errorString()));
        return PdfResult::NetworkError;
    }
    if (status != 200) {
        GuiPrompt::Message(QObject::tr("PDF 변환에 실패했습니다. (서버 응답 %1)").arg(status));
        return PdfResult::ServerError;
    }
    const QByteArray pdf = reply->readAll();
    if (reply->error() != QNetworkReply::NoError) {
        GuiPrompt::Message(QObject::tr("PDF 변환 서버와 통신하지 못했습니다.\n%1").arg(reply->errorString()));
        return PdfResult::NetworkError;
    }
    if (pdf.isEmpty()) {
        GuiPrompt::Message(QObject::tr("PDF 변환 결과가 비어 있습니다."));
        return PdfResult::EmptyAnswer;
    }
    if (!SaveTargetWritable(pdfPath))
        return refusePdf();
    // Private until complete, then renamed into place: a refused write leaves no short file.
    StagedFile out;
    if (!out.open(pdfPath))
        return refusePdf();
    if (out.device()->write(pdf) != pdf.size()) {
        out.discardFailed();
        return refusePdf();
    }
    if (!out.close() || !out.commit())
        return refusePdf();
    if (theApp.ReportStopFlag.load() == 0 && !GuiPrompt::OpenWithDefault(pdfPath))
        GuiPrompt::Message(QObject::tr("PDF 파일을 열 프로그램을 시작하지 못했습니다.\n%1").arg(pdfPath));
    return PdfResult::Saved;
}
