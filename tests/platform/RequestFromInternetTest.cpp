#include "platform/HttpClient.h"
#include "support/TestApp.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QSemaphore>
#include <QThread>

#include <gtest/gtest.h>

using namespace kv::platform;

namespace {

// A one-request HTTP server on loopback, in its own thread (the client blocks). The
// server object is made, listens and serves inside that thread, which owns it.
class OneShotServer : public QThread
{
public:
    QByteArray request;
    QByteArray response;
    quint16 port = 0;

    // Starts the thread and waits until its server listens; false when it cannot.
    bool listen()
    {
        start();
        mListening.acquire();
        return port != 0;
    }

protected:
    void run() override
    {
        QTcpServer server;
        if (server.listen(QHostAddress::LocalHost, 0))
            port = server.serverPort();
        mListening.release();
        if (port == 0 || !server.waitForNewConnection(10000))
            return;
        QTcpSocket* socket = server.nextPendingConnection();
        while (!request.contains("\r\n\r\n") && socket->waitForReadyRead(5000))
            request += socket->readAll();
        socket->write(response);
        socket->waitForBytesWritten(5000);
        socket->disconnectFromHost();
        if (socket->state() != QAbstractSocket::UnconnectedState)
            socket->waitForDisconnected(2000);
        delete socket;
    }

private:
    QSemaphore mListening;
};

TEST(RequestFromInternet, ReturnsTheBodyOrTheFailureMarker)
{
    TestApp t;
    OneShotServer server;
    server.response = "HTTP/1.1 200 OK\r\nContent-Length: 11\r\nConnection: close\r\n\r\nkey=a|b=c|d";
    ASSERT_TRUE(server.listen());
    const QString body = RequestFromInternet(t.prompter, QString("http://127.0.0.1:%1/acct?x=1").arg(server.port));
    server.wait();
    EXPECT_EQ(body, "key=a|b=c|d");
    EXPECT_TRUE(server.request.startsWith("GET /acct?x=1 HTTP/1.1"));
    EXPECT_TRUE(server.request.contains("User-Agent: Mozilla/5.0 (Windows NT 10.0; Win64; x64)"));

    // A closed port and a refused scheme both fail with the message.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 closed = probe.serverPort();
    probe.close();
    t.prompter.expectMessage("Request from internet failed");
    EXPECT_EQ(RequestFromInternet(t.prompter, QString("http://127.0.0.1:%1/").arg(closed)), "||||");
    t.prompter.expectMessage("Request from internet failed");
    EXPECT_EQ(RequestFromInternet(t.prompter, "file:///etc/passwd"), "||||");
}

}  // namespace
