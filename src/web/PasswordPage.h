#pragma once

#include <QByteArray>
#include <QString>

namespace kv::web {

// The password page that stands before an Action Page: a small PHP script that shows a
// password form, sends a visitor who types the right password on to the page ("Location")
// and answers a wrong or empty one with "That password is incorrect". The target page
// itself stays reachable at its own address; the script only keeps the address from
// being handed out. A server without PHP shows the file as text, password included.

inline constexpr const char* kWrongPasswordText = "That password is incorrect";

// Link names become the file name "<name>.php" and part of its web address: 1 to 64
// letters, digits, "-" or "_".
bool IsPasswordLinkName(const QString& name);

// The inside of a PHP double-quoted string literal: backslash, double quote and dollar sign
// get a backslash in front, so no text can end the literal or name a variable; carriage
// returns and line feeds are left out.
QString PhpStringBody(const QString& text);

// The script for `password` and `target` (the protected page's address), lines ended by
// line feeds, UTF-8. The posted password is compared with hash_equals on strings, so
// "0" never opens a page whose password is "0e1" and an absent field never matches.
QByteArray PasswordPageText(const QString& password, const QString& target);

// Writes `folder` + `linkName` + ".php" (replacing an older file); false when the link name
// is not one (IsPasswordLinkName) or the file could not be written. `folder` ends in "/".
bool WritePHPPasswordFile(const QString& folder, const QString& password, const QString& target,
                          const QString& linkName);

// The password a script of this kind holds: the literal assigned on its first line that
// holds "$password", with the escaping undone. Empty when there is no such line.
QString PasswordFromPage(const QByteArray& script);

}  // namespace kv::web
