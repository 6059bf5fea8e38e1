/*
 * Turns the sharing service's texts into structures and builds the addresses of its requests.
 * Settings lines are parsed first; the request builders then take a host from them and give no
 * address when it fails the https test. The answer to an account request goes through the record
 * parser, the shared account file through a parser of its own. The parsers match keys against
 * fixed tables, and some of these are tied to their targets by position.
 */
#include "publish/SharingAccount.h"

#include <QUrl>

namespace kv::publish {

namespace {

constexpr qsizetype kMaxRecordRest = 1024;
constexpr qsizetype kMaxFileValue = 256;

QString queryValue(const QString& value)
{
    // Escaping keeps a value inside its own parameter: "a&b=c" becomes "a%26b%3Dc" and cannot
    // start a new one. The result is plain ASCII, so reading it as Latin-1 loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// The base of an https setting without its trailing "/"; none for anything else (plain
// http, no host, or a query or fragment that would change the script's address).
std::optional<QString> httpsBase(const QString& setting)
{
    // Strict mode rejects malformed text instead of repairing it, so a mistyped setting gives no
    // address rather than a different one.
    const QUrl url(setting.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() ||
        url.hasQuery() || url.hasFragment())
        return std::nullopt;
    QString base = url.toString(QUrl::FullyEncoded);
    // The script paths begin with "/", so a slash kept here would be doubled. The loop also takes
    // off several in a row.
    while (base.endsWith(u'/'))
        base.chop(1);
    return base;
}

using Query = std::initializer_list<std::pair<const char*, QString>>;

std::optional<QString> request(const QString& hostSetting, const char* script, Query query)
{
    const std::optional<QString> base = httpsBase(hostSetting);
    if (!base)
        return std::nullopt;
    // The script and the keys are literals from this file and go in as they are; the values are
    // escaped. The pair "username" and "a b" ends up as "?username=a%20b".
    QString url = *base + QLatin1String(script) + u'?';
    bool first = true;
    for (const auto& [key, value] : query) {
        if (!first)
            url += u'&';
        first = false;
        url += QLatin1String(key) + u'=' + queryValue(value);
    }
    return url;
}

}  // namespace

SharingServiceSettings ReadSharingServiceSettings(const QStringList& lines)
{
    SharingServiceSettings s;
    // The order must follow kSharingSettingKeys, because the index of the matching key picks the
    // target. A field added to one list alone would send values to the wrong members.
    QString* targets[] = {&s.scriptHost,        &s.registrationHost, &s.accountFileHost,
                          &s.publicBaseAddress, &s.accountCode,      &s.ownerEmail,
                          &s.makerWebSite,      &s.shortenerSite};
    for (const QString& line : lines) {
        // The first "=" splits the line, so a value may hold more of them. The key is not trimmed:
        // a blank before the "=" makes it match nothing. When a key comes twice, the later line
        // wins.
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString key = line.left(eq);
        for (size_t k = 0; k < kSharingSettingKeys.size(); ++k) {
            if (key == QLatin1String(kSharingSettingKeys[k]))
                *targets[k] = line.mid(eq + 1).trimmed();
        }
    }
    return s;
}

SharingAccountRecord ParseSharingAccountRecord(const QString& answer,
                                               const QString& publicBaseAddress)
{
    SharingAccountRecord record;
    if (answer.isEmpty())
        return record;
    QString rest = answer;
    while (!rest.isEmpty()) {
        // A closing bar leaves an empty rest and ends the loop, so "ID=7|" is valid, while
        // "ID=7||" still has an empty item and is rejected.
        const qsizetype bar = rest.indexOf(u'|');
        const QString item = bar < 0 ? rest : rest.left(bar);
        rest = bar < 0 ? QString() : rest.mid(bar + 1, kMaxRecordRest);
        const qsizetype eq = item.indexOf(u'=');
        // A fresh record is returned so that fields already read from a broken answer do not leak
        // out.
        if (eq < 0)
            return SharingAccountRecord{};
        const QString key = item.left(eq).toUpper();
        for (int f = 0; f < SharingFieldCount; ++f) {
            if (key == QLatin1String(kSharingRecordKeys[f]))
                record.fields[f] = item.mid(eq + 1).trimmed();
        }
    }
    record.fields[SharingFreeHostRootDir] = publicBaseAddress;
    record.valid = true;
    return record;
}

QString ReorderDateToYMD(const QString& monthDayYear)
{
    const qsizetype first = monthDayYear.indexOf(u'/');
    // For "a/bc/d" the slashes are at 1 and 4, the day is the 2 characters from position 2, and
    // the result is "d-a-bc". The parts are neither checked as numbers nor padded with zeros.
    const qsizetype second = first < 0 ? -1 : monthDayYear.indexOf(u'/', first + 1);
    if (second < 0)
        return {};
    const QString month = monthDayYear.left(first);
    const QString day = monthDayYear.mid(first + 1, second - first - 1);
    const QString year = monthDayYear.mid(second + 1);
    return year + u'-' + month + u'-' + day;
}

SharedHostingAccount ParseSharedAccountFile(const QByteArray& file)
{
    SharedHostingAccount a;
    // The pointers lead into the local account, which the loop fills in place; keys that do not
    // occur leave their member empty.
    const std::pair<const char*, QString*> keys[] = {
        {"FreeHost", &a.freeHost},       {"FreeUsername", &a.freeUsername},
        {"FreePassword", &a.freePassword}, {"FreeRootDir", &a.freeRootDir},
        {"PaidHost", &a.paidHost},       {"PaidUsername", &a.paidUsername},
        {"PaidPassword", &a.paidPassword}, {"PaidRootDir", &a.paidRootDir},
        {"TWWebSite", &a.webSite}};
    for (QByteArray line : file.split('\n')) {
        // Lines with Windows endings keep their carriage return after the split, and it would
        // become the last character of a password. Values are not trimmed here, so blanks count as
        // part of them.
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QString key = QString::fromUtf8(line.left(eq));
        for (const auto& [name, target] : keys) {
            // Decoding comes before the cut, so the limit counts characters of text and does not
            // split a UTF-8 sequence.
            if (key == QLatin1String(name))
                *target = QString::fromUtf8(line.mid(eq + 1)).left(kMaxFileValue);
        }
    }
    return a;
}

std::optional<QString> SharingAccountByNameRequest(const SharingServiceSettings& s,
                                                   const QString& userName)
{
    return request(s.registrationHost, "/getftpuserdatabyname.php", {{"username", userName}});
}

std::optional<QString> SharingAccountByNameAndPasswordRequest(const SharingServiceSettings& s,
                                                              const QString& userName,
                                                              const QString& password)
{
    return request(s.scriptHost, "/kvpsharingreg/getftpuserdatabyusernameandpw.php",
                   {{"username", userName}, {"password", password}});
}

std::optional<QString> UpdateSharingPasswordRequest(const SharingServiceSettings& s,
                                                    const QString& userName,
                                                    const QString& newPassword)
{
    return request(s.scriptHost, "/kvpsharingreg/updateftpuserdatapw.php",
                   {{"username", userName}, {"password", newPassword}});
}

std::optional<QString> UpdateSharingRecordRequest(const SharingServiceSettings& s,
                                                  const SharingAccountUpdate& u)
{
    // All ten parameters are sent, empty ones as "key=", so the caller has to fill in the whole
    // update and not just what changed.
    return request(s.scriptHost, "/kvpsharingreg/updateftpuserdatarec.php",
                   {{"code", u.code},
                    {"username", u.userName},
                    {"password", u.password},
                    {"useremail", u.userEmail},
                    {"freehost", u.freeHost},
                    {"freehostusername", u.freeHostUserName},
                    {"freehostpassword", u.freeHostPassword},
                    {"freehostrootdir", u.freeHostRootDir},
                    {"numfreepages", u.numFreePages},
                    {"freeregdate", u.freeRegDate}});
}

std::optional<QString> SharedAccountFileRequest(const SharingServiceSettings& s)
{
    // Built without request(), which would put a "?" after the file name.
    const std::optional<QString> base = httpsBase(s.accountFileHost);
    if (!base)
        return std::nullopt;
    return *base + QLatin1String("/kvpsharing/FTPLogin.txt");
}

}  // namespace kv::publish
