/*
 * A loopback HTTP server for tests that takes connections one at a time on its own thread. run
 * polls the listening socket, and serve reads one request head, records its path under the lock
 * and signals requestArrived before it asks the handler for a Response. It then writes the status
 * line, headers and body, and the connection closes when the client socket is deleted. The handler
 * therefore runs on the server thread, while getRequestedPaths and waitForRequest are meant for
 * the test's thread.
 */
#pragma once

#include <juce_core/juce_core.h>

#include <sys/socket.h>

namespace ombrel::test
{

/** A small HTTP/1.1 server on 127.0.0.1 for network tests: one connection at a time, each answered
    by the handler and closed. A stalled answer holds the connection until the server goes. */
class LocalHttpServer : private juce::Thread
{
public:
    struct Response
    {
        // Only 200 gets the reason text "OK"; any other code, 302 included, goes out as "<code>
        // Status".
        int status = 200;
        juce::String headers;              // extra header lines, each ending with \r\n
        juce::MemoryBlock body;
        // When false, no Content-Length is sent, and with "Connection: close" the client can only
        // find the body's end when the socket closes.
        bool sendContentLength = true;
        bool stall = false;                // read the request, then never answer

        // The body holds the UTF-8 bytes without a terminating null, so "héllo" gives 6 bytes and
        // a Content-Length of 6.
        static Response text (const juce::String& body, int status = 200)
        {
            Response r;
            r.status = status;
            r.body.append (body.toRawUTF8(), body.getNumBytesAsUTF8());
            return r;
        }

        // The body stays empty, so the answer carries "Content-Length: 0" after the Location line.
        static Response redirect (const juce::String& location)
        {
            Response r;
            r.status = 302;
            r.headers = "Location: " + location + "\r\n";
            return r;
        }
    };

    using Handler = std::function<Response (const juce::String& path)>;

    explicit LocalHttpServer (Handler handlerToUse)
        : juce::Thread ("test HTTP server"), handler (std::move (handlerToUse))
    {
        // Port 0 lets the system pick a free port, which getURL reads back. When binding fails, no
        // thread starts and isListening stays false.
        if (listener.createListener (0, "127.0.0.1"))
            startThread();
    }

    ~LocalHttpServer() override
    {
        // The thread is stopped before the listener closes, so run never waits on a closed socket.
        // Each loop of the thread checks for exit about every 20 ms.
        signalThreadShouldExit();
        stopThread (4000);
        listener.close();
    }

    bool isListening() const { return isThreadRunning(); }
    juce::URL getURL (const juce::String& path) const
    {
        return juce::URL ("http://127.0.0.1:" + juce::String (listener.getBoundPort()) + path);
    }

    juce::StringArray getRequestedPaths() const
    {
        const juce::ScopedLock sl (lock);
        // Returns a copy because the server thread appends to paths.
        return paths;
    }

    /** Waits until a request has been read. */
    bool waitForRequest (int timeoutMs) { return requestArrived.wait (timeoutMs); }

private:
    void run() override
    {
        while (! threadShouldExit())
        {
            // The 20 ms poll keeps threadShouldExit checked while no client connects; 1 means a
            // connection is pending.
            if (listener.waitUntilReady (true, 20) != 1)
                continue;

            std::unique_ptr<juce::StreamingSocket> client (listener.waitForNextConnection());

            if (client != nullptr)
                serve (*client);
        }
    }

    void serve (juce::StreamingSocket& client)
    {
        // A request head that takes over 2 s, grows past 16384 bytes or ends with the peer closing
        // is dropped unanswered and its path never recorded.
        juce::MemoryBlock head;
        const auto deadline = juce::Time::getMillisecondCounter() + 2000;

        while (! endOfHead (head))
        {
            if (threadShouldExit() || head.getSize() > 16384 || juce::Time::getMillisecondCounter() > deadline)
                return;

            if (client.waitUntilReady (true, 20) != 1)
                continue;

            char buffer[1024];
            const auto numRead = client.read (buffer, (int) sizeof (buffer), false);

            if (numRead <= 0)
                return;

            head.append (buffer, (size_t) numRead);
        }

        const auto requestLine = head.toString().upToFirstOccurrenceOf ("\r\n", false, false);
        // For "GET /a?b=1 HTTP/1.1" the path is "/a?b=1", query included.
        const auto path = requestLine.fromFirstOccurrenceOf (" ", false, false).upToFirstOccurrenceOf (" ", false, false);

        {
            const juce::ScopedLock sl (lock);
            paths.add (path);
        }

        // Signalled after the path is stored, so a waiter that wakes always finds it in
        // getRequestedPaths.
        requestArrived.signal();
        const auto response = handler (path);

        // A stalled answer sends nothing; incoming bytes are read and discarded.
        if (response.stall)
        {
            // Until the client gives up (its socket reads as closed) or the server goes.
            while (! threadShouldExit())
            {
                if (client.waitUntilReady (true, 20) == 1)
                {
                    char buffer[256];

                    if (client.read (buffer, (int) sizeof (buffer), false) <= 0)
                        return;
                }
            }

            return;
        }

        juce::String header;
        header << "HTTP/1.1 " << response.status << (response.status == 200 ? " OK" : " Status") << "\r\n"
               << response.headers << "Content-Type: text/plain; charset=utf-8\r\nConnection: close\r\n";

        if (response.sendContentLength)
            header << "Content-Length: " << (juce::int64) response.body.getSize() << "\r\n";

        header << "\r\n";

        // The body is sent only if the whole header went out.
        if (send (client, header.toRawUTF8(), header.getNumBytesAsUTF8()))
            send (client, response.body.getData(), response.body.getSize());
    }

    static bool endOfHead (const juce::MemoryBlock& data)
    {
        return data.toString().contains ("\r\n\r\n");
    }

    /** Writes without blocking forever and without SIGPIPE when the client has gone. */
    bool send (juce::StreamingSocket& client, const void* data, size_t size)
    {
        auto* bytes = static_cast<const char*> (data);
        size_t sent = 0;

        while (sent < size)
        {
            if (threadShouldExit())
                return false;

            if (client.waitUntilReady (false, 20) != 1)
                continue;

            // MSG_DONTWAIT makes a full send buffer return EAGAIN instead of blocking, and the
            // loop then waits again. Writes are capped at 64 KiB each.
            const auto n = ::send (client.getRawSocketHandle(), bytes + sent, juce::jmin ((size_t) 65536, size - sent),
                                   MSG_NOSIGNAL | MSG_DONTWAIT);

            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                continue;

            // Zero bytes or any other error means the client is gone.
            if (n <= 0)
                return false;

            sent += (size_t) n;
        }

        return true;
    }

    Handler handler;
    juce::StreamingSocket listener;
    juce::CriticalSection lock;
    juce::StringArray paths;
    // JUCE's default auto-reset event: each successful wait consumes the signal, and several
    // requests before one wait count once.
    juce::WaitableEvent requestArrived;
};

} // namespace ombrel::test
