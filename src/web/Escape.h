#pragma once

#include <QString>

// The one set of escapers for text that the web pages are written from. Every writer of a
// page, script or address puts the user's text through one of these, so no text typed into
// the program (a popup text, a page name, an address) can end an element, an attribute, a
// script string or a query value early.
namespace kv::web {

// Text between HTML tags: "&", "<" and ">" become entities (quotes stay as typed).
QString htmlText(const QString& text);

// The value of an HTML attribute written between double or single quotes: "&", "<", ">",
// '"' and "'" become entities.
QString htmlAttr(const QString& text);

// The inside of a JavaScript string literal, to be written between double or single quotes
// by the caller: backslash, both quotes, "<", ">", "&", control characters and the two
// Unicode line separators become "\uXXXX" escapes. The result holds no character that ends
// the literal, a <script> element or an HTML attribute, so it is safe in all three places.
QString jsString(const QString& text);

// A value in the query part of an address: everything but the unreserved characters
// (letters, digits, "-", ".", "_", "~") is percent-encoded as UTF-8.
QString urlQueryValue(const QString& text);

// True for an absolute web address: scheme http or https (any letter case), a host, and no
// blank or control character anywhere.
bool isWebUrl(const QString& text);
// Whether the text begins with a scheme ("https:", "javascript:", "mailto:"): letters,
// digits, "+", "." or "-" after a letter, before a ":" that no port number follows
// ("example.com:8080/x" names none).
bool hasAddressScheme(const QString& text);

// The refusal of an address whose scheme is not http or https.
inline constexpr const char* kOnlyWebAddressesMessage =
    "Only web addresses that begin with http:// or https:// can be linked.";
// Why `text` is not such an address, in words the user can act on; empty when it is one.
QString webAddressFault(const QString& text);

// What the user is told when the desktop's browser does not open a page or an address.
inline constexpr const char* kBrowserFailedMessage = "The browser could not open the page.";

// True for a plain e-mail address: one "@" with text on both sides, a domain without an
// empty dot-separated part at either end, and none of quotes, "<", ">", "\", blanks, line
// breaks or other control characters, so it can stand in a "mailto:" address unchanged.
bool isMailAddress(const QString& text);

}  // namespace kv::web
