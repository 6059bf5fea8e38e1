#pragma once

#include <QString>
#include <QStringList>

namespace kv::platform {
class AudioPreview;
class Prompter;
}  // namespace kv::platform
namespace kv::page {
struct PageDocument;
}  // namespace kv::page

namespace kv::web {

struct WebSettings;

// What the link dialogs do to the selected object: each dialog's pre-fill from the object,
// and its OK. A refused OK says why and returns false, leaving the object and the working
// folder as they were, so the dialog can stay open for a correction.
// The selected object's target as typed into the page and URL dialogs; empty without a
// selection.
QString SelectedLinkTarget(const page::PageDocument& doc);

// --- Page link -----------------------------------------------------------------------
// A typed page name cut before its first ".html" in any letter case ("Home.HTML" gives
// "Home"; "blog/post.html" keeps its folder part).
QString PageNameWithoutHtml(const QString& typed);
// "Link to page in this folder": the page name (the text after the first "/", at most 64
// characters, or the whole text) put into `folder`, or bare when the folder is "root".
QString PageInFolder(const QString& typed, const QString& folder);
// Page link OK: an empty name removes the link, else kind 3 with the name.
void SetPageLink(page::PageDocument& doc, const QString& typed);

// --- URL link ------------------------------------------------------------------------
// A typed address with "http://" put in front when it names no scheme; empty when it names
// a scheme other than http and https or is no web address at all.
QString WebAddressFromTyped(const QString& typed);

// The refusal of an address that is no web address the page may link to: what is wrong
// with it (kOnlyWebAddressesMessage for another scheme), naming what was typed. `address`
// is what the link would have stored, when it differs from what was typed.
void RefuseAddress(platform::Prompter& prompter, const QString& typed);
void RefuseAddress(platform::Prompter& prompter, const QString& typed, const QString& address);
// URL link OK: an empty field removes the link; a web address gives kind 17; anything else
// is refused with a message.
bool SetUrlLink(page::PageDocument& doc, platform::Prompter& prompter, const QString& typed);

// --- E-mail link ---------------------------------------------------------------------
// The e-mail field's pre-fill: the object's address when it has one, the user's default
// address for an e-mail link without one, else what the field last held.
QString EmailPrefill(const page::PageDocument& doc, const web::WebSettings& web, const QString& lastText);
// E-mail OK: kind 9 with the address (also empty); an address that is no plain e-mail
// address (quotes, "<", ">", line breaks...) is refused with a message.
bool SetEmailLink(page::PageDocument& doc, platform::Prompter& prompter, const QString& typed);

// --- Embedded page -------------------------------------------------------------------
struct EmbeddedPageFields
{
    QString fileSpec{};
    bool fit = false;
    bool showOnOpen = false;
};
EmbeddedPageFields EmbeddedPagePrefill(const page::PageDocument& doc);
// Kind 16 (kind 4 when it serves a popup photo) with the page's path; showing on open is
// exclusive over the page's objects; a popup photo's page is always fitted.
void SetEmbeddedPageLink(page::PageDocument& doc, const EmbeddedPageFields& fields, bool forPopupPhoto);

// --- PDF link ------------------------------------------------------------------------
struct PdfFields
{
    QString name{};            // PDFEF: a file name of the working folder or an address
    QString pickedPath{};      // the file picked with "Search for PDF", until OK copies it
    bool visibleAtStartup = false;
    bool showFirst = false;
    bool closingX = false;
};
PdfFields PdfPrefill(const page::PageDocument& doc);
// PDF OK: a picked file is copied into the working folder (under a free name when another
// file has its name), the object gets kind 8 and the name or address (also an empty one),
// and a file it named before goes unless another object names it. With a name, the options
// are written (show first exclusive over the page). A failed copy shows "Error copying
// PDF" and changes nothing; an address other than http or https is refused.
bool SetPdfLink(page::PageDocument& doc, platform::Prompter& prompter, const PdfFields& fields);

// --- Audio link ----------------------------------------------------------------------
struct AudioFields
{
    QString localFile{};       // AudioFileEF: a full path picked, or a file of the page
    QString internetAddress{}; // InternetAudioFileEF
};
AudioFields AudioPrefill(const page::PageDocument& doc);
// Audio OK: a local file is copied into the working folder unless that folder already holds
// it (a different file of the same name gets a free name, "intro-1.mp3") and becomes the
// target; else an internet address becomes the target; with both fields empty nothing
// changes. A file that cannot be found or copied, or an address other than http or https,
// is refused with a message.
bool SetAudioLink(page::PageDocument& doc, platform::Prompter& prompter, const AudioFields& fields);

// "Preview": plays the file picked with "Local Files", else the field's web address or the
// page's own file of that name. An ".m4a" file is not previewed (an information alert says
// so); a source that is none of these gives the preview error alert. Failures the player
// meets later give the same alert.
void PreviewAudio(page::PageDocument& doc, platform::Prompter& prompter, platform::AudioPreview& player, const QString& pickedPath,
                  const QString& fieldText);

// --- Inserted HTML -------------------------------------------------------------------
// The lines of the object's HTML text file, when it has one.
QStringList HtmlInsertPrefill(const page::PageDocument& doc);
// HTML OK: no lines remove the link; else the lines go to a new "HTMLText<n>.txt" (a name no
// file and no object uses), kind 10 names it, and the object's previous file goes unless
// another object names it. False when the file could not be written.
bool SetHtmlInsertLink(page::PageDocument& doc, platform::Prompter& prompter, const QStringList& lines);

// --- Files of the working folder -----------------------------------------------------
// Copies `source` into the working folder and returns the bare name it has there: its own
// name, or the same file already there, or a free name ("intro-1.mp3") when another file
// has taken its name. Empty when the source is missing or the copy failed.
QString CopyIntoWorkingFolder(const page::PageDocument& doc, const QString& source);

}  // namespace kv::web
