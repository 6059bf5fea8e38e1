#pragma once

#include "platform/Prompter.h"
#include "pixels/Bitmap.h"

#include <cmath>

// What the benchmarks that build a whole application give it: a prompter that answers
// nothing and asks nobody (an alert is printed, as it means the timed work went wrong),
// and photograph-like pictures.
class SilentPrompter : public kv::platform::Prompter
{
public:
    void alert(const QString&, const QString& message) override
    {
        qWarning("alert: %s", qPrintable(message));
    }
    bool askYesNo(const QString&) override { return false; }
    bool askWarningYesNo(const QString&) override { return false; }
    void message(const QString&) override {}
    QString chooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
    int runModal(const QString&, const std::function<int()>&) override { return 0; }
    void busy(const QString&, bool) override {}
    void pumpEvents() override {}
};

// Smooth colour with some texture; `seed` makes each object's picture its own.
inline kv::pixels::Bitmap seededPhoto(int w, int h, int seed)
{
    kv::pixels::Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int r = (x * 255 / w + seed * 37) & 0xFF;
            const int g = (y * 255 / h + seed * 91) & 0xFF;
            const int bl = int(128 + 100 * std::sin((x + y + seed) * 0.05));
            b.setPixel(x, y, qRgb(r, g, bl));
        }
    return b;
}
