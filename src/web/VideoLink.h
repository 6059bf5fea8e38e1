#pragma once

#include <QString>

namespace kv::page {
struct Page;
}  // namespace kv::page

namespace kv::web {

// The fields of the video link dialog: the video's address, where it starts (minutes
// and seconds, as typed), and its options. `closingX` is the page's, the others the
// object's.
struct VideoLinkFields
{
    QString link;
    QString startMin;
    QString startSec;
    bool autoPlay = false;
    bool loop = true;
    bool visibleAtStartUp = false;
    bool closingX = false;
};

// The dialog's pre-fill from object i and the page.
VideoLinkFields VideoLinkFieldsOf(const page::Page& page, int i);

// A start field holds digits only (or nothing): the web page writes it into the video's
// address as a number of seconds.
bool IsVideoStartText(const QString& text);

// "OK" on object i: the page's closing X; the video becomes the object's link (kind 7)
// with its start and options; an object shown at start-up is the only one (the flag is
// cleared on every other object). Refused (false, nothing changed) when a start field
// holds anything but digits or i is no object.
bool ApplyVideoLink(page::Page& page, int i, const VideoLinkFields& fields);

}  // namespace kv::web
