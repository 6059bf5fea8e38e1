#pragma once

#include <QImage>
#include <QIODevice>
#include <QRgb>
#include <QString>
#include <QStringList>

#include <stdexcept>

class Desktop;

// Raised by the conversions that let a bad text reach their caller.
class ConversionError : public std::runtime_error
{
public:
    explicit ConversionError(const QString& text);
};

// Raised when a file cannot be opened or read.
class FileReadError : public std::runtime_error
{
public:
    explicit FileReadError(const QString& fileName);
};

// Text to number, never raising: digits only ("0".."9"), else 0; outside 32 bits, 0.
int StrToIntSafe(const QString& text);
// Text to number: "" gives 0; a character other than "+", "-" or a digit gives the
// sentinel -987654; a text of those characters that is no integer raises.
int StrToIntOrSentinel(const QString& text);
constexpr int kIntSentinel = -987654;
// Text to floating point with the locale's decimal separator; any failure gives 0.
double StrToFloatSafe(const QString& text);
// Text that may have been written under another locale: tries as written, then with ","
// read as ".", then with "." read as ","; raises when the last try fails.
double StrToFloatEitherSeparator(const QString& text);

inline bool IntToBool(int value) { return value != 0; }
inline int BoolToInt(bool value) { return value ? 1 : 0; }

// "#RRGGBB", "$AARRGGBB", "&RRGGBB" or bare hexadecimal to an alpha-red-green-blue
// colour; fewer than 8 digits are padded (zeros to 6, then "F" to 8). Raises on text
// that is no hexadecimal number.
QRgb HTMLColorToAlphaColor(const QString& text);

// 1-based position of the last occurrence of `sub` in `text` (overlaps count); 0 if none.
int LastPos(const QString& sub, const QString& text);

// Draws `src` unscaled at (x, y) into `dest` with the opacity (0..1), smoothly. The
// source's last column and last row are not drawn.
void PasteBitmapAt(QImage& dest, int x, int y, const QImage& src, float opacity);

// Loads a picture file into `bitmap`; false when the file is missing or unreadable.
bool TryLoadBitmap(QImage& bitmap, const QString& fileName);

// True when any pixel's alpha is below 255.
bool HasTransparency(const QImage& bitmap);

// Two bytes, the first the high byte; raises at the end of the stream.
quint16 ReadJPEGWord(QIODevice& stream);
// Reads the frame size of a baseline or extended JPEG; other files leave both values
// unchanged. Raises when the file cannot be opened.
void GetJPEGDimensions(const QString& fileName, int& width, int& height);
// The EXIF orientation of a JPEG as decimal text ("1" to "8"); "1" when the file has no
// orientation tag. Raises when the file cannot be read.
QString GetImageOrientationCode(const QString& fileName);

// Names (without folder) of the folder's entries longer than 3 characters; the list is
// left as it was when the folder does not exist.
void GetLocalDirectoryFiles(const QString& folder, QStringList& list);

// Sets the application's mouse cursor (a Qt::CursorShape value).
void SetAppCursor(Desktop& desktop, int cursor);

struct AppContext;
// Fetches a page with an HTTP GET and returns its body as text; on failure shows the
// platform message "Request from internet failed" and returns "||||".
QString RequestFromInternet(AppContext& app, const QString& url);
