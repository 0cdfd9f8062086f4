#pragma once

#include <juce_events/juce_events.h>

namespace fendle
{

class PluginProcessor;

/** Asks the maker's update service, on the "Web Updater" thread, for the latest released version
    ("lastVersion.php" below the base address) or for the change log ("changeLogWin.php"), and
    reports to its listeners on the message thread.

    The owner sets the base address once, then starts a version check with startThread(), or a
    change-log fetch with startChangeLogFetch(). Replies are untrusted: only a 200 reply within its
    size cap counts, anything else leaves the previous results.
*/
class UpdateChecker : public juce::Thread,
                      public juce::AsyncUpdater,
                      private juce::Thread::Listener
{
public:
    struct Version
    {
        int major = 0, minor = 0, patch = 0, betaNumber = 0;
        bool isBeta = false;
    };

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void versionCheckFinished (UpdateChecker*, bool newerAvailable, juce::int64 releaseDate) = 0;
        virtual void changeLogReceived (UpdateChecker*, const juce::String& changeLog) = 0;
    };

    /** Compares against the processor's version text. */
    explicit UpdateChecker (PluginProcessor& processor);

    /** Compares against the given version text, e.g. "1.2.1". */
    explicit UpdateChecker (const juce::String& currentVersionText);

    /** Stops the thread, cancelling a request in flight, then tears down. */
    ~UpdateChecker() override;

    /** Set while the thread is not running. */
    void setBaseURL (const juce::URL& url);

    /** Waits up to 50 ms for a running check to end, then starts fetching the change log.
        Returns false, starting nothing, when the previous run is still going. */
    bool startChangeLogFetch();

    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    bool isNewVersionAvailable() const;
    juce::int64 getReleaseDate() const;
    juce::String getChangeLog() const;

    static Version parseVersionString (const juce::String& text);

    /** Ranks by major, minor, patch, then a release above its betas, then the beta number. */
    static bool isOlder (const Version& a, const Version& b) noexcept;

    static constexpr int connectionTimeoutMs = 4000;
    static constexpr int maxRedirects = 5;
    static constexpr int maxVersionReplyBytes = 64 * 1024;
    static constexpr int maxChangeLogReplyBytes = 1024 * 1024;
    static constexpr juce::int64 maxReleaseDate = 4102444800000;   // 2100-01-01 in ms

    void run() override;
    void handleAsyncUpdate() override;

private:
    void exitSignalSent() override;

    bool fetch (const juce::String& path, int maxBytes, juce::String& reply);
    void fetchLastVersion();
    void fetchChangeLog();

    juce::ListenerList<Listener> listeners;
    juce::URL baseURL;
    const Version currentVersion;
    std::atomic<bool> changeLogMode { false };

    // Results, written by the thread and handed to the message thread.
    mutable juce::CriticalSection resultLock;
    Version latestVersion;
    bool newerAvailable = false;
    juce::int64 releaseDate = 0;
    juce::String changeLog;
    bool versionResultPending = false, changeLogPending = false;

    // The request in flight, so that a stop request can cancel it.
    juce::CriticalSection streamLock;
    juce::WebInputStream* activeStream = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpdateChecker)
};

} // namespace fendle
