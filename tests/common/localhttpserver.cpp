/*
 * A loopback test server. Listener accepts on a free port and, when given a certificate, wraps
 * each connection in a TLS socket. onNewConnection gives each socket its own request buffer and
 * counts opens and closes. onReadyRead gathers bytes until the headers and the Content-Length body
 * are in, records the Request, and then writes the reply set for that path (404 without one) and
 * closes.
 */
#include "localhttpserver.h"

#include <QHostAddress>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

// Hands out TLS sockets when a certificate is set.
class LocalHttpServer::Listener : public QTcpServer
{
public:
    explicit Listener(QObject* parent) : QTcpServer(parent) {}
    QSslCertificate certificate;
    QSslKey key;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        // With no certificate, the base class queues a plain socket.
        if (certificate.isNull()) {
            QTcpServer::incomingConnection(descriptor);
            return;
        }
        // The socket is parented to the listener, so it is freed with the listener if it is never
        // taken. A descriptor it cannot adopt is dropped, and that connection is never counted.
        auto* socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setLocalCertificate(certificate);
        socket->setPrivateKey(key);
        // No client certificate is asked for. The handshake starts after queueing, so the socket
        // may be handed out while it is still encrypting.
        socket->setPeerVerifyMode(QSslSocket::VerifyNone);
        addPendingConnection(socket);
        socket->startServerEncryption();
    }
};

LocalHttpServer::LocalHttpServer() : m_server(new Listener(this))
{
    // Port 0 lets the system pick a free port, which port() then reports.
    m_server->listen(QHostAddress::LocalHost, 0);
    connect(m_server, &QTcpServer::newConnection, this, &LocalHttpServer::onNewConnection);
}

LocalHttpServer::LocalHttpServer(const QSslCertificate& certificate, const QSslKey& key)
    : m_server(new Listener(this))
{
    m_server->certificate = certificate;
    m_server->key = key;
    m_server->listen(QHostAddress::LocalHost, 0);
    connect(m_server, &QTcpServer::newConnection, this, &LocalHttpServer::onNewConnection);
}

LocalHttpServer::~LocalHttpServer() = default;

bool LocalHttpServer::listening() const
{
    return m_server->isListening();
}

quint16 LocalHttpServer::port() const
{
    return m_server->serverPort();
}

void LocalHttpServer::setReply(const QByteArray& path, const Reply& reply)
{
    m_replies[path] = reply;
}

void LocalHttpServer::onNewConnection()
{
    // Drains every queued socket, since one signal may stand for several connections.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        // The connection's partial request lives with the connection: it goes away with the
        // socket and never reaches a later connection.
        auto buffer = std::make_shared<QByteArray>();
        // The socket is the lambda's context, so the connection goes away when the socket is
        // deleted.
        connect(socket, &QTcpSocket::readyRead, socket,
                [this, socket, buffer] { onReadyRead(socket, *buffer); });
        ++connections;
        connect(socket, &QTcpSocket::disconnected, this, [this] { ++closedConnections; });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LocalHttpServer::onReadyRead(QTcpSocket* socket, QByteArray& buf)
{
    buf += socket->readAll();
    // Not HTTP at all (a TLS handshake, say): refused at once, as a web server does, so the
    // client fails on the answer instead of waiting for its timeout.
    if (!buf.isEmpty() && (buf.front() < 'A' || buf.front() > 'Z')) {
        buf.clear();
        socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    // Waits for more data until the blank line that ends the headers has arrived.
    const int headerEnd = buf.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    const QByteArray head = buf.left(headerEnd);
    qsizetype contentLength = 0;
    // Header names match regardless of case, and 15 is the length of "content-length:". A later
    // such line overrides an earlier one, and a value that does not parse reads as 0.
    for (const QByteArray& line : head.split('\n')) {
        const QByteArray l = line.trimmed();
        if (l.toLower().startsWith("content-length:"))
            contentLength = l.mid(15).trimmed().toLongLong();
    }
    // For example, with headers ending at 40 and a Content-Length of 5, the request is complete
    // once 49 bytes are in.
    if (buf.size() < headerEnd + 4 + contentLength)
        return;

    Request req;
    // The method and path are the first two space-separated words of the request line; a shorter
    // line gives empty values.
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    req.method = requestLine.value(0);
    req.path = requestLine.value(1);
    // Keeps the lines after the request line and gives back the final CRLF that the header split
    // removed.
    req.headers = head.mid(head.indexOf("\r\n") + 2) + "\r\n";
    req.body = buf.mid(headerEnd + 4, contentLength);
    requests.append(req);
    // Emptying the buffer makes any further bytes on this connection start a new request.
    buf.clear();

    const auto it = m_replies.constFind(req.path);
    Reply reply;
    if (it != m_replies.constEnd())
        reply = *it;
    else
        reply.status = 404;
    // A silent reply writes nothing and leaves the connection open, but the request is already
    // recorded.
    if (reply.silent)
        return;
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) +
                     (reply.status == 200 ? " OK" : " Not Found") + "\r\n";
    out += reply.headers;
    out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += reply.body;
    socket->write(out);
    socket->disconnectFromHost();
}
