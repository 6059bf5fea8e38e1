/*
 * Fetches a web address with a blocking GET and returns body, status and error text in one
 * HttpResult. HttpGet and HttpsGet are thin fronts for the internal get(), differing in its
 * `secure` flag and in the address check HttpsGet makes first. Each request gets its own easy
 * handle, freed before the result is judged, so no connection or cookie carries over between
 * calls. RequestFromInternet builds on HttpGet and turns a failure into a message and a fixed
 * string.
 */
#include "platform/HttpClient.h"

#include "platform/Prompter.h"

#include <curl/curl.h>

namespace kv::platform {

namespace {

// libcurl calls this once per chunk received, so it must append, not assign. Returning any other
// number than the bytes offered makes libcurl abort the transfer as a write error.
size_t appendBody(char* data, size_t size, size_t count, void* target)
{
    static_cast<QByteArray*>(target)->append(data, qsizetype(size * count));
    return size * count;
}

// libcurl wants one global initialisation before any handle; the static makes it once.
void ensureCurl()
{
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(ready);
}

// One GET. `secure` keeps the request and every redirect on https with verified
// certificates and host names (TLS 1.2 or later), and keeps the address out of the error
// text: libcurl's own error buffer names the host, its code's text does not.
HttpResult get(const QString& url, const QString& userAgent, int connectTimeoutSeconds,
               int totalTimeoutSeconds, bool secure, const QString& caFile)
{
    ensureCurl();
    HttpResult result;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = QStringLiteral("cannot start the HTTP client");
        return result;
    }
    const QByteArray address = url.toUtf8();
    const QByteArray agent = userAgent.toUtf8();
    const QByteArray authorities = caFile.toUtf8();
    const char* protocols = secure ? "https" : "http,https";
    // Zeroed so that an empty first byte means libcurl wrote no message. libcurl keeps the
    // pointer, so the buffer has to outlive the handle.
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, address.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    if (secure) {
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(curl, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
        if (!caFile.isEmpty())
            curl_easy_setopt(curl, CURLOPT_CAINFO, authorities.constData());
    } else {
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    }
    curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.constData());
    // curl_easy_setopt is variadic and reads a long here, hence the casts. The total limit
    // includes the connecting time: with 10 and 60, a connection made after 8 seconds leaves 52
    // for the rest.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(connectTimeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(totalTimeoutSeconds));
    // Keeps libcurl from using signals for its time-outs, which is needed when requests run on
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    curl_easy_cleanup(curl);
    // In secure mode the buffer was never handed over, so the text falls back to the code's
    // general description. A partly received body is dropped there, but stays in the result of a
    // plain request.
    if (code != CURLE_OK) {
        if (secure)
            result.body.clear();
        result.error = QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(code));
        return result;
    }
    // libcurl reports a 404 as a completed transfer, so the status is checked separately: 399
    // passes, 400 fails.
    result.ok = result.status < 400;
    if (!result.ok) {
        if (secure)
            result.body.clear();
        result.error = QStringLiteral("HTTP status %1").arg(result.status);
    }
    return result;
}

}  // namespace

HttpResult HttpGet(const QString& url, const QString& userAgent, int connectTimeoutSeconds,
                   int totalTimeoutSeconds)
{
    return get(url, userAgent, connectTimeoutSeconds, totalTimeoutSeconds, false, QString());
}

HttpResult HttpsGet(const QString& url, const QString& userAgent, const QString& caFile,
                    int connectTimeoutSeconds, int totalTimeoutSeconds)
{
    // Refused before a handle exists, so nothing is sent; the result keeps status 0.
    if (!url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        HttpResult result;
        result.error = QStringLiteral("only https addresses are requested");
        return result;
    }
    return get(url, userAgent, connectTimeoutSeconds, totalTimeoutSeconds, true, caFile);
}

QString RequestFromInternet(Prompter& prompter, const QString& url)
{
    static const QString agent = QStringLiteral(
        "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
        "Chrome/65.0.3325.181 Safari/537.36");
    const HttpResult result = HttpGet(url, agent);
    if (!result.ok) {
        prompter.message(QStringLiteral("Request from internet failed"));
        return QStringLiteral("||||");
    }
    return QString::fromUtf8(result.body);
}

}  // namespace kv::platform
