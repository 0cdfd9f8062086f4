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

bool isDisplayAvailable();

} // namespace ombrel::test
