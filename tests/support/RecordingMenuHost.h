#pragma once

#include "base/MenuHost.h"

#include <QStringList>

// A menu host that records what the menus asked of it, in order: "second <section>
// <width>", "third <section> <width>", "hide menus", "hide all", "close".
class RecordingMenuHost : public kv::base::MenuHost
{
public:
    QStringList calls;
    void showSecondMenu(const QString& section, int width) override
    {
        calls << QStringLiteral("second %1 %2").arg(section).arg(width);
    }
    void showThirdMenu(const QString& section, int width) override
    {
        calls << QStringLiteral("third %1 %2").arg(section).arg(width);
    }
    void hideMenuPanels() override { calls << QStringLiteral("hide menus"); }
    void hideAllPanels() override { calls << QStringLiteral("hide all"); }
    void closeMainWindow() override { calls << QStringLiteral("close"); }
};
