/*
 * Builds a throwaway certificate authority and three server certificates by running the openssl
 * command in a test's folder, then makes this process trust that authority. MakeTestCertificates
 * must run first. Issue signs with the ca.pem and ca.key that the first openssl call writes, and
 * TrustTestAuthority reads ca.pem from the same folder. Each chain of `&&` stops at the first
 * failing step, leaving that step's message in `error`.
 */
#include "testcerts.h"

#include "testsupport.h"

#include <QDir>
#include <QList>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QStringList>

namespace {

bool RunOpenssl(const QStringList& args, const QString& dir, QString* error)
{
    QProcess p;
    p.setWorkingDirectory(dir);
    p.start(QStringLiteral("openssl"), args);
    // Success requires openssl to start, finish within kPatienceMs, exit normally and return 0.
    // Otherwise `error` gets the command line, Qt's process error text and openssl's stderr.
    if (p.waitForFinished(kPatienceMs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return true;
    *error = QStringLiteral("openssl %1: %2 %3")
                 .arg(args.join(QLatin1Char(' ')), p.errorString(),
                      QString::fromLocal8Bit(p.readAllStandardError()));
    return false;
}

// A certificate for `subject` issued by the run's authority, with `altNames` as its
// subject alternative names.
bool Issue(const QString& dir, const QString& name, const QString& subject, const QString& altNames,
           QString* error)
{
    // The alternative name goes through an extension file because `x509 -req` adds extensions only
    // from `-extfile`. Relative names resolve because openssl runs inside `dir`, and
    // `-CAcreateserial` writes its serial file there on the first issue.
    const QString ext = name + QStringLiteral(".ext");
    return WriteFile(QDir(dir).filePath(ext), "subjectAltName=" + altNames.toLatin1() + "\n") &&
           RunOpenssl({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", name + ".key", "-out",
                       name + ".csr", "-subj", subject},
                      dir, error) &&
           RunOpenssl({"x509", "-req", "-in", name + ".csr", "-CA", "ca.pem", "-CAkey", "ca.key",
                       "-CAcreateserial", "-out", name + ".pem", "-days", "2", "-extfile", ext},
                      dir, error);
}

}  // namespace

bool MakeTestCertificates(const QString& dir, QString* error)
{
    return RunOpenssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out",
                       "ca.pem", "-days", "2", "-subj", "/CN=Sevrin test CA"},
                      dir, error) &&
           Issue(dir, QStringLiteral("loopback"), QStringLiteral("/CN=127.0.0.1"),
                 QStringLiteral("IP:127.0.0.1"), error) &&
           Issue(dir, QStringLiteral("othername"), QStringLiteral("/CN=other.name.test"),
                 QStringLiteral("DNS:other.name.test"), error) &&
           RunOpenssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "selfsigned.key",
                       "-out", "selfsigned.pem", "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                       "subjectAltName=IP:127.0.0.1"},
                      dir, error);
}

bool TrustTestAuthority(const QString& dir)
{
    const QList<QSslCertificate> ca = QSslCertificate::fromPath(QDir(dir).filePath(QStringLiteral("ca.pem")));
    // Exactly one certificate is expected; a missing or unparsable ca.pem yields none.
    if (ca.size() != 1)
        return false;
    // Only TLS configurations made after this call pick up the added authority.
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.addCaCertificate(ca.first());
    QSslConfiguration::setDefaultConfiguration(config);
    return true;
}
