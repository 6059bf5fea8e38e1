// kvprobe pixel [--threads N] <operation> [parameters...] <in> <out>: applies one pixel
// operation to a PNG or JPEG file and writes the result (PNG or JPEG by the name's
// extension). A second picture (blends, masks, brushes) is stretched to the first's size
// where the operation pairs pixels, as the program's callers do. "kvprobe pixel" alone
// lists the operations.
#include "Probe.h"

#include "pixels/JpegFiles.h"
#include "pixels/Pixels.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <functional>
#include <map>
#include <optional>
#include <string>

using namespace kv::pixels;

namespace {

// The state one operation works on. The picture is both input and result: an operation changes it
// in place or replaces it, and the command saves whatever it holds afterwards. The readers below
// take indexes from 0, while their messages count parameters from 1. On failure they fill error
// and return nullopt, so an operation can simply return false.
struct Context
{
    Bitmap picture;
    QStringList params;
    PixelThreads threads;
    QString error;

    // An index past the end reads as an empty string, which fails the conversion like any other
    // text that is not a number.
    std::optional<double> number(int i)
    {
        bool ok = false;
        const double v = params.value(i).toDouble(&ok);
        if (!ok) {
            error = QStringLiteral("parameter %1 is not a number: \"%2\"").arg(i + 1).arg(params.value(i));
            return std::nullopt;
        }
        return v;
    }
    // Text such as "2.5" is refused, not cut to 2, and so is a value outside the range of int.
    std::optional<int> integer(int i)
    {
        bool ok = false;
        const int v = params.value(i).toInt(&ok);
        if (!ok) {
            error = QStringLiteral("parameter %1 is not a whole number: \"%2\"").arg(i + 1).arg(params.value(i));
            return std::nullopt;
        }
        return v;
    }
    // A second picture from file, as it is or stretched to the picture's size.
    std::optional<Bitmap> second(int i, bool stretch)
    {
        // An empty bitmap is the sign of a failed read, so it has to be caught before the stretch
        // and before any operation sees it.
        Bitmap b = ReadPictureFile(params.value(i));
        if (b.isEmpty()) {
            error = QStringLiteral("cannot read the picture \"%1\"").arg(params.value(i));
            return std::nullopt;
        }
        // Operations that pair pixels one to one ask for the stretch. The mask, alpha and brush
        // operations pass false, because they place the second picture at its own size.
        if (stretch)
            b = stretchedBitmap(b, picture.size(), threads);
        return b;
    }
};

// One row of the operation table. count must agree with the placeholders in params and with the
// highest index that run reads, as the command checks the argument total against count alone. run
// returns false only with Context::error filled, since that text is what the user gets to see.
struct Operation
{
    const char* params;  // shown in the list
    int count;           // number of parameters
    const char* what;
    std::function<bool(Context&)> run;
};

// The table behind the lookup, the listing and the help line. It is built inside the function on
// the first call because usageLine already needs it while the file's static objects are being
// initialised. The map sorts by name, so listings follow that order and not the order of the rows
// here; capitals sort before small letters, which puts "rotate" last.
const std::map<QString, Operation>& operations()
{
    using C = Context;
    static const std::map<QString, Operation> ops = {
        {"BMP_SmoothResize", {"<width> <height>", 2, "quality resize (halving steps, then a stretch)", [](C& c) {
             // Both parameters are read before the test, so if both are bad the message names the
             // second one, the height.
             const auto w = c.integer(0), h = c.integer(1);
             if (!w || !h) return false;
             // The result goes into a separate bitmap of the target size because the source must
             // stay intact while it is read; only then does it replace the picture.
             Bitmap d(*w, *h);
             BMP_SmoothResize(d, c.picture, c.threads);
             c.picture = d;
             return true;
         }}},
        {"BMP_StretchDraw", {"<width> <height>", 2, "one smooth stretch to the size", [](C& c) {
             const auto w = c.integer(0), h = c.integer(1);
             if (!w || !h) return false;
             Bitmap d(*w, *h);
             BMP_StretchDraw(d, c.picture, c.threads);
             c.picture = d;
             return true;
         }}},
        {"FillBitmapRect", {"<AARRGGBB> <left> <top> <right> <bottom>", 5, "paint a rectangle", [](C& c) {
             bool ok = false;
             // The colour is read in base 16 with alpha first: "80FF0000" is alpha 128, red 255,
             // green 0, blue 0.
             const QRgb colour = c.params.value(0).toUInt(&ok, 16);
             const auto l = c.number(1), t = c.number(2), r = c.number(3), b = c.number(4);
             // Set after the four coordinates are read, so a bad colour takes precedence over
             // their messages.
             if (!ok) c.error = "the colour is not hexadecimal";
             if (!ok || !l || !t || !r || !b) return false;
             // Built from two corner points, not from a corner and a size: 10 20 110 70 paints an
             // area 100 wide and 50 high.
             FillBitmapRect(c.picture, colour, QRectF(QPointF(*l, *t), QPointF(*r, *b)));
             return true;
         }}},
        {"Img_Invert", {"", 0, "invert colours, alpha 255", [](C& c) { Img_Invert(c.picture, c.threads); return true; }}},
        {"Img_Brightness", {"<percent>", 1, "add round(percent x 2.55) to each colour", [](C& c) {
             const auto p = c.number(0);
             if (!p) return false;
             Img_Brightness(c.picture, float(*p), c.threads);
             return true;
         }}},
        {"Img_Contrast", {"<level -10..10>", 1, "contrast through the start-up table", [](C& c) {
             const auto level = c.integer(0);
             if (!level) return false;
             // The table must be filled by BuildContrastOffset before Img_Contrast uses it, so
             // each run builds its own.
             ContrastTable table;
             BuildContrastOffset(table);
             Img_Contrast(c.picture, *level, table, c.threads);
             return true;
         }}},
        {"FlipBitmapHorizontal", {"", 0, "mirror left to right", [](C& c) { FlipBitmapHorizontal(c.picture, c.threads); return true; }}},
        {"FlipBitmapVertical", {"", 0, "mirror top to bottom", [](C& c) { FlipBitmapVertical(c.picture, c.threads); return true; }}},
        {"ApplyKernelFilter", {"<kernel 0..15>", 1, "convolve with a built-in kernel", [](C& c) {
             const auto n = c.integer(0);
             if (!n) return false;
             // Checked here so that only the numbers 0 to 15 reach SelectFilterKernel, and the
             // user gets a message for the others.
             if (*n < 0 || *n > 15) {
                 c.error = "the kernel number is 0 to 15";
                 return false;
             }
             FilterKernel k;
             SelectFilterKernel(k, *n);
             ApplyKernelFilter(c.picture, k, c.threads);
             return true;
         }}},
        {"GaussianBlur5x5", {"", 0, "5 x 5 Gaussian (kernel 3)", [](C& c) { GaussianBlur5x5(c.picture, c.threads); return true; }}},
        {"SharpenImage", {"", 0, "3 x 3 sharpen (kernel 4)", [](C& c) { SharpenImage(c.picture, c.threads); return true; }}},
        {"SharpenImageStrong", {"", 0, "strong sharpen (kernel 5)", [](C& c) { SharpenImageStrong(c.picture, c.threads); return true; }}},
        {"EdgeImage", {"", 0, "edge detector (kernel 11)", [](C& c) { EdgeImage(c.picture, c.threads); return true; }}},
        {"Img_PencilSketch", {"", 0, "grey, Gaussian, edges, invert", [](C& c) { Img_PencilSketch(c.picture, c.threads); return true; }}},
        {"Img_Grayscale", {"", 0, "grey of min and max", [](C& c) { Img_Grayscale(c.picture, c.threads); return true; }}},
        {"Img_Posterize", {"<set 1..4>", 1, "grey levels from red", [](C& c) {
             const auto set = c.integer(0);
             if (!set) return false;
             Img_Posterize(c.picture, *set, c.threads);
             return true;
         }}},
        {"Img_Mix", {"<second> <t>", 2, "t x second + (1 - t) x picture", [](C& c) {
             // The second picture is parameter 0 and the weight parameter 1, in the order of the
             // usage text. By the listed formula, t = 0.25 turns a picture value of 100 and a
             // second value of 200 into 125.
             const auto s = c.second(0, true);
             const auto t = c.number(1);
             if (!s || !t) return false;
             Img_Mix(c.picture, *s, *t, c.threads);
             return true;
         }}},
        {"Img_Screen", {"<second>", 1, "screen blend", [](C& c) {
             const auto s = c.second(0, true);
             if (!s) return false;
             Img_Screen(c.picture, *s, c.threads);
             return true;
         }}},
        {"Img_ColorDodge", {"<second>", 1, "colour dodge blend", [](C& c) {
             const auto s = c.second(0, true);
             if (!s) return false;
             Img_ColorDodge(c.picture, *s, c.threads);
             return true;
         }}},
        {"Img_Multiply", {"<second> <amount>", 2, "multiply blend, mixed back below amount 1", [](C& c) {
             const auto s = c.second(0, true);
             const auto amount = c.number(1);
             if (!s || !amount) return false;
             Img_Multiply(c.picture, *s, *amount, c.threads);
             return true;
         }}},
        {"Img_SoftLight", {"<second>", 1, "soft light blend", [](C& c) {
             const auto s = c.second(0, true);
             if (!s) return false;
             Img_SoftLight(c.picture, *s, c.threads);
             return true;
         }}},
        {"Img_Overlay", {"<second>", 1, "overlay blend", [](C& c) {
             const auto s = c.second(0, true);
             if (!s) return false;
             // The amount is fixed at 1.0, so unlike Img_Multiply this row takes no amount from
             // the command line.
             Img_Overlay(c.picture, *s, 1.0, c.threads);
             return true;
         }}},
        {"Img_ColorBlend", {"<second>", 1, "hue and saturation of the picture, lightness of second", [](C& c) {
             const auto s = c.second(0, true);
             if (!s) return false;
             Img_ColorBlend(c.picture, *s, c.threads);
             return true;
         }}},
        {"StackBlur", {"<radius>", 1, "the platform stack blur", [](C& c) {
             const auto r = c.integer(0);
             if (!r) return false;
             StackBlur(c.picture, *r, c.threads);
             return true;
         }}},
        {"IMG_FMXBlur", {"<factor>", 1, "stack blur, at half size above 300 pixels", [](C& c) {
             const auto f = c.integer(0);
             if (!f) return false;
             IMG_FMXBlur(c.picture, *f, c.threads);
             return true;
         }}},
        {"Img_Blur", {"<amount>", 1, "blur of factor round(amount x 10) at a 64-multiple width", [](C& c) {
             const auto a = c.number(0);
             if (!a) return false;
             Img_Blur(c.picture, float(*a), c.threads);
             return true;
         }}},
        {"MakePngFromMask", {"<mask>", 1, "multiply by the mask's red over the common area", [](C& c) {
             // Read unstretched: the operation works on the area the two pictures share, so a
             // smaller mask must keep its size.
             const auto m = c.second(0, false);
             if (!m) return false;
             MakePngFromMask(c.picture, *m, c.threads);
             return true;
         }}},
        {"MaskFromAlpha", {"", 0, "opaque grey mask of the picture's alpha", [](C& c) {
             // The mask is made in a bitmap of its own from the picture's alpha and then takes the
             // picture's place, so the file written is the mask.
             Bitmap mask;
             MaskFromAlpha(mask, c.picture, c.threads);
             c.picture = mask;
             return true;
         }}},
        {"CopyAlphaChannel", {"<source> <x> <y>", 3, "alpha from source placed at (x, y)", [](C& c) {
             const auto s = c.second(0, false);
             // The position is in whole pixels here, while ApplyEraserBrush below also accepts
             // fractions.
             const auto x = c.integer(1), y = c.integer(2);
             if (!s || !x || !y) return false;
             CopyAlphaChannel(c.picture, *s, *x, *y);
             return true;
         }}},
        {"ApplyEraserBrush", {"<brush> <x> <y>", 3, "stamp the brush centred on (x, y)", [](C& c) {
             const auto b = c.second(0, false);
             const auto x = c.number(1), y = c.number(2);
             if (!b || !x || !y) return false;
             ApplyEraserBrush(c.picture, *b, float(*x), float(*y));
             return true;
         }}},
        {"rotate", {"<degrees>", 1, "rotate about the centre, bounds grown", [](C& c) {
             const auto d = c.number(0);
             if (!d) return false;
             // The returned bitmap can be larger than the picture, which is why the command
             // reports the size before and after.
             c.picture = rotatedBitmap(c.picture, *d);
             return true;
         }}},
    };
    return ops;
}

QString listing()
{
    // Percent signs in the rows' own texts do no harm in the loop below, as the three-argument
    // form of arg fills its places in one pass.
    QString text = QStringLiteral("usage: kvprobe pixel [--threads N] <operation> [parameters...] <in> <out>\n\noperations:\n");
    for (const auto& [name, op] : operations())
        text += QStringLiteral("  %1 %2\n      %3\n").arg(name, QString::fromUtf8(op.params), QString::fromUtf8(op.what));
    return text;
}

// The command's line in "kvprobe help", with the operations' names.
std::string usageLine()
{
    // Only the names are joined here, without parameters or descriptions, to keep the help to a
    // single entry; listing() gives the full table.
    std::string text = "[--threads N] <operation> [parameters...] <in> <out>: apply one pixel operation to a "
                       "picture file; operations:";
    for (const auto& [name, op] : operations())
        text += " " + name.toStdString();
    return text;
}

// Has to stand above the registration: objects of one file are initialised from top to bottom, and
// the registration takes a pointer into this string. A named object also keeps that pointer valid,
// which a temporary would not.
const std::string kUsage = usageLine();

}  // namespace

// Checks the arguments, reads the picture, runs the operation and saves the result, in that order,
// so nothing is written unless the operation succeeded. Returns 2 for wrong usage or a failed
// operation, 1 when the input cannot be read or the output cannot be written, and 0 on success.
static ProbeCommand reg(
    "pixel", kUsage.c_str(),
    [](const QStringList& arguments, QTextStream& out) {
        QStringList args = arguments;
        Context c;
        // The option counts only in front of the operation. It is cut off afterwards, so the code
        // below finds the operation at index 0 either way.
        if (args.size() >= 2 && args.first() == "--threads") {
            bool ok = false;
            c.threads.count = args.at(1).toInt(&ok);
            // The conversion has to be tested apart from the value, because failed text also
            // yields 0, which is a valid count.
            if (!ok || c.threads.count < 0) {
                out << "kvprobe pixel: --threads needs a count (0 = all cores)\n";
                return 2;
            }
            args = args.mid(2);
        }
        if (args.isEmpty()) {
            out << listing();
            return 2;
        }
        const auto it = operations().find(args.first());
        if (it == operations().end()) {
            out << "kvprobe pixel: unknown operation " << args.first() << "\n\n" << listing();
            return 2;
        }
        const Operation& op = it->second;
        // The total is the operation's name, its parameters and the two files. Img_Mix has two
        // parameters, so it needs exactly five arguments: Img_Mix b.png 0.5 in.png out.png. This
        // check also makes the indexing below valid.
        if (args.size() != op.count + 3) {
            out << "usage: kvprobe pixel " << it->first << " " << op.params << (op.count ? " " : "")
                << "<in> <out>\n";
            return 2;
        }
        const QString in = args.at(args.size() - 2);
        const QString outFile = args.last();
        // Takes just the arguments between the name and the files; in that example b.png becomes
        // parameter 0 and 0.5 parameter 1.
        c.params = args.mid(1, op.count);
        c.picture = ReadPictureFile(in);
        if (c.picture.isEmpty()) {
            out << "kvprobe pixel: cannot read the picture \"" << in << "\"\n";
            return 1;
        }
        // Kept now because the operation may replace the picture with one of another size.
        const QSize before = c.picture.size();
        QElapsedTimer timer;
        timer.start();
        // The time measured includes the reading and stretching of a second picture, as these
        // happen inside run.
        if (!op.run(c)) {
            out << "kvprobe pixel: " << c.error << "\n";
            return 2;
        }
        // Taken before the save, so encoding and writing the file do not count.
        const qint64 ms = timer.elapsed();
        if (!kv::pixels::SaveBitmapFile(c.picture, outFile, 95)) {
            out << "kvprobe pixel: cannot write \"" << outFile << "\"\n";
            return 1;
        }
        out << it->first << ": " << before.width() << "x" << before.height() << " -> " << c.picture.width() << "x"
            << c.picture.height() << " in " << ms << " ms, written to " << QFileInfo(outFile).fileName() << "\n";
        return 0;
    },
    ProbeCommand::Needs::CoreOnly);
