#pragma once

#include <QByteArray>
#include <QString>

namespace kv::platform {

// A blocking HTTP(S) GET through libcurl: certificates are verified, redirects followed,
// and a server that does not answer gives up after the time limits instead of hanging.
struct HttpResult
{
    bool ok = false;
    long status = 0;
    QByteArray body;
    QString error;
};
HttpResult HttpGet(const QString& url, const QString& userAgent, int connectTimeoutSeconds = 10,
                   int totalTimeoutSeconds = 60);

// An HTTPS-only GET for requests that carry user names and passwords: a plain http
// address, or a redirect to one, is refused before anything is sent; certificates and
// host names are verified, TLS 1.2 or later. `caFile` stands in for the system's
// certificate authorities (tests). The error text never holds the address.
HttpResult HttpsGet(const QString& url, const QString& userAgent, const QString& caFile = {},
                    int connectTimeoutSeconds = 10, int totalTimeoutSeconds = 60);

class Prompter;
// Fetches a page with an HTTP GET and returns its body as text; on failure shows the
// platform message "Request from internet failed" and returns "||||".
QString RequestFromInternet(Prompter& prompter, const QString& url);

}  // namespace kv::platform
