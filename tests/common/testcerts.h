#pragma once
// Certificates for the HTTPS tests, made with openssl for one test run in a folder the test
// owns, and the trust in their authority.
#include <QString>

// Makes in `dir`, each as NAME.pem with its key NAME.key:
//   ca          an authority made for the run (trusted once TrustTestAuthority ran)
//   loopback    issued by it for 127.0.0.1 (subject and alternative name): the right name
//   othername   issued by it for "other.name.test": a connection to 127.0.0.1 sees a
//               certificate for another host
//   selfsigned  for 127.0.0.1 but issued by itself: trusted by nobody
// False with `error` set when openssl is missing or fails.
bool MakeTestCertificates(const QString& dir, QString* error);

// Adds the authority of `dir` to the default TLS configuration of this process.
bool TrustTestAuthority(const QString& dir);
