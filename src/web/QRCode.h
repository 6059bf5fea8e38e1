#pragma once

#include "base/Result.h"

#include <QImage>
#include <QString>

namespace kv::platform {
class Desktop;
class Prompter;
}  // namespace kv::platform

namespace kv::web {

// QR codes of web addresses, made on the user's machine: error correction level L, the
// text's UTF-8 bytes in 8-bit mode. The picture is 320 x 320 and transparent; the code on
// a white ground with a quiet zone of two modules fills the square from (0, 0) to
// (318, 318), so the last two columns and rows stay transparent.

inline constexpr int kQRPictureSide = 320;
inline constexpr int kQRCodeSide = 318;
inline constexpr const char* kQREmptyAddressMessage = "You must enter a valid URL to generate the QR Code";
inline constexpr const char* kQRCopiedMessage = "The QR Code has been copied to your clipboard";
inline constexpr const char* kQRTooLongMessage = "This address is too long for a QR Code";

// The picture of `text`; a text a QR code cannot hold gives the reason.
base::Result<QImage> MakeQRCodePicture(const QString& text);

// The command every QR button runs: an empty address says so; otherwise the picture goes
// to the clipboard and, when `confirm`, the Information alert says so. False when no
// picture was made.
bool MakeQRCodeToClipboard(platform::Desktop& desktop, platform::Prompter& prompter, const QString& address,
                           bool confirm);

}  // namespace kv::web
