// Writes the page files the browser tests build with kvprobe: "linked.kvp", a page of one
// picture, and "kitchen.kvp", every holder and link kind a local page shows, its embedded
// page being the Action Page that will be built at <linked-page>.
//   action_page_build_pages <out-folder> <linked-page>
#include "pagefile/PageFileSave.h"
#include "support/TestApp.h"

#include "../BuildFixturePages.h"

#include <QGuiApplication>
#include <QTextStream>

using namespace kv_test;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QTextStream err(stderr);
    if (argc != 3) {
        err << "usage: action_page_build_pages <out-folder> <linked-page>\n";
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + "/";
    QDir().mkpath(folder);
    {
        TestApp t;
        if (!makeMinimalPage(t.app()) || !kv::pagefile::SavePageFile(t.app().doc, t.app().paths, t.app().prompter, folder + "linked.kvp")) {
            err << "the linked page could not be written\n";
            return 1;
        }
    }
    TestApp t;
    BuildPageShape shape;
    shape.linkedPage = QString::fromLocal8Bit(argv[2]);
    if (!makeKitchenSinkPage(t.app(), shape) || !kv::pagefile::SavePageFile(t.app().doc, t.app().paths, t.app().prompter, folder + "kitchen.kvp")) {
        err << "the kitchen-sink page could not be written\n";
        return 1;
    }
    return 0;
}
