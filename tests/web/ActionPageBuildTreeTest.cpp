// The files a local build writes, against golden listings under tests/data: every name,
// every picture's size read back, the page's HTML; a rebuild writes the same bytes, a
// neighbour's files folder and the page's own files stay as they were.
#include "page/PageDocument.h"
#include "web/actionpage/ActionPageBuilder.h"

#include "page/WorkingFolder.h"
#include "support/TestApp.h"

#include "BuildFixturePages.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QImageReader>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace kv::web;
using namespace kv_test;

namespace {

QString dataPath(const QString& name)
{
    return QStringLiteral(KOLVANE_TEST_DATA_DIR) + "/web/" + name;
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Compares with the golden file; UPDATE_GOLDEN=1 rewrites it for a reviewed diff.
void expectGolden(const QString& name, const QByteArray& text)
{
    if (qEnvironmentVariableIntValue("UPDATE_GOLDEN") == 1) {
        QFile file(dataPath(name));
        QDir().mkpath(QFileInfo(file).path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return;
    }
    EXPECT_EQ(readBytes(dataPath(name)).toStdString(), text.toStdString()) << name.toStdString();
}

// Every file below `folder`: its path, and a picture's size as read back.
QByteArray listing(const QString& folder)
{
    QStringList lines;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QString line = QDir(folder).relativeFilePath(path);
        if (const QSize size = QImageReader(path).size(); size.isValid())
            line += QStringLiteral(" %1x%2").arg(size.width()).arg(size.height());
        lines << line;
    }
    lines.sort();
    return lines.join(u'\n').toUtf8() + '\n';
}

// Every file below `folder` with a digest of its bytes.
QMap<QString, QByteArray> digests(const QString& folder)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out.insert(QDir(folder).relativeFilePath(path),
                   QCryptographicHash::hash(readBytes(path), QCryptographicHash::Sha1));
    }
    return out;
}

// The files added, removed or changed between two digests, but the compositor's render
// cache ("savedImg_<n>.png"), which every composition of the page view rewrites.
std::string changed(const QMap<QString, QByteArray>& before, const QMap<QString, QByteArray>& after)
{
    QStringList out;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (after.value(it.key()) != it.value())
            out << it.key();
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (!before.contains(it.key()))
            out << it.key();
    return out.filter(QRegularExpression("^(?!savedImg_)")).join(' ').toStdString();
}

struct TreeCase
{
    const char* name;
    bool kitchen;
    const char* width;
    const char* height;
    const char* listingGolden;
    const char* htmlGolden;  // the HTML writer's own golden where the page is the same
};

class ActionPageBuildTree : public ::testing::TestWithParam<TreeCase>
{
protected:
    ActionPageBuildTree()
    {
        // The scripts and support pictures the program ships.
        const QString resources = QStringLiteral(KOLVANE_RESOURCES_DIR) + "/";
        for (const auto& [from, to] : {std::pair{QString("Slick/"), t.app().paths.slickDir},
                                       std::pair{QString("ProgramData/"), t.app().paths.programDataDir}}) {
            QDir().mkpath(to);
            const QDir source(resources + from);
            for (const QString& f : source.entryList(QDir::Files))
                QFile::copy(source.filePath(f), to + f);
        }
        QDir().mkpath(t.app().paths.tempHTMLDir);
    }
    TestApp t;
};

TEST_P(ActionPageBuildTree, FilesMatchTheirGoldenAndARebuildIsTheSame)
{
    const TreeCase& c = GetParam();
    auto& app = t.app();
    ASSERT_TRUE(c.kitchen ? makeKitchenSinkPage(app) : makeMinimalPage(app));
    const QString site = t.root() + "/site/";
    // A neighbour's files folder of the same stem is no business of this page's.
    QDir().mkpath(site + "HolidayFiles");
    ASSERT_TRUE(writeFixtureFile(site + "HolidayFiles/keep.jpg", "mine"));
    const QString work = app.doc.folder.path();
    const QMap<QString, QByteArray> editorFiles = digests(work);

    LocalBuildRequest request;
    request.pageFile = site + "home.html";
    request.widthText = c.width;
    request.heightText = c.height;
    const BuildOutcome first = BuildLocalActionPage(app, request);
    ASSERT_TRUE(first.built);
    EXPECT_TRUE(t.prompter.allShown());

    const QString filesDir = site + "homeFiles";
    expectGolden(c.listingGolden, "home.html\n" + listing(filesDir));
    if (c.htmlGolden)
        expectGolden(c.htmlGolden, readBytes(site + "home.html"));
    EXPECT_EQ(readBytes(site + "HolidayFiles/keep.jpg"), "mine");
    EXPECT_EQ(changed(editorFiles, digests(work)), "") << "the page's own files stay as they were";

    const QMap<QString, QByteArray> built = digests(site);
    t.prompter.expectWarningYesNo(kOverwriteQuestion, true);
    const BuildOutcome second = BuildLocalActionPage(app, request);
    ASSERT_TRUE(second.built);
    EXPECT_TRUE(t.prompter.allShown());
    EXPECT_EQ(second.files, first.files);
    EXPECT_EQ(changed(built, digests(site)), "") << "a rebuild writes the same files";
    EXPECT_EQ(changed(editorFiles, digests(work)), "");
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ActionPageBuildTree,
    ::testing::Values(TreeCase{"minimal", false, "980", "600", "action-page-build/minimal.txt",
                               "action-page/minimal.html"},
                      TreeCase{"kitchen_sink", true, "980", "653", "action-page-build/kitchen-sink.txt",
                               "action-page-build/kitchen-sink.html"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
