#include "base/AppContext.h"
#include "base/Conversions.h"
#include "commands/CommandTable.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageLifecycle.h"
#include "page/PageView.h"
#include "page/Selection.h"
#include "page/WorkingFolder.h"
#include "pagefile/PageFileSave.h"
#include "support/RecordingMenuHost.h"
#include "support/TestApp.h"
#include "PageFileTestSupport.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::pagefile;
using namespace kv::commands;

namespace {

// kvprobe page-info reads a saved page back: the page's settings and each object's fields
// as "key = value" lines, a text as the user typed it (its "|", its line break and its
// letters outside ASCII), not in the page file's escaped form.
TEST(PageInfoProbe, PrintsEveryFieldAndTextsAsTyped)
{
    TestApp t;
    AppContext& app = t.app();
    RecordingMenuHost host;
    ASSERT_TRUE(StartPage(app, QSize(640, 480), QSize(320, 240), 0xFFFFFFFF));
    const int picture = LoadSubImage(app.doc, app.prompter, Bitmap(90, 60, 0xFF2040A0));
    ASSERT_GT(picture, 0);
    app.doc.commitSelection();
    RunMenuRow(app, host, "Add", "Text Box");
    app.view.canvas.live.textMemo = QStringLiteral("Price | 5 \u20AC\r\nGr\u00FC\u00DFe aus K\u00F6ln");
    app.doc.commitSelection();
    const QString file = t.root() + "/info.kvp";
    ASSERT_TRUE(SavePageFile(app.doc, app.paths, app.prompter, file));

    QProcess probe;
    probe.start(QStringLiteral(KVPROBE_EXE), {"page-info", file});
    ASSERT_TRUE(probe.waitForFinished(60000));
    const QString out = QString::fromUtf8(probe.readAllStandardOutput());
    ASSERT_EQ(probe.exitCode(), 0) << out.toStdString();
    const QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.value(0), file + ": valid");
    EXPECT_TRUE(out.contains(QStringLiteral("\n  Composite.spc  ")));
    const qsizetype settings = lines.indexOf(QStringLiteral("settings:"));
    ASSERT_GT(settings, 0);

    // Every line is a key and its value, or a further line of the text above it; a key
    // repeats once per object.
    const QRegularExpression field(QStringLiteral("^(\\w+) = (.*)$"));
    QStringList types, corners, texts;
    for (qsizetype i = settings + 1; i < lines.size(); ++i) {
        const QRegularExpressionMatch m = field.match(lines[i]);
        if (!m.hasMatch()) {
            EXPECT_TRUE(lines[i].startsWith(QStringLiteral("       "))) << lines[i].toStdString();
            texts.last() += u'\n' + lines[i].mid(7);
            continue;
        }
        EXPECT_NE(m.captured(1), QStringLiteral("TextEncoded"));
        if (m.captured(1) == QLatin1String("ObjectType"))
            types << m.captured(2);
        else if (m.captured(1) == QLatin1String("X2Str"))
            corners << m.captured(2);
        else if (m.captured(1) == QLatin1String("Text"))
            texts << m.captured(2);
    }
    EXPECT_EQ(types, QStringList({"1", "2"}));
    EXPECT_EQ(corners.size(), 2);
    EXPECT_EQ(corners.value(0).toDouble(), app.page.graphic(picture).geometry.corners.x2);
    EXPECT_TRUE(lines.contains(QStringLiteral("SaveVersion = 2")));
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], QString());
    EXPECT_EQ(texts[1], QStringLiteral("Price | 5 \u20AC\nGr\u00FC\u00DFe aus K\u00F6ln"));
}

}  // namespace
