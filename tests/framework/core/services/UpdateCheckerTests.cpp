/*
 * Tests an update checker that fetches a version reply or a change log from a base URL on a worker
 * thread, parses and compares versions, and reports to listeners once its notification is handled.
 * A local HTTP server plays the update site; each test installs a handler for it under a lock,
 * because the server calls the handler from its own thread. runToEnd starts one fetch, waits for
 * the thread to end, then delivers the notification on the test thread. Tables cover version
 * parsing and ordering, reply fields, rejected replies, redirects, change-log filtering and
 * cancellation.
 */
#include <gtest/gtest.h>

#include "framework/core/services/FendleUpdateChecker.h"
#include "support/LocalHttpServer.h"

namespace
{
    using fendle::UpdateChecker;
    using ombrel::test::LocalHttpServer;

    // Counts each kind of callback and keeps the last values; releaseDate starts at -1 so a
    // delivered 0 can be told from no delivery.
    struct RecordingListener : UpdateChecker::Listener
    {
        void versionCheckFinished (UpdateChecker*, bool newer, juce::int64 date) override
        {
            ++versionChecks;
            newerAvailable = newer;
            releaseDate = date;
        }

        void changeLogReceived (UpdateChecker*, const juce::String& log) override
        {
            ++changeLogs;
            changeLog = log;
        }

        int versionChecks = 0, changeLogs = 0;
        bool newerAvailable = false;
        juce::int64 releaseDate = -1;
        juce::String changeLog;
    };

    /** One checker against one local server whose answers the test chooses. */
    class UpdateCheckerTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE (server.isListening());
        }

        // Replaces any earlier checker; requests then go below /updates, to lastVersion.php for
        // versions and changeLogWin.php for the change log.
        void makeChecker (const juce::String& currentVersion)
        {
            checker = std::make_unique<UpdateChecker> (currentVersion);
            checker->setBaseURL (server.getURL ("/updates"));
            checker->addListener (&listener);
        }

        /** Runs one check to its end, then delivers its notification as the message loop would. */
        void runToEnd (bool changeLog = false)
        {
            if (changeLog)
                ASSERT_TRUE (checker->startChangeLogFetch());
            else
                checker->startThread();

            // Caps the wait at 10 s so a hung fetch fails the test instead of blocking it.
            ASSERT_TRUE (checker->waitForThreadToExit (10000));
            checker->handleUpdateNowIfNeeded();
        }

        // Swaps the handler under handlerLock because the server thread may be calling the current
        // one.
        void answer (std::function<LocalHttpServer::Response (const juce::String&)> handler)
        {
            const juce::ScopedLock sl (handlerLock);
            currentHandler = std::move (handler);
        }

        // Declared before server, so the lock and handler are built before the server and
        // destroyed after it.
        juce::CriticalSection handlerLock;
        std::function<LocalHttpServer::Response (const juce::String&)> currentHandler;

        LocalHttpServer server { [this] (const juce::String& path)
        {
            const juce::ScopedLock sl (handlerLock);
            // With no handler set, every path answers an empty 404.
            return currentHandler != nullptr ? currentHandler (path) : LocalHttpServer::Response::text ("", 404);
        } };

        RecordingListener listener;
        std::unique_ptr<UpdateChecker> checker;
    };

    LocalHttpServer::Response versionReply (const juce::String& body)
    {
        return LocalHttpServer::Response::text (body);
    }

    /** A redirect chain of the given length below /hop/, ending at the reply. */
    std::function<LocalHttpServer::Response (const juce::String&)> redirectChain (int length, const juce::String& reply)
    {
        return [length, reply] (const juce::String& path)
        {
            // Trace for length 5: "/updates/lastVersion.php" counts as hop 0 and redirects to
            // /hop/1, and so on until /hop/5 returns the reply, which makes five redirects and six
            // requests.
            const auto hop = path.startsWith ("/hop/") ? path.fromLastOccurrenceOf ("/", false, false).getIntValue() : 0;
            return hop < length ? LocalHttpServer::Response::redirect ("/hop/" + juce::String (hop + 1))
                                : LocalHttpServer::Response::text (reply);
        };
    }
}

TEST (UpdateCheckerVersions, ParsingFollowsTheReleaseAndBetaForms)
{
    struct Case { const char* text; int major, minor, patch; bool beta; int betaNumber; };
    // Surrounding spaces are ignored, missing parts become 0, a non-numeric part becomes 0, an
    // oversized patch clamps to the int maximum, a release gets betaNumber 99, and "Beta 4" with
    // no number in front parses as all zero and not a beta.
    const Case cases[] = {
        { "1.2.1",           1, 2, 1,  false, 99 },
        { " 1.3.0 beta 2 ",  1, 3, 0,  true,  2 },
        { "1.2.1 beta 3",    1, 2, 1,  true,  3 },
        { "2",               2, 0, 0,  false, 99 },
        { "1.x.7",           1, 0, 7,  false, 99 },
        { "",                0, 0, 0,  false, 99 },
        { "1.2.99999999999", 1, 2, std::numeric_limits<int>::max(), false, 99 },
        { "Beta 4",          0, 0, 0,  false, 99 },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const auto v = UpdateChecker::parseVersionString (c.text);
        EXPECT_EQ (v.major, c.major);
        EXPECT_EQ (v.minor, c.minor);
        EXPECT_EQ (v.patch, c.patch);
        EXPECT_EQ (v.isBeta, c.beta);
        EXPECT_EQ (v.betaNumber, c.betaNumber);
    }
}

TEST (UpdateCheckerVersions, MinorAndPatchNumbersOfTenOrMoreDoNotCollide)
{
    struct Case { const char* older; const char* newer; };
    // Parts compare as numbers, so 1.1.12 is older than 1.2.1. A beta is older than its release
    // even at beta 150, which is above the release's 99, so betaNumber alone does not decide it.
    const Case cases[] = {
        { "1.1.12",       "1.2.1" },
        { "1.2.12",       "1.3.0" },
        { "1.10.0",       "2.0.0" },
        { "1.2.1 beta 3", "1.2.1" },
        { "1.2.1 beta 3", "1.2.1 beta 4" },
        { "1.2.1",        "1.2.2 beta 1" },
        { "1.2.1 beta 150", "1.2.1" },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.older) + " < " + c.newer);
        const auto older = UpdateChecker::parseVersionString (c.older);
        const auto newer = UpdateChecker::parseVersionString (c.newer);
        EXPECT_TRUE (UpdateChecker::isOlder (older, newer));
        EXPECT_FALSE (UpdateChecker::isOlder (newer, older));
        EXPECT_FALSE (UpdateChecker::isOlder (older, older));
    }
}

namespace
{
    struct VersionCase { const char* current; const char* reply; bool newer; juce::int64 date; };

    void PrintTo (const VersionCase& c, std::ostream* os) { *os << c.current << " against \"" << c.reply << "\""; }

    class UpdateCheckerReplies : public UpdateCheckerTest,
                                 public ::testing::WithParamInterface<VersionCase> {};

    // Keys match regardless of case and fields split on ';'. A missing or negative date gives 0,
    // and a huge date clamps to maxReleaseDate. Of two winVersion fields the later one counts. A
    // date without a version is still reported, with newer false.
    const VersionCase versionCases[] = {
        { "1.2.1",        "winVersion:1.2.2;winReleaseDate:1609459200000",   true,  1609459200000 },
        { "1.2.1",        "winVersion:1.2.1 beta 3;winReleaseDate:5",        false, 5 },
        { "1.2.1",        "winVersion:1.1.12;winReleaseDate:7",              false, 7 },
        { "1.2.12",       "winVersion:1.3.0",                                true,  0 },
        { "1.2.1 beta 3", "winVersion:1.2.1\n",                              true,  0 },
        { "1.2.1",        "winversion:1.2.2;WINRELEASEDATE:42",              true,  42 },
        { "1.2.1",        "",                                                false, 0 },
        { "1.2.1",        "winReleaseDate:42",                               false, 42 },
        { "1.2.1",        "something else;winVersion",                       false, 0 },
        { "1.2.1",        "winVersion:1.0.0;winVersion:3.0.0",               true,  0 },
        { "1.2.1",        "winVersion:2.0.0;winReleaseDate:-5",              true,  0 },
        { "1.2.1",        "winVersion:2.0.0;winReleaseDate:99999999999999999999999", true, UpdateChecker::maxReleaseDate },
    };
}

TEST_P (UpdateCheckerReplies, AreReadAndCompared)
{
    const auto& c = GetParam();
    const juce::String reply (c.reply);
    answer ([reply] (const juce::String& path)
    {
        return path == "/updates/lastVersion.php" ? versionReply (reply) : LocalHttpServer::Response::text ("", 404);
    });

    makeChecker (c.current);
    runToEnd();

    EXPECT_EQ (listener.versionChecks, 1);
    EXPECT_EQ (listener.changeLogs, 0);
    EXPECT_EQ (listener.newerAvailable, c.newer);
    EXPECT_EQ (listener.releaseDate, c.date);
    EXPECT_EQ (checker->isNewVersionAvailable(), c.newer);
    // Exactly one request is made, and only to the version page.
    EXPECT_EQ (server.getRequestedPaths(), juce::StringArray ("/updates/lastVersion.php"));
}

INSTANTIATE_TEST_SUITE_P (Table, UpdateCheckerReplies, ::testing::ValuesIn (versionCases));

namespace
{
    enum class BadReply { notFound, serverError, tenMegabytes, tenMegabytesAnnounced, overTheCap, sixRedirects };

    void PrintTo (BadReply kind, std::ostream* os)
    {
        // Names follow the enum order for readable test labels.
        const char* names[] = { "404", "500", "10 MB", "10 MB announced", "over the cap", "six redirects" };
        *os << names[(int) kind];
    }

    class UpdateCheckerUntrustedReplies : public UpdateCheckerTest,
                                          public ::testing::WithParamInterface<BadReply> {};

    std::function<LocalHttpServer::Response (const juce::String&)> badReply (BadReply kind)
    {
        // Every bad reply names a version newer than 1.2.1, so accepting any of them would show as
        // a changed result.
        const juce::String better ("winVersion:9.9.9;winReleaseDate:2000");

        switch (kind)
        {
            case BadReply::notFound:      return [better] (auto&) { return LocalHttpServer::Response::text (better, 404); };
            case BadReply::serverError:   return [better] (auto&) { return LocalHttpServer::Response::text (better, 500); };
            case BadReply::sixRedirects:  return redirectChain (6, better);
            case BadReply::overTheCap:
                return [better] (auto&)
                {
                    // Appending maxVersionReplyBytes spaces puts the body past the cap even though
                    // its text is well formed.
                    return LocalHttpServer::Response::text (better + juce::String::repeatedString (" ", UpdateChecker::maxVersionReplyBytes));
                };
            case BadReply::tenMegabytes:
            case BadReply::tenMegabytesAnnounced:
                return [kind, better] (auto&)
                {
                    auto r = LocalHttpServer::Response::text (better);
                    // Pads the body with zero bytes to 10 MB; sendContentLength decides whether
                    // that size is announced in advance.
                    r.body.setSize (10 * 1024 * 1024, true);
                    r.sendContentLength = kind == BadReply::tenMegabytesAnnounced;
                    return r;
                };
        }

        return {};
    }
}

// A rejected reply still triggers versionCheckFinished, but with the newer flag and date from the
// previous good check.
TEST_P (UpdateCheckerUntrustedReplies, LeaveThePreviousResult)
{
    makeChecker ("1.2.1");

    answer ([] (auto&) { return versionReply ("winVersion:1.2.2;winReleaseDate:1000"); });
    runToEnd();
    ASSERT_TRUE (listener.newerAvailable);
    ASSERT_EQ (listener.releaseDate, 1000);

    answer (badReply (GetParam()));
    runToEnd();
    EXPECT_EQ (listener.versionChecks, 2);
    EXPECT_TRUE (listener.newerAvailable);
    EXPECT_EQ (listener.releaseDate, 1000);
}

// With no earlier good result, a 404 reports not newer and date 0, even though its body names a
// newer version.
TEST_F (UpdateCheckerTest, AFailedFirstCheckReportsNoNewerVersion)
{
    answer ([] (auto&) { return LocalHttpServer::Response::text ("winVersion:9.9.9;winReleaseDate:2000", 404); });
    makeChecker ("1.2.1");
    runToEnd();

    EXPECT_EQ (listener.versionChecks, 1);
    EXPECT_FALSE (listener.newerAvailable);
    EXPECT_EQ (listener.releaseDate, 0);
}

INSTANTIATE_TEST_SUITE_P (Table, UpdateCheckerUntrustedReplies,
                          ::testing::Values (BadReply::notFound, BadReply::serverError, BadReply::tenMegabytes,
                                             BadReply::tenMegabytesAnnounced, BadReply::overTheCap, BadReply::sixRedirects));

TEST_F (UpdateCheckerTest, FiveRedirectsAreFollowed)
{
    answer (redirectChain (5, "winVersion:1.3.0;winReleaseDate:77"));
    makeChecker ("1.2.1");
    runToEnd();

    EXPECT_TRUE (listener.newerAvailable);
    EXPECT_EQ (listener.releaseDate, 77);
    // Six requests are the first one plus five redirects, which shows five hops are within the
    // limit.
    EXPECT_EQ (server.getRequestedPaths().size(), 6);
}

TEST_F (UpdateCheckerTest, ChangeLogIsFetchedAndErrorPagesAreNeverShown)
{
    struct Case { const char* name; LocalHttpServer::Response response; const char* expected; };
    // An HTML not-found page served with 200, a 404, and a body one byte past
    // maxChangeLogReplyBytes all deliver an empty log.
    const Case cases[] = {
        { "change log",     LocalHttpServer::Response::text ("1.2.2: fixes"),                                       "1.2.2: fixes" },
        { "not-found page", LocalHttpServer::Response::text ("<p>Sorry, the page you're looking for is not available.</p>"), "" },
        { "404",            LocalHttpServer::Response::text ("<html>Not Found</html>", 404),                         "" },
        { "over the cap",   LocalHttpServer::Response::text (juce::String::repeatedString ("x", UpdateChecker::maxChangeLogReplyBytes + 1)), "" },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto response = c.response;
        answer ([response] (const juce::String& path)
        {
            return path == "/updates/changeLogWin.php" ? response : LocalHttpServer::Response::text ("", 404);
        });

        // Resets the counts so each case expects exactly one callback.
        listener = {};
        makeChecker ("1.2.1");
        runToEnd (true);

        EXPECT_EQ (listener.changeLogs, 1);
        EXPECT_EQ (listener.versionChecks, 0);
        EXPECT_EQ (listener.changeLog, c.expected);
    }

    // A failed fetch keeps the change log that was received before.
    answer ([] (auto&) { return LocalHttpServer::Response::text ("first log"); });
    // Reuses the checker left by the last case, so a fetch can run more than once on the same
    // checker.
    runToEnd (true);
    answer ([] (auto&) { return LocalHttpServer::Response::text ("<html>Server Error</html>", 500); });
    runToEnd (true);
    EXPECT_EQ (listener.changeLog, "first log");
}

TEST_F (UpdateCheckerTest, StoppingDuringTheFirstWaitSendsNothing)
{
    answer ([] (auto&) { return versionReply ("winVersion:9.0.0"); });
    makeChecker ("1.2.1");

    checker->startThread();
    // Stopping right after the start, before any request goes out, reaches neither the server nor
    // the listener.
    ASSERT_TRUE (checker->stopThread (2000));
    checker->handleUpdateNowIfNeeded();

    EXPECT_EQ (listener.versionChecks, 0);
    EXPECT_TRUE (server.getRequestedPaths().isEmpty());
}

TEST_F (UpdateCheckerTest, StoppingCancelsARequestToAServerThatNeverAnswers)
{
    LocalHttpServer::Response stall;
    stall.stall = true;
    answer ([stall] (auto&) { return stall; });

    for (bool byDestruction : { false, true })
    {
        SCOPED_TRACE (byDestruction ? "destroyed" : "stopped");
        makeChecker ("1.2.1");
        checker->startThread();
        // Waits until the request is in flight, so the stop below must interrupt a request the
        // server never answers.
        ASSERT_TRUE (server.waitForRequest (5000));

        const auto start = juce::Time::getMillisecondCounterHiRes();

        if (byDestruction)
            checker.reset();
        else
            EXPECT_TRUE (checker->stopThread (5000));

        // Both stopping and destroying must return within one second rather than wait for the
        // stalled reply.
        EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 1000.0);

        // After reset the checker is null, so the listener check runs only in the stopped case.
        if (checker != nullptr)
        {
            checker->handleUpdateNowIfNeeded();
            EXPECT_EQ (listener.versionChecks, 0);
        }
    }
}
