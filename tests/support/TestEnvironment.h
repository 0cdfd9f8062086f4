#pragma once

#include <juce_core/juce_core.h>

namespace ombrel::test
{

/** Points HOME, XDG_CONFIG_HOME and XDG_DATA_DIRS at a fresh temporary folder for this process. */
void isolateUserFolders();

/** The temporary root made by isolateUserFolders. */
juce::File getTestRoot();

/** A temporary folder deleted when the object goes. */
class ScopedTempFolder
{
public:
    ScopedTempFolder();
    ~ScopedTempFolder();
    const juce::File& get() const noexcept { return folder; }

private:
    juce::File folder;
};

/** Sets XDG_DATA_DIRS (the machine-wide data folders) for one scope and puts the previous value back. */
class ScopedDataDirs
{
public:
    explicit ScopedDataDirs (const juce::String& value);
    ~ScopedDataDirs();

private:
    juce::String previous;
};

bool isDisplayAvailable();

} // namespace ombrel::test
