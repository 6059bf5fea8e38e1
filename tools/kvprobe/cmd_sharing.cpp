// kvprobe sharing-record <answer> [public-base-address]: prints what the sharing service's
// answer reader reads: "valid" or "invalid", then each field that holds a value as
// KEY=value, the password fields only by their length.
#include "Probe.h"

#include "publish/SharingAccount.h"

using namespace kv::publish;

namespace {

bool isPasswordField(int f)
{
    return f == SharingPassword || f == SharingFreeHostPassword || f == SharingPaidHostPassword;
}

static ProbeCommand reg(
    "sharing-record",
    "<answer> [public-base-address]: print the fields the sharing service's answer reader reads",
    [](const QStringList& args, QTextStream& out) {
        if (args.isEmpty() || args.size() > 2) {
            out << "usage: kvprobe sharing-record <answer> [public-base-address]\n";
            return 2;
        }
        const SharingAccountRecord record =
            ParseSharingAccountRecord(args.at(0), args.value(1));
        out << (record.valid ? "valid" : "invalid") << "\n";
        for (int f = 0; f < SharingFieldCount; ++f) {
            const QString& value = record.fields[f];
            if (value.isEmpty())
                continue;
            out << kSharingRecordKeys[f] << "=";
            if (isPasswordField(f))
                out << "(" << value.size() << " characters)";
            else
                out << value;
            out << "\n";
        }
        return record.valid ? 0 : 1;
    });

}  // namespace
