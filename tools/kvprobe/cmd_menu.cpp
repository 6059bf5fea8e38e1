// kvprobe menu and qr: what the menu file reader reads, and the clipboard picture of a QR
// code, headless.
//   menu <file.mnu|menu.txt>   prints the count, text size and width, then per item its
//                              level (leading "--" marks), name, type and link
//   qr <text> <out.png>        writes the 320 x 320 QR picture of the text
#include "Probe.h"
#include "page/Page.h"
#include "web/QRCode.h"
#include "web/menu/MenuFiles.h"

using namespace kv::page;
using namespace kv::web;

namespace {

int menu(const QStringList& args, QTextStream& out)
{
    if (args.size() != 1) {
        out << "usage: kvprobe menu <file.mnu|menu.txt>\n";
        return 2;
    }
    const auto read = ReadMenuFile(args[0]);
    if (!read) {
        out << read.message() << "\n";
        return 1;
    }
    const MenuFileContents& m = *read;
    out << "count " << m.items.size() << "\n";
    out << "size " << m.textSize.value_or(QString()) << "\n";
    out << "width " << m.width.value_or(QString()) << "\n";
    for (const MenuFileItem& item : m.items) {
        int level = 0;
        while (item.name.mid(2 * level).startsWith(QLatin1String("--")))
            ++level;
        out << level << "\t" << item.name << "\t" << item.type << "\t" << item.link << "\n";
    }
    if (m.surplus)
        out << kMenuSurplusMessage << "\n";
    return 0;
}

int qr(const QStringList& args, QTextStream& out)
{
    if (args.size() != 2) {
        out << "usage: kvprobe qr <text> <out.png>\n";
        return 2;
    }
    if (args[0].isEmpty()) {
        out << kQREmptyAddressMessage << "\n";
        return 1;
    }
    const auto picture = MakeQRCodePicture(args[0]);
    if (!picture) {
        out << picture.message() << "\n";
        return 1;
    }
    if (!picture->save(args[1], "PNG")) {
        out << "cannot write " << args[1] << "\n";
        return 1;
    }
    out << args[1] << "\n";
    return 0;
}

}  // namespace

static ProbeCommand regMenu("menu", "<file.mnu|menu.txt>: prints what the menu file reader reads", menu);
static ProbeCommand regQr("qr", "<text> <out.png>: writes the QR code picture of a text", qr);
