/*
 * Turns text into forms that fit into HTML, scripts and query values, and judges whether text can
 * serve as a web or mail address. The escapers go through the text once and build a new string,
 * while the checks only report. isWebUrl is the strict test for web addresses; webAddressFault
 * makes finer checks around it to put a refusal into words.
 */
#include "web/Escape.h"

#include <QRegularExpression>
#include <QUrl>

namespace kv::web {

namespace {

// Shared by htmlText and htmlAttr. Each source character is translated just once, so the "&" of a
// new entity is not escaped again: "a<b" gives "a&lt;b".
void appendEntity(QString& out, QChar c)
{
    switch (c.unicode()) {
    case '&': out += QLatin1String("&amp;"); break;
    case '<': out += QLatin1String("&lt;"); break;
    case '>': out += QLatin1String("&gt;"); break;
    case '"': out += QLatin1String("&quot;"); break;
    case '\'': out += QLatin1String("&#39;"); break;
    default: out += c; break;
    }
}

bool isBlankOrControl(QChar c)
{
    return c.isSpace() || c.category() == QChar::Other_Control || c.unicode() == 0x2028
           || c.unicode() == 0x2029;
}

}  // namespace

QString htmlText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // Quotes end nothing in element text, so they bypass the entity step. For the same reason
        // this result does not fit inside an attribute, which needs htmlAttr.
        if (c == u'"' || c == u'\'')
            out += c;
        else
            appendEntity(out, c);
    }
    return out;
}

QString htmlAttr(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        appendEntity(out, c);
    return out;
}

QString jsString(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // "<", ">" and "&" need no escape in the script language itself, but an HTML parser reads
        // the page before the script engine does. The number is padded to four hex digits, as the
        // escape form requires: "<" is written with 003c.
        const bool escape = u < 0x20 || u == 0x7f || u == u'\\' || u == u'"' || u == u'\''
                            || u == u'<' || u == u'>' || u == u'&' || u == 0x2028 || u == 0x2029;
        if (escape)
            out += QStringLiteral("\\u%1").arg(uint(u), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

QString urlQueryValue(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

bool isWebUrl(const QString& text)
{
    for (QChar c : text)
        if (isBlankOrControl(c))
            return false;
    // Strict mode makes QUrl reject malformed text, where its tolerant mode would repair it and
    // accept something other than what was typed.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty();
}

bool hasAddressScheme(const QString& text)
{
    static const QRegularExpression kScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.\\-]*:(?!\\d)"));
    return kScheme.match(text.trimmed()).hasMatch();
}

QString webAddressFault(const QString& text)
{
    const QString lower = text.toLower();
    if (!lower.startsWith(QLatin1String("http://")) && !lower.startsWith(QLatin1String("https://")))
        return QString::fromLatin1(kOnlyWebAddressesMessage);
    for (QChar c : text)
        if (isBlankOrControl(c))
            return QStringLiteral("A web address cannot contain blanks or control characters.");
    // The characters an address must carry percent-encoded.
    static const QString kEncoded = QStringLiteral("\"<>\\^`{|}");
    // The second argument is the character's code in hex: for "<" the message ends with "(write it
    // as %3C)".
    for (QChar c : text)
        if (kEncoded.contains(c))
            return QStringLiteral("A web address cannot contain the character %1 (write it as %%2).")
                .arg(c)
                .arg(QString::number(c.unicode(), 16).toUpper());
    if (isWebUrl(text))
        return {};
    const QUrl url(text, QUrl::StrictMode);
    if (url.isValid() && url.host().isEmpty())
        return QStringLiteral("The web address names no site after its http:// or https://.");
    return QStringLiteral("This is not a valid web address.");
}

bool isMailAddress(const QString& text)
{
    const qsizetype at = text.indexOf(u'@');
    // A position of -1 means no "@" and 0 means nothing before it; the other two tests refuse an
    // "@" at the end and a second one.
    if (at <= 0 || at == text.size() - 1 || text.indexOf(u'@', at + 1) >= 0)
        return false;
    for (QChar c : text) {
        if (isBlankOrControl(c))
            return false;
        switch (c.unicode()) {
        case '"': case '\'': case '<': case '>': case '\\': case '`':
            return false;
        default:
            break;
        }
    }
    const QString domain = text.mid(at + 1);
    return !domain.startsWith(u'.') && !domain.endsWith(u'.') && !domain.contains(QLatin1String(".."));
}

}  // namespace kv::web
