#include "platform/OpenForms.h"

#include <vector>

namespace kv::platform {

void OpenForms::setOpen(const QString& name, std::function<void()> close)
{
    mOpen[name] = std::move(close);
}

void OpenForms::setClosed(const QString& name)
{
    mOpen.erase(name);
}

QStringList OpenForms::openNames() const
{
    QStringList names;
    for (const auto& [name, close] : mOpen)
        names << name;
    return names;
}

void CloseAllOpenForms(OpenForms& forms)
{
    // A window's close lowers its own flag, so the closers are taken first.
    std::vector<std::pair<QString, std::function<void()>>> open(forms.mOpen.begin(), forms.mOpen.end());
    for (const auto& [name, close] : open) {
        if (close)
            close();
        forms.setClosed(name);
    }
}

}  // namespace kv::platform
