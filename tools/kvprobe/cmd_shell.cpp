// kvprobe folders / convert: the folder table of this environment and the text
// conversions of the support procedures.
#include "Probe.h"

#include "platform/ProductPaths.h"
#include "base/Conversions.h"

#include <QLocale>

using namespace kv::platform;
using namespace kv::base;

namespace {

// Takes no notice of its arguments and returns 0 in every case, as it only prints the paths this
// process would use.
ProbeCommand folders("folders", "  (no arguments) the product folder table for this environment",
                     [](const QStringList&, QTextStream& out) {
    // Every row but the last comes from the one ProductPaths value; Documents is asked for
    // separately through GetDocumentsFolder.
    const ProductPaths p = ProductPaths::forThisProcess();
    const std::pair<const char*, QString> rows[] = {
        {"appDir", p.appDir},           {"resources", p.resourcesDir},
        {"libraryDir", p.libraryDir},   {"programDataDir", p.programDataDir},
        {"KVPData", p.kvpDataDir},      {"Program Docs", p.programDocsDir},
        {"Scripts", p.scriptsDir},      {"tempFilesDir", p.tempFilesDir},
        {"htmlPagesDir", p.htmlPagesDir}, {"tempHTMLDir", p.tempHTMLDir},
        {"masksDir", p.masksDir},       {"gridsDir", p.gridsDir},
        {"framesDir", p.framesDir},     {"texturesDir", p.texturesDir},
        {"buttonsDir", p.buttonsDir},   {"mediaButtonsDir", p.mediaButtonsDir},
        {"bookThemesDir", p.bookThemesDir}, {"slickDir", p.slickDir},
        {"Documents", GetDocumentsFolder()}};
    // Padding to 16 lines up the paths and leaves one space after the longest label,
    // mediaButtonsDir with its 15 characters. leftJustified does not cut, so a label of 16 or more
    // would run into its path.
    for (const auto& [name, path] : rows)
        out << QString::fromLatin1(name).leftJustified(16) << path << "\n";
    return 0;
});

// Runs one conversion on the given text and prints its result. It returns 2 for a wrong call and 1
// when the conversion throws.
ProbeCommand convert(
    "convert",
    "[--locale NAME] PROC TEXT [TEXT2]  PROC: StrToIntSafe StrToIntOrSentinel StrToFloatSafe\n"
    "                     StrToFloatEitherSeparator HTMLColorToAlphaColor LastPos(SUB TEXT)\n"
    "                     IntToBool BoolToInt",
    [](const QStringList& given, QTextStream& out) {
        QStringList args = given;
        // The option counts only as the first argument. It changes the default locale of the whole
        // process, so it must be applied before a conversion runs. With just "--locale de" the
        // list is empty after the cut, and the check below asks for a procedure and a text.
        if (args.size() >= 2 && args.first() == "--locale") {
            QLocale::setDefault(QLocale(args.at(1)));
            args = args.mid(2);
        }
        if (args.size() < 2) {
            out << "convert: need a procedure and a text\n";
            return 2;
        }
        const QString proc = args.at(0);
        const QString text = args.at(1);
        // An exception is a result worth showing here, so it is printed as "raises:" with its
        // message instead of ending the tool.
        try {
            // Floating-point results use 17 significant digits, enough to tell any two doubles
            // apart, so 0.1 prints as 0.10000000000000001. IntToBool gets its number through
            // StrToIntOrSentinel, and for BoolToInt only the exact texts "true" and "1" count as
            // true.
            if (proc == "StrToIntSafe")
                out << StrToIntSafe(text) << "\n";
            else if (proc == "StrToIntOrSentinel")
                out << StrToIntOrSentinel(text) << "\n";
            else if (proc == "StrToFloatSafe")
                out << QString::number(StrToFloatSafe(text), 'g', 17) << "\n";
            else if (proc == "StrToFloatEitherSeparator")
                out << QString::number(StrToFloatEitherSeparator(text), 'g', 17) << "\n";
            else if (proc == "HTMLColorToAlphaColor")
                out << QString::number(HTMLColorToAlphaColor(text), 16).toUpper().rightJustified(8, '0')
                    << "\n";
            else if (proc == "LastPos" && args.size() >= 3)
                out << LastPos(text, args.at(2)) << "\n";
            else if (proc == "IntToBool")
                out << (IntToBool(StrToIntOrSentinel(text)) ? "true" : "false") << "\n";
            else if (proc == "BoolToInt")
                out << BoolToInt(text == "true" || text == "1") << "\n";
            else {
                // LastPos without its second text also ends here, because its branch asks for
                // three arguments.
                out << "convert: unknown procedure " << proc << "\n";
                return 2;
            }
        } catch (const std::exception& e) {
            out << "raises: " << e.what() << "\n";
            return 1;
        }
        return 0;
    });

}  // namespace
