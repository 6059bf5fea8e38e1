#pragma once

#include <QRgb>
#include <QString>

#include <array>
#include <optional>

namespace kv::editing {

// The colour panel's own state and rules: one current colour edited through a chooser,
// six hexadecimal digits, three decimal fields, one-click colours and twelve saved
// swatches. The window mirrors these fields; what the chosen colour is for is decided by
// the target the command that opened the panel named (ColorTarget).
class ColorPanelModel
{
public:
    // Sets the current colour; the strip and the fields follow it (ColorCombo1Change).
    void setCurrent(QRgb colour);
    QRgb current() const { return mCurrent; }

    // The fields as the window shows them.
    const QString& hexText() const { return mHex; }
    const QString& redText() const { return mRed; }
    const QString& greenText() const { return mGreen; }
    const QString& blueText() const { return mBlue; }

    // A key released in a decimal field (0 red, 1 green, 2 blue) holding `text`: a value
    // below 0 becomes "0", above 255 "255", and the hexadecimal field follows the three
    // fields. A field that is no whole number leaves every field as it was.
    void decimalKeyUp(int channel, const QString& text);
    // A key released in the hexadecimal field holding `text`: upper-cased, and with six
    // digits the decimal fields follow; seven or more are cut to the first six.
    void hexKeyUp(const QString& text);
    // "Set": the decimal fields become the current colour; false (nothing changes) when
    // the hexadecimal field does not hold exactly six characters.
    bool set();

    // The last object colour ("Last Item Color"); 0 is read as opaque black.
    static QRgb lastItemColour(QRgb lastSelectedObjectColor)
    {
        return lastSelectedObjectColor == 0 ? 0xFF000000 : lastSelectedObjectColor;
    }

private:
    QRgb mCurrent = 0xFFFFFFFF;
    QString mHex = QStringLiteral("FFFFFF");
    QString mRed = QStringLiteral("255");
    QString mGreen = QStringLiteral("255");
    QString mBlue = QStringLiteral("255");
};

// The alert of "Set" with fewer than six hexadecimal digits.
inline constexpr const char* kHexColorLengthMessage =
    "Hexadecimal color must be 6 figures in length, eg. 4E24B9";
// The one-click colours: white, black and grey.
inline constexpr QRgb kPanelWhite = 0xFFFFFFFF;
inline constexpr QRgb kPanelBlack = 0xFF000000;
inline constexpr QRgb kPanelGrey = 0xFF808080;

}  // namespace kv::editing
