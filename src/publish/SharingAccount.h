#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace kv::publish {

// The client of the maker's sharing service: the account requests, the reader of their
// answers ("KEY=value|KEY=value..."), and the reader of the shared account file. Nothing
// here touches the network or a file; no window uses it yet.
//
// The service's addresses, the installation's account code and the owner's e-mail address
// are settings that ship empty: no host, account or password is part of the program.
// Requests go only to https addresses (certificates are verified by the HTTP client).

// The settings, read from "Key=value" lines (keys compared exactly).
struct SharingServiceSettings
{
    QString scriptHost;           // the service's scripts, "https://host"
    QString registrationHost;     // the name look-up script's host, "https://host"
    QString accountFileHost;      // the web host of the shared account file, "https://host"
    QString publicBaseAddress;    // the address pages on the service are seen under
    QString accountCode;          // the installation's account code
    QString ownerEmail;
    QString makerWebSite;
    QString shortenerSite;        // the URL-shortening site the FTP manager can open
};
inline constexpr std::array<const char*, 8> kSharingSettingKeys = {
    "SharingScriptHost",      "SharingRegistrationHost", "SharingAccountFileHost",
    "SharingPublicBaseAddress", "SharingAccountCode",    "SharingOwnerEmail",
    "SharingMakerWebSite",    "SharingShortenerSite"};
SharingServiceSettings ReadSharingServiceSettings(const QStringList& lines);

// The fields of an account record, in the order of kSharingRecordKeys.
enum SharingField {
    SharingId,
    SharingUserName,
    SharingPassword,
    SharingUserEmail,
    SharingCode,
    SharingFreeHost,
    SharingFreeHostUserName,
    SharingFreeHostPassword,
    SharingFreeHostRootDir,
    SharingNumFreePages,
    SharingFreeRegDate,
    SharingPaidHost,
    SharingPaidHostUserName,
    SharingPaidHostPassword,
    SharingPaidHostRootDir,
    SharingNumPaidPages,
    SharingPaidPagesPurchaseDate,
    SharingFieldCount
};
inline constexpr std::array<const char*, SharingFieldCount> kSharingRecordKeys = {
    "ID",           "USERNAME",         "PASSWORD",         "USEREMAIL",       "CODE",
    "FREEHOST",     "FREEHOSTUSERNAME", "FREEHOSTPASSWORD", "FREEHOSTROOTDIR", "NUMFREEPAGES",
    "FREEREGDATE",  "PAIDHOST",         "PAIDHOSTUSERNAME", "PAIDHOSTPASSWORD", "PAIDHOSTROOTDIR",
    "NUMPAIDPAGES", "PAIDPAGESPURCHASEDATE"};

struct SharingAccountRecord
{
    std::array<QString, SharingFieldCount> fields;
    bool valid = false;

    const QString& operator[](SharingField f) const { return fields[f]; }
};

// Reads an answer: items up to each "|", each a key, "=" and a value; the key is compared
// in upper case, the value loses its outer blanks, unknown keys are passed over. After each
// item at most 1024 characters of the rest are read. An item without "=" (as in the failed
// request's "||||") or an empty answer makes the record invalid, with every field empty.
// A valid record's FREEHOSTROOTDIR is the service's public base address, whatever the
// answer held.
SharingAccountRecord ParseSharingAccountRecord(const QString& answer,
                                               const QString& publicBaseAddress);

// "month/day/year" as "year-month-day"; empty when the text lacks two "/".
QString ReorderDateToYMD(const QString& monthDayYear);

// The shared account file: "Key=value" lines, keys compared exactly, values up to 256
// characters. Read in memory, never kept on disk.
struct SharedHostingAccount
{
    QString freeHost, freeUsername, freePassword, freeRootDir;
    QString paidHost, paidUsername, paidPassword, paidRootDir;
    QString webSite;  // "TWWebSite"
};
SharedHostingAccount ParseSharedAccountFile(const QByteArray& file);

// The request addresses; none when the host setting is not an https address. Query
// values are percent-encoded.
std::optional<QString> SharingAccountByNameRequest(const SharingServiceSettings& s,
                                                   const QString& userName);
std::optional<QString> SharingAccountByNameAndPasswordRequest(const SharingServiceSettings& s,
                                                              const QString& userName,
                                                              const QString& password);
std::optional<QString> UpdateSharingPasswordRequest(const SharingServiceSettings& s,
                                                    const QString& userName,
                                                    const QString& newPassword);
struct SharingAccountUpdate
{
    QString code, userName, password, userEmail, freeHost, freeHostUserName, freeHostPassword,
        freeHostRootDir, numFreePages, freeRegDate;
};
std::optional<QString> UpdateSharingRecordRequest(const SharingServiceSettings& s,
                                                  const SharingAccountUpdate& u);
// The shared account file's address, when its host is an https address.
std::optional<QString> SharedAccountFileRequest(const SharingServiceSettings& s);

}  // namespace kv::publish
