/*
 * Keeps the colour panel's hexadecimal text, decimal texts and current colour in step. Typing on
 * one side updates the texts of the other once it parses, while the current colour changes only in
 * setCurrent, which set() calls with the decimal values.
 */
#include "editing/ColorPanel.h"

#include "pixels/ColorModels.h"

using namespace kv::pixels;

namespace kv::editing {

namespace {

std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

void ColorPanelModel::setCurrent(QRgb colour)
{
    mCurrent = colour;
    // Padding to eight digits and keeping the last six preserves leading zeros: blue 255 gives
    // "000000FF", then "0000FF".
    mHex = QStringLiteral("%1").arg(colour & 0xFFFFFFu, 8, 16, QLatin1Char('0')).toUpper().right(6);
    mRed = QString::number(qRed(colour));
    mGreen = QString::number(qGreen(colour));
    mBlue = QString::number(qBlue(colour));
}

void ColorPanelModel::decimalKeyUp(int channel, const QString& text)
{
    if (text.isEmpty() || channel < 0 || channel > 2)
        return;
    const std::optional<int> typed = wholeNumber(text);
    if (!typed)
        return;
    QString* fields[3] = {&mRed, &mGreen, &mBlue};
    *fields[channel] = *typed < 0 ? QStringLiteral("0") : *typed > 255 ? QStringLiteral("255") : text;
    const std::optional<int> r = wholeNumber(mRed), g = wholeNumber(mGreen), b = wholeNumber(mBlue);
    if (r && g && b)
        mHex = RGBToHexStr(*r & 0xFF, *g & 0xFF, *b & 0xFF);
}

void ColorPanelModel::hexKeyUp(const QString& text)
{
    if (text.size() >= 7) {
        mHex = text.left(6);
        return;
    }
    mHex = text.toUpper();
    if (mHex.size() != 6)
        return;
    bool ok = false;
    const uint v = mHex.toUInt(&ok, 16);
    // Six characters that are no number, such as "12G4FF", stay in the field while the decimals
    // keep their values.
    if (!ok)
        return;
    mRed = QString::number((v >> 16) & 255);
    mGreen = QString::number((v >> 8) & 255);
    mBlue = QString::number(v & 255);
}

bool ColorPanelModel::set()
{
    // Only the length is tested here; the colour comes from the decimal texts.
    if (mHex.size() != 6)
        return false;
    const int r = wholeNumber(mRed).value_or(0) & 0xFF;
    const int g = wholeNumber(mGreen).value_or(0) & 0xFF;
    const int b = wholeNumber(mBlue).value_or(0) & 0xFF;
    setCurrent(qRgba(r, g, b, 255));
    return true;
}

}  // namespace kv::editing
