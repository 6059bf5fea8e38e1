// kvprobe page-header <page.html>: prints what the full-page upload reads from a page's
// comment header, one "key=value" a line (height and width "none" without their line), and
// whether the page was built for the server.
#include "Probe.h"

#include "publish/FullPageUpload.h"

#include <QFile>

using namespace kv::publish;

namespace {

static ProbeCommand reg(
    "page-header", "<page.html>: print the comment header the full-page upload reads",
    [](const QStringList& args, QTextStream& out) {
        if (args.size() != 1) {
            out << "usage: kvprobe page-header <page.html>\n";
            return 2;
        }
        QFile file(args.at(0));
        if (!file.open(QIODevice::ReadOnly)) {
            out << "cannot read " << args.at(0) << "\n";
            return 1;
        }
        const QByteArray page = file.readAll();
        const PageCommentHeader h = ReadPageCommentHeader(page);
        auto optional = [](const std::optional<int>& v) { return v ? QString::number(*v) : QStringLiteral("none"); };
        out << "numssimages=" << h.slideCount << "\n"
            << "numphimages=" << h.popupPhotoCount << "\n"
            << "numtags=" << h.tagCount << "\n"
            << "MainType=" << h.mainType << "\n"
            << "PageHeight=" << optional(h.pageHeight) << "\n"
            << "PageWidth=" << optional(h.pageWidth) << "\n"
            << "built for server=" << (PageBuiltForServer(page) ? "yes" : "no") << "\n";
        return 0;
    });

}  // namespace
