/*
 * Draws a text as a QR code picture and, for the buttons, puts that picture on the clipboard. The
 * text becomes UTF-8 bytes, encode hands them to libqrencode, and MakeQRCodePicture paints the
 * returned modules at a whole-number scale. A failure at any encoding step arrives as a null code
 * and ends as the "too long" message.
 */
#include "web/QRCode.h"

#include "base/Alerts.h"
#include "platform/Desktop.h"
#include "platform/Prompter.h"

#include <QPainter>

#include <qrencode.h>

#include <memory>

using namespace kv::base;
using namespace kv::platform;

namespace kv::web {

namespace {

constexpr int kQuietModules = 2;
// The ECI designator of UTF-8: without it a reader takes 8-bit data for Latin-1 (or guesses).
constexpr unsigned int kUtf8Eci = 26;

using Code = std::unique_ptr<QRcode, decltype(&QRcode_free)>;

Code encode(const QByteArray& bytes, bool ascii)
{
    // Version 0 lets the library choose the smallest code that fits. The smart pointer frees the
    // input on each way out.
    std::unique_ptr<QRinput, decltype(&QRinput_free)> input(QRinput_new2(0, QR_ECLEVEL_L), &QRinput_free);
    if (!input)
        return Code(nullptr, &QRcode_free);
    // The designator applies to the data after it, so it must go in before the text. ASCII bytes
    // read the same either way and do without it.
    if (!ascii && QRinput_appendECIheader(input.get(), kUtf8Eci) != 0)
        return Code(nullptr, &QRcode_free);
    if (QRinput_append(input.get(), QR_MODE_8, int(bytes.size()),
                       reinterpret_cast<const unsigned char*>(bytes.constData())) != 0)
        return Code(nullptr, &QRcode_free);
    return Code(QRcode_encodeInput(input.get()), &QRcode_free);
}

}  // namespace

Result<QImage> MakeQRCodePicture(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    bool ascii = true;
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and pass
    // as ASCII.
    for (char c : bytes)
        ascii = ascii && (static_cast<unsigned char>(c) < 0x80);
    const Code code = encode(bytes, ascii);
    if (!code)
        return Result<QImage>::failure(QLatin1String(kQRTooLongMessage));

    const int modules = code->width;
    const int span = modules + 2 * kQuietModules;
    // Whole pixels per module keep every module the same size; the code is centred in the
    // white square and the square fills the area.
    const int scale = std::max(1, kQRCodeSide / span);
    // For a code of 21 modules the span is 25, the scale 318 / 25 = 12 and the offset (318 - 252)
    // / 2 = 33.
    const int offset = (kQRCodeSide - modules * scale) / 2;

    QImage picture(kQRPictureSide, kQRPictureSide, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.fillRect(0, 0, kQRCodeSide, kQRCodeSide, Qt::white);
    // The library gives one byte per module, row by row; its lowest bit means black and the others
    // are masked off.
    for (int y = 0; y < modules; ++y)
        for (int x = 0; x < modules; ++x)
            if (code->data[y * modules + x] & 1)
                painter.fillRect(offset + x * scale, offset + y * scale, scale, scale, Qt::black);
    // The painter must let go of the picture before it is handed out.
    painter.end();
    return picture;
}

bool MakeQRCodeToClipboard(Desktop& desktop, Prompter& prompter, const QString& address, bool confirm)
{
    if (address.isEmpty()) {
        prompter.message(QLatin1String(kQREmptyAddressMessage));
        return false;
    }
    const Result<QImage> picture = MakeQRCodePicture(address);
    if (!picture) {
        prompter.message(picture.message());
        return false;
    }
    desktop.setClipboardImage(*picture);
    if (confirm)
        ShowAlert(prompter, QLatin1String(kQRCopiedMessage), AlertKind::Information);
    return true;
}

}  // namespace kv::web
