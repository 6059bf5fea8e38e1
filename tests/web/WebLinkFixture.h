/*
 * Sets up a page of three objects over a working folder. The constructor creates the folders
 * before a test body starts, and put, get and exists then work on bare file names inside
 * tempFilesDir. A test changes the page through g() and passes draws() to the code under test to
 * fix the file numbers it gets.
 */
#pragma once

// A page of a few bare objects over a working folder, for the link windows' core.
#include "base/AppContext.h"
#include "page/Page.h"
#include "platform/ProductPaths.h"
#include "support/TestApp.h"
#include "web/PopupText.h"

#include "../page/PageTestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <deque>

class WebLinkTest : public ::testing::Test
{
protected:
    WebLinkTest()
    {
        kv::platform::CreateProductFolders(app.paths);
        QDir().mkpath(app.paths.tempFilesDir);
        FillWithObjects(app.page, 3);
    }

    QString work(const QString& name) const { return app.paths.tempFilesDir + name; }
    void put(const QString& name, const QByteArray& bytes) const
    {
        QFile f(work(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray get(const QString& name) const
    {
        QFile f(work(name));
        // A file that cannot be opened reads as "<missing>", so it differs from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    bool exists(const QString& name) const { return QFile::exists(work(name)); }
    kv::page::TCollageGraphic& g(int i) { return app.page.graphic(i); }

    // Draws the given numbers in turn, then 0 for ever.
    kv::web::NumberDraw draws(std::initializer_list<int> numbers)
    {
        // Copies of the returned function share this queue, so a number drawn through one copy is
        // gone for the others.
        auto queue = std::make_shared<std::deque<int>>(numbers);
        return [queue] {
            if (queue->empty())
                return 0;
            const int n = queue->front();
            queue->pop_front();
            return n;
        };
    }

    // t must be declared before app, which is bound to what t.app() returns; members are built in
    // this order.
    TestApp t;
    kv::base::AppContext& app = t.app();
};
