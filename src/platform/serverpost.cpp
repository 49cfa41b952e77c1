/*
 * Posts a form to a configured server and returns its decoded answer, synchronously. MakeUrl turns
 * the host setting into an https address, or into an http one only for a loopback host.
 * PostFormToServer sets up the request and proxy, caps the answer's size, then runs a local event
 * loop that ends on finish or on a timer's abort, and decodes the body only for status 200 with no
 * error and no cap hit. Every failure yields an empty string.
 */
#include "serverpost.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>

namespace {

bool IsLoopbackHost(const QString& host)
{
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    QHostAddress addr;
    return addr.setAddress(host) && addr.isLoopback();
}

// Builds the request address; invalid when the host is empty or not allowed.
QUrl MakeUrl(const QString& path, const QString& hostSetting, quint16 port)
{
    QString host = hostSetting.trimmed();
    QString scheme = QStringLiteral("https");
    if (host.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive)) {
        host = host.mid(7);
        scheme = QStringLiteral("http");
    } else if (host.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive)) {
        host = host.mid(8);
    }
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    if (host.isEmpty())
        return QUrl();
    // Plain http is allowed only to a loopback host.
    if (scheme == QLatin1String("http") && !IsLoopbackHost(host))
        return QUrl();
    QUrl url;
    url.setScheme(scheme);
    url.setHost(host);
    url.setPort(port);
    // A path "check" becomes "/check".
    url.setPath(path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path);
    // A host that QUrl rejects gives an invalid address, and so no request.
    return url.isValid() ? url : QUrl();
}

}  // namespace

QNetworkProxy ServerProxyFor(const QUrl& url)
{
    // Loopback requests never go through a proxy.
    if (IsLoopbackHost(url.host()))
        return QNetworkProxy(QNetworkProxy::NoProxy);
    const QList<QNetworkProxy> proxies =
        QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url));
    // The first proxy of a usable type wins; other types are skipped, and if none is usable, no
    // proxy.
    for (const QNetworkProxy& p : proxies) {
        if (p.type() == QNetworkProxy::HttpProxy || p.type() == QNetworkProxy::Socks5Proxy ||
            p.type() == QNetworkProxy::NoProxy)
            return p;
    }
    return QNetworkProxy(QNetworkProxy::NoProxy);
}

QByteArray ServerPostUserAgent()
{
    // Two blanks before "like", as the server has always seen it.
    return QByteArrayLiteral("Mozilla/5.0 (Windows NT 6.1; WOW64; Trident/7.0; rv:11.0)  like Gecko");
}

bool HeadersNameUtf8(const QByteArray& headers)
{
    // Only these four exact spellings match; "Charset=Utf-8" does not.
    return headers.contains("charset=UTF-8") || headers.contains("charset=utf-8") ||
           headers.contains("CHARSET=UTF-8") || headers.contains("CHARSET=utf-8");
}

QString DecodeServerAnswer(const QByteArray& body, bool utf8)
{
    QString text;
    if (utf8) {
        text = QString::fromUtf8(body);
    } else {
        // CP949 is tried first, then EUC-KR, then the local 8-bit encoding if neither decoder is
        // available.
        QStringDecoder cp949("CP949");
        if (!cp949.isValid())
            cp949 = QStringDecoder("EUC-KR");
        text = cp949.isValid() ? QString(cp949(body)) : QString::fromLocal8Bit(body);
    }
    // The line breaks are dropped, so "a\r\nb" becomes "ab".
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

void CapAnswerSize(QNetworkReply* reply, qint64 maxBytes, bool* tooLarge)
{
    // The reply is the context object, so the connection ends with the reply; an unknown total is
    // -1 and never trips the cap.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, maxBytes, tooLarge](qint64 received, qint64 total) {
                         if (received > maxBytes || total > maxBytes) {
                             *tooLarge = true;
                             reply->abort();
                         }
                     });
}

QString PostFormToServer(const QString& path, const QString& host, quint16 port,
                         const QString& body, int timeoutMs)
{
    const QUrl url = MakeUrl(path, host, port);
    // Without an application instance there is no event loop to wait in, so the answer is empty.
    if (!url.isValid() || !QCoreApplication::instance())
        return QString();

    QNetworkAccessManager manager;
    manager.setProxy(ServerProxyFor(url));
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setRawHeader("User-Agent", ServerPostUserAgent());
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Redirects are not followed; a 3xx answer is not 200 and gives an empty text.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setRawHeader("Connection", "Keep-Alive");
    // Covers a stalled transfer; the timer below bounds the whole request.
    request.setTransferTimeout(timeoutMs);

    // Every certificate fault is left as it is, a certificate issued for another name included:
    // the handshake fails before the request is sent. Whoever holds any valid certificate could
    // otherwise pose as the maker's server and answer the update and notice queries.
    QNetworkReply* reply = manager.post(request, body.toUtf8());
    bool tooLarge = false;
    CapAnswerSize(reply, kMaxServerAnswerBytes, &tooLarge);

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    // Aborting makes the reply emit finished, which quits the loop.
    QObject::connect(&timer, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    // A reply already finished would never emit finished again, so the loop is entered only while
    // it is pending.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();

    QString answer;
    // Status is 0 when no HTTP response came at all.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && status == 200 && !tooLarge) {
        QByteArray headers;
        // All headers are joined into one text, so a charset named in any header is found.
        for (const auto& pair : reply->rawHeaderPairs())
            headers += pair.first + ": " + pair.second + "\r\n";
        answer = DecodeServerAnswer(reply->readAll(), HeadersNameUtf8(headers));
    }
    // Deleted before the manager goes out of scope, with no event loop left to run a deferred
    // deletion.
    delete reply;
    return answer;
}
