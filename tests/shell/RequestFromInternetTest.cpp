/*
 * Exercises a blocking HTTP fetch against a real loopback server. The server answers one request
 * from its own thread while the test thread waits in the call, and the request and response fields
 * carry data between the two. Two further requests, which cannot succeed, check the error message
 * and the marker text.
 */
#include "shell/SupportProcs.h"
#include "support/TestApp.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// A one-request HTTP server on loopback, in its own thread (the client blocks).
class OneShotServer : public QThread
{
public:
    QByteArray request;
    QByteArray response;
    quint16 port = 0;

    bool listen()
    {
        mServer.moveToThread(this);
        // Port 0 lets the system pick a free port, so the real number is known only after
        // listening.
        if (!mServer.listen(QHostAddress::LocalHost, 0))
            return false;
        port = mServer.serverPort();
        return true;
    }

protected:
    void run() override
    {
        if (!mServer.waitForNewConnection(10000))
            return;
        QTcpSocket* socket = mServer.nextPendingConnection();
        // The header block may arrive in pieces, so reading goes on until the blank line or a
        // timeout.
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
    QTcpServer mServer;
};

TEST(RequestFromInternet, ReturnsTheBodyOrTheFailureMarker)
{
    TestApp t;
    OneShotServer server;
    server.response = "HTTP/1.1 200 OK\r\nContent-Length: 11\r\nConnection: close\r\n\r\nkey=a|b=c|d";
    ASSERT_TRUE(server.listen());
    server.start();
    const QString body = RequestFromInternet(t.app(), QString("http://127.0.0.1:%1/acct?x=1").arg(server.port));
    // Joining the thread first means run() has finished writing request before the checks read it.
    server.wait();
    EXPECT_EQ(body, "key=a|b=c|d");
    EXPECT_TRUE(server.request.startsWith("GET /acct?x=1 HTTP/1.1"));
    EXPECT_TRUE(server.request.contains("User-Agent: Mozilla/5.0 (Windows NT 10.0; Win64; x64)"));

    // A closed port and a refused scheme both fail with the message.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 closed = probe.serverPort();
    // Closing frees a port that was just proved available, so a connection there should be
    // refused.
    probe.close();
    t.prompter.expectMessage("Request from internet failed");
    EXPECT_EQ(RequestFromInternet(t.app(), QString("http://127.0.0.1:%1/").arg(closed)), "||||");
    t.prompter.expectMessage("Request from internet failed");
    EXPECT_EQ(RequestFromInternet(t.app(), "file:///etc/passwd"), "||||");
}

}  // namespace
