/*
 * Fetches, on a background thread, either the latest released version with its release date or the
 * change log, from pages under a base URL, and hands the result to listeners on the message
 * thread. run() does one fetch, marks under resultLock which result is waiting and triggers an
 * async update; handleAsyncUpdate takes and clears those marks and calls the listeners. The base
 * URL is set while the thread is stopped, and startChangeLogFetch switches the thread into
 * change-log mode until that log has been delivered. While a fetch is connected or reading, its
 * stream is registered so that exitSignalSent can cancel it.
 */
#include "framework/core/services/FendleUpdateChecker.h"
#include "framework/core/processor/FendlePluginProcessor.h"

#include <tuple>

namespace fendle
{

namespace
{
    /** Leading digits after optional white space and sign, as the C library reads them, but
        saturated instead of overflowing: replies are untrusted. */
    juce::int64 parseLeadingInteger (const juce::String& text, juce::int64 limit)
    {
        auto p = text.getCharPointer();

        while (p.isWhitespace())
            ++p;

        const bool negative = *p == '-';

        if (*p == '-' || *p == '+')
            ++p;

        juce::int64 value = 0;

        // Each step is capped at the limit: with the int limit, "99999999999" yields 2147483647,
        // and " -12x" yields -12.
        for (; p.isDigit(); ++p)
            value = juce::jmin (limit, value * 10 + (juce::int64) (*p - '0'));

        return negative ? -value : value;
    }

    int parseLeadingInt (const juce::String& text)
    {
        // The magnitude never exceeds the int maximum, so the negated value fits an int too.
        return (int) parseLeadingInteger (text, std::numeric_limits<int>::max());
    }
}

UpdateChecker::UpdateChecker (PluginProcessor& processor)
    : UpdateChecker (processor.getVersionString())
{
}

UpdateChecker::UpdateChecker (const juce::String& currentVersionText)
    : juce::Thread ("Web Updater"),
      currentVersion (parseVersionString (currentVersionText))
{
    // Listening to its own thread is what makes exitSignalSent run when stopThread signals.
    juce::Thread::addListener (this);
}

UpdateChecker::~UpdateChecker()
{
    stopThread (15000);
    juce::Thread::removeListener (this);
    // Drops an update still queued, so that handleAsyncUpdate cannot run on a destroyed object.
    cancelPendingUpdate();
    listeners.clear();
}

void UpdateChecker::setBaseURL (const juce::URL& url)
{
    jassert (! isThreadRunning());
    baseURL = url;
}

bool UpdateChecker::startChangeLogFetch()
{
    // Returns false while an earlier fetch is still running after 50 ms.
    if (! waitForThreadToExit (50))
        return false;

    changeLogMode = true;
    startThread();
    return true;
}

void UpdateChecker::addListener (Listener* listener)      { listeners.add (listener); }
void UpdateChecker::removeListener (Listener* listener)   { listeners.remove (listener); }

bool UpdateChecker::isNewVersionAvailable() const
{
    const juce::ScopedLock sl (resultLock);
    return isOlder (currentVersion, latestVersion);
}

juce::int64 UpdateChecker::getReleaseDate() const
{
    const juce::ScopedLock sl (resultLock);
    return releaseDate;
}

juce::String UpdateChecker::getChangeLog() const
{
    const juce::ScopedLock sl (resultLock);
    return changeLog;
}

UpdateChecker::Version UpdateChecker::parseVersionString (const juce::String& text)
{
    Version version;
    auto numbers = text;
    const auto betaPosition = text.indexOf ("beta");

    // "1.4.2 beta3" gives betaNumber 3 and the numbers "1.4.2"; a release gets 99 and is not a
    // beta. Missing pieces read as empty strings, so "2" becomes 2.0.0.
    if (betaPosition < 0)
    {
        numbers = text.trim();
        version.betaNumber = 99;
    }
    else
    {
        version.isBeta = true;
        version.betaNumber = parseLeadingInt (text.substring (betaPosition + 4).trim());
        numbers = text.substring (0, betaPosition).trim();
    }

    juce::StringArray pieces;
    pieces.addTokens (numbers, ".", "\"");

    version.major = parseLeadingInt (pieces[0]);
    version.minor = parseLeadingInt (pieces[1]);
    version.patch = parseLeadingInt (pieces[2]);
    return version;
}

bool UpdateChecker::isOlder (const Version& a, const Version& b) noexcept
{
    // A single weighted value would let 1.1.12 outrank 1.2.1: compare field by field.
    return std::make_tuple (a.major, a.minor, a.patch, ! a.isBeta, a.betaNumber)
         < std::make_tuple (b.major, b.minor, b.patch, ! b.isBeta, b.betaNumber);
}

//==============================================================================
void UpdateChecker::run()
{
    const bool fetchingChangeLog = changeLogMode.load();

    if (fetchingChangeLog)
    {
        fetchChangeLog();
    }
    else
    {
        // About 245 ms of delay in 5 ms steps, so a stop request is noticed within one step.
        for (int i = 0; i < 49; ++i)
        {
            if (threadShouldExit())
                return;

            wait (5);
        }

        fetchLastVersion();
    }

    if (threadShouldExit())
        return;

    {
        const juce::ScopedLock sl (resultLock);
        (fetchingChangeLog ? changeLogPending : versionResultPending) = true;
    }

    triggerAsyncUpdate();
}

void UpdateChecker::exitSignalSent()
{
    // A stalled server must not hold the thread (and the editor's destruction) until it times out.
    const juce::ScopedLock sl (streamLock);

    if (activeStream != nullptr)
        activeStream->cancel();
}

bool UpdateChecker::fetch (const juce::String& path, int maxBytes, juce::String& reply)
{
    juce::WebInputStream stream (baseURL.getChildURL (path), false);
    stream.withConnectionTimeout (connectionTimeoutMs)
          .withNumRedirectsToFollow (maxRedirects);

    {
        // Checking for exit and registering under the same lock as exitSignalSent means an exit
        // signal either comes first and ends the fetch here, or comes later and finds the stream
        // to cancel.
        const juce::ScopedLock sl (streamLock);

        if (threadShouldExit())
            return false;

        activeStream = &stream;
    }

    // Unregisters the stream on every return, so exitSignalSent never cancels a stream that is
    // gone.
    struct ClearActiveStream
    {
        ~ClearActiveStream()
        {
            const juce::ScopedLock sl (owner.streamLock);
            owner.activeStream = nullptr;
        }

        UpdateChecker& owner;
    } clearActiveStream { *this };

    if (! stream.connect (nullptr) || threadShouldExit() || stream.getStatusCode() != 200)
        return false;

    // An unknown length passes here; the read loop then enforces the cap.
    if (stream.getTotalLength() > maxBytes)
        return false;

    juce::MemoryOutputStream data;
    char buffer[8192];

    while (! threadShouldExit())
    {
        const auto numRead = stream.read (buffer, (int) sizeof (buffer));

        if (numRead <= 0)
            break;

        if (data.getDataSize() + (size_t) numRead > (size_t) maxBytes)
            return false;

        data.write (buffer, (size_t) numRead);
    }

    if (threadShouldExit() || stream.isError())
        return false;

    reply = data.toUTF8();
    return true;
}

void UpdateChecker::fetchLastVersion()
{
    juce::String reply;

    if (! fetch ("lastVersion.php", maxVersionReplyBytes, reply))
    {
        const juce::ScopedLock sl (resultLock);
        newerAvailable = isOlder (currentVersion, latestVersion);
        return;
    }

    juce::StringArray items;
    // A reply such as "winVersion:1.5.0;winReleaseDate:123" becomes case-insensitive key/value
    // pairs; missing keys fall back to 0.0.0 and 0, which reports nothing newer.
    items.addTokens (reply, ";", "\"");

    juce::StringPairArray values (true);

    for (auto& item : items)
        values.set (item.upToFirstOccurrenceOf (":", false, false),
                    item.fromFirstOccurrenceOf (":", false, false));

    const auto latest = values.getValue ("winVersion", "0.0.0");
    const auto date = parseLeadingInteger (values.getValue ("winReleaseDate", "0"), maxReleaseDate);

    const juce::ScopedLock sl (resultLock);
    latestVersion = parseVersionString (latest);
    releaseDate = juce::jlimit ((juce::int64) 0, maxReleaseDate, date);
    newerAvailable = isOlder (currentVersion, latestVersion);
}

void UpdateChecker::fetchChangeLog()
{
    juce::String reply;

    if (! fetch ("changeLogWin.php", maxChangeLogReplyBytes, reply))
        return;

    // The server's not-found page is delivered as an empty log.
    if (reply.contains ("the page you're looking for is not available"))
        reply.clear();

    const juce::ScopedLock sl (resultLock);
    changeLog = reply;
}

void UpdateChecker::handleAsyncUpdate()
{
    bool versionReady = false, changeLogReady = false, newer = false;
    juce::int64 date = 0;
    juce::String log;

    {
        const juce::ScopedLock sl (resultLock);
        // Each swap takes a waiting mark and clears it in one step, so a result marked later
        // triggers a delivery of its own.
        std::swap (versionReady, versionResultPending);
        std::swap (changeLogReady, changeLogPending);
        newer = newerAvailable;
        date = releaseDate;
        log = changeLog;
    }

    if (changeLogReady)
    {
        // Lets the next thread start check the version again.
        changeLogMode = false;
        listeners.call ([this, &log] (Listener& l) { l.changeLogReceived (this, log); });
    }

    if (versionReady)
        listeners.call ([this, newer, date] (Listener& l) { l.versionCheckFinished (this, newer, date); });
}

} // namespace fendle
